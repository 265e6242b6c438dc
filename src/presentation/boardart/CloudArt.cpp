/*
 * Paints one set of overlapping puffs and a rounded base slab three times, as shadow, shade and
 * body, then adds highlights, all on a single ShapeArt. Pieces show in the order they were added,
 * so the calls must run from the rearmost layer to the front one.
 */
#include "presentation/boardart/CloudArt.h"

#include "engine/core/SceneObject.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/ShapeArt.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::SceneObject;
using Ombrix::Engine::Vector2;

namespace {
constexpr int kCloudOrder = 30;

struct Puff {
    Vector2 at;  // in widths
    float radius;
};
// Round puffs along a flat base, in units of the cloud's width.
const Puff kPuffs[] = {{{-0.34f, -0.02f}, 0.16f},
                       {{-0.17f, 0.08f}, 0.22f},
                       {{0.05f, 0.13f}, 0.26f},
                       {{0.26f, 0.05f}, 0.2f},
                       {{0.38f, -0.03f}, 0.13f}};
}  // namespace

SceneObject* CloudArt::Build(Ombrix::Engine::Transform* parent, float width) {
    SceneObject* cloud = SceneObject::Create("Cloud", parent);
    auto* art = cloud->AddComponent<ShapeArt>();
    art->sortingLayer = BoardSortingLayers::kBoard;
    art->orderInLayer = kCloudOrder;

    const Color shade = Color::FromHex(0xC9DDF0), body = Color::FromHex(0xFFFFFF),
                light = Color::FromHex(0xFFFFFF);
    // Shift and grow are plain lengths that don't scale with `width`, so the rim stays equally
    // thick on a larger cloud.
    auto pass = [&](Vector2 shift, float grow, Color color) {
        for (const Puff& p : kPuffs) art->Circle(p.at * width + shift, p.radius * width + grow, color);
        art->RoundedRect(Vector2{0.0f, -0.09f * width} + shift,
                         {width * 0.84f + grow * 2.0f, 0.2f * width + grow}, 0.1f * width, color);
    };
    pass({0.0f, -0.1f}, 0.0f, Color::FromHex(0x9DB8D6, 0.35f));  // soft shadow under it
    pass({0.0f, -0.04f}, 0.02f, shade);
    // At width 3 the slab's shade ends at y = -0.31 - 0.31 = -0.62 and its body at -0.25 - 0.29 =
    // -0.54, so 0.08 of shade shows below.
    pass({0.0f, 0.02f}, -0.02f, body);
    // Highlights on the upper puffs.
    art->Circle(Vector2{-0.2f, 0.17f} * width, 0.07f * width, light);
    art->Ellipse(Vector2{0.02f, 0.27f} * width, Vector2{0.11f, 0.05f} * width, Color::FromHex(0xF4FAFF),
                 10.0f);
    art->Ellipse(Vector2{0.0f, -0.12f} * width, Vector2{0.36f, 0.035f} * width, shade.WithAlpha(0.6f));
    return cloud;
}
