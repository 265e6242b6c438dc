/*
 * Builds the aim line as one ShapeArt object holding pairs of circles, a tinted one under each
 * white dot.
 */
#include "presentation/boardart/AimLineArt.h"

#include "engine/core/SceneObject.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/ShapeArt.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::SceneObject;

namespace {
constexpr int kLineOrder = 5;
}

SceneObject* AimLineArt::Build(Ombrix::Engine::Transform* parent, float length) {
    SceneObject* line = SceneObject::Create("AimLine", parent);
    auto* art = line->AddComponent<ShapeArt>();
    art->sortingLayer = BoardSortingLayers::kBoard;
    art->orderInLayer = kLineOrder;
    // Counts the dot at the origin too: length 1 gives int(2.94) + 1 = 3 dots, at 0, -0.34 and
    // -0.68.
    const int dots = int(length / kDotSpacing) + 1;
    for (int i = 0; i < dots; ++i) {
        // Runs from 0 at the top to 1 at the last dot; the test avoids dividing by zero for a
        // single dot.
        float t = dots > 1 ? float(i) / float(dots - 1) : 0.0f;
        float y = -kDotSpacing * float(i);
        art->Circle({0.0f, y - 0.02f}, 0.085f, Color::FromHex(0xB98A5A, 0.22f * (1.0f - 0.5f * t)));
        art->Circle({0.0f, y}, 0.07f, Color::White().WithAlpha(0.95f - 0.55f * t));
    }
    return line;
}
