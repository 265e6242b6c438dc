/*
 * Builds a still landscape from two cached shape layers under one root: the sky, then the hills
 * with trees, grass and flowers. Positions are mostly fractions of the view size around the root's
 * origin, so the scene follows the screen's proportions. Within a layer, shapes are added from far
 * to near, and that order has to be kept for nearer ground to cover what lies behind it. The view
 * is read only while building.
 */
#include "presentation/boardart/BackgroundArt.h"

#include "engine/core/SceneObject.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/ShapeArt.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::SceneObject;
using Ombrix::Engine::Vector2;

namespace {
// Both layers share a sorting layer, so these numbers alone put the hills in front of the sky.
constexpr int kSkyOrder = 0;
constexpr int kHillsOrder = 1;

// Creates a child of the root with its own ShapeArt, so each layer is sorted and cached
// separately.
ShapeArt* Layer(SceneObject* root, const char* name, int order) {
    auto* art = SceneObject::Create(name, root->transform())->AddComponent<ShapeArt>();
    art->sortingLayer = BoardSortingLayers::kBackground;
    art->orderInLayer = order;
    art->cached = true;  // it never moves: drawn once per screen size
    return art;
}

// A round fruit tree standing on `base`, `size` tall.
void Tree(ShapeArt& art, Vector2 base, float size, Color leaves, Color fruit) {
    const Color trunk = Color::FromHex(0x9A6A45), shade = Color::Lerp(leaves, Color::FromHex(0x2F6B2A), 0.3f);
    // The ground shadow comes first, then the trunk, then the crown. All offsets scale with size,
    // so a tree keeps its shape at any distance.
    art.Ellipse(base + Vector2{0.0f, -0.04f * size}, {0.34f * size, 0.07f * size},
                Color::FromHex(0x3E7A2E, 0.25f));
    art.RoundedRect(base + Vector2{0.0f, 0.2f * size}, {0.13f * size, 0.44f * size}, 0.05f * size, trunk);
    // Centre of the crown; the leaves and fruits below are placed relative to it.
    Vector2 c = base + Vector2{0.0f, 0.62f * size};
    // The darker circle goes in first and lower, so it shows as shade beneath the lighter leaves.
    art.Circle(c + Vector2{0.0f, -0.04f * size}, 0.36f * size, shade);
    art.Circle(c + Vector2{-0.17f * size, -0.02f * size}, 0.24f * size, leaves);
    art.Circle(c + Vector2{0.17f * size, 0.0f}, 0.25f * size, leaves);
    art.Circle(c + Vector2{0.0f, 0.12f * size}, 0.28f * size, leaves);
    art.Circle(c + Vector2{-0.08f * size, 0.2f * size}, 0.1f * size,
               Color::Lerp(leaves, Color::White(), 0.25f));
    for (Vector2 f :
         {Vector2{-0.18f, 0.02f}, Vector2{0.12f, 0.14f}, Vector2{0.2f, -0.08f}, Vector2{-0.04f, -0.14f}})
        art.Circle(c + f * size, 0.045f * size, fruit);
}
}  // namespace

SceneObject* BackgroundArt::Build(Ombrix::Engine::Transform* parent, Vector2 view) {
    SceneObject* root = SceneObject::Create("Background", parent);
    // Wider and taller than the view, so the edges of the sky and ground stay off screen. A 6 by
    // 10 view gives 10.8 by 12.
    const float w = view.x * 1.8f, h = view.y * 1.2f;
    const float top = view.y * 0.5f, bottom = -view.y * 0.5f;
    // 42% of the way up: for a view 10 high, bottom is -5 and the horizon is -0.8.
    const float horizon = bottom + view.y * 0.42f;

    ShapeArt& sky = *Layer(root, "Sky", kSkyOrder);
    // The shift of 0.05 h and the extra height of 0.1 h cancel at the lower edge, so all the
    // surplus goes above the view. With a view 10 high, the gradient spans -0.8 to 6.2.
    sky.Gradient({0.0f, (top + horizon) * 0.5f + h * 0.05f}, {w, top - horizon + h * 0.1f},
                 Color::FromHex(0x7CCBF2), Color::FromHex(0xDDF4FB));
    // The same trick downwards, spanning -6.2 to -0.8 in that example. It repeats the gradient's
    // second colour.
    sky.Rect({0.0f, (horizon + bottom) * 0.5f - h * 0.05f}, {w, horizon - bottom + h * 0.1f},
             Color::FromHex(0xDDF4FB));
    // Sun and a few far clouds.
    Vector2 sun{view.x * 0.34f, top - view.y * 0.07f};
    // Two translucent circles make a glow around the smaller opaque disc.
    sky.Circle(sun, view.x * 0.14f, Color::FromHex(0xFFF7D6, 0.25f));
    sky.Circle(sun, view.x * 0.095f, Color::FromHex(0xFFF3C2, 0.45f));
    sky.Circle(sun, view.x * 0.062f, Color::FromHex(0xFFF6D2));
    // Every part scales with s. The parts are translucent and overlap, so the cloud looks denser
    // where they meet.
    auto cloud = [&sky](Vector2 at, float s) {
        Color c = Color::FromHex(0xFFFFFF, 0.75f);
        sky.Ellipse(at, {1.1f * s, 0.32f * s}, c);
        sky.Circle(at + Vector2{-0.35f * s, 0.14f * s}, 0.34f * s, c);
        sky.Circle(at + Vector2{0.22f * s, 0.2f * s}, 0.44f * s, c);
    };
    cloud({-view.x * 0.32f, top - view.y * 0.2f}, view.x * 0.16f);
    cloud({view.x * 0.36f, horizon + view.y * 0.2f}, view.x * 0.12f);
    cloud({-view.x * 0.25f, horizon + view.y * 0.06f}, view.x * 0.1f);

    ShapeArt& hills = *Layer(root, "Hills", kHillsOrder);
    const Color far = Color::FromHex(0xB9E29A), mid = Color::FromHex(0x9DD47A),
                near = Color::FromHex(0x84C560);
    hills.Ellipse({-view.x * 0.45f, horizon}, {view.x * 0.75f, view.y * 0.09f}, far);
    hills.Ellipse({view.x * 0.5f, horizon + view.y * 0.01f}, {view.x * 0.8f, view.y * 0.1f}, far);
    // Tree size grows with nearness, from 0.06 of the view height in this row to 0.085 and 0.12 in
    // the next two, while the bases move down.
    for (float x : {-0.42f, -0.28f, 0.3f, 0.46f})
        Tree(hills, {view.x * x, horizon + view.y * 0.035f}, view.y * 0.06f, Color::FromHex(0x8ACB68),
             Color::FromHex(0xF48A6A));
    hills.Ellipse({view.x * 0.15f, horizon - view.y * 0.07f}, {view.x * 0.95f, view.y * 0.1f}, mid);
    // Fills the ground below the middle hill and runs past the bottom of the view: from -1.8 down
    // to -6.2 when the view is 10 high.
    hills.Rect({0.0f, (horizon - view.y * 0.1f + bottom) * 0.5f - h * 0.05f},
               {w, horizon - view.y * 0.1f - bottom + h * 0.1f}, mid);
    for (float x : {-0.4f, -0.12f, 0.18f, 0.42f})
        Tree(hills, {view.x * x, horizon - view.y * 0.05f}, view.y * 0.085f, Color::FromHex(0x6DBB4F),
             Color::FromHex(0xFF6B5A));
    hills.Ellipse({-view.x * 0.3f, horizon - view.y * 0.2f}, {view.x * 0.9f, view.y * 0.1f}, near);
    // The near ground starts lower, at -3.0 in that example, leaving a band of the middle ground
    // visible above it.
    hills.Gradient({0.0f, (horizon - view.y * 0.22f + bottom) * 0.5f - h * 0.05f},
                   {w, horizon - view.y * 0.22f - bottom + h * 0.1f}, near, Color::FromHex(0x6AAF48));
    for (float x : {-0.44f, 0.4f})
        Tree(hills, {view.x * x, horizon - view.y * 0.2f}, view.y * 0.12f, Color::FromHex(0x5FB046),
             Color::FromHex(0xFFB347));
    // Grass clumps and flowers along the bottom.
    const Color clump = Color::FromHex(0x5A9E3C), flower = Color::FromHex(0xFFFFFF),
                heart = Color::FromHex(0xFFD25A);
    const float ground = bottom + view.y * 0.06f;
    for (int i = 0; i < 9; ++i) {
        // Nine even steps from the left edge of the view to the right, shifted alternately so the
        // row looks less regular. The shifts are in fixed units and do not scale with the view.
        float x = view.x * (-0.5f + 0.125f * float(i)) + (i % 2 ? 0.2f : -0.15f);
        // i % 3 spreads the clumps over three heights.
        float y = ground + (i % 3) * view.y * 0.018f;
        hills.Ellipse({x, y}, {view.x * 0.06f, view.y * 0.012f}, clump.WithAlpha(0.7f));
        // Even clumps get a flower, five in all.
        if (i % 2 == 0) {
            Vector2 f{x + view.x * 0.03f, y + view.y * 0.01f};
            // Five petals 72 degrees apart close the full circle; the centre is added last, over
            // their inner ends.
            for (int k = 0; k < 5; ++k)
                hills.Circle(f + Vector2{0.09f, 0.0f}.Rotated(72.0f * float(k)), 0.08f,
                             flower.WithAlpha(0.9f));
            hills.Circle(f, 0.06f, heart);
        }
    }
    return root;
}
