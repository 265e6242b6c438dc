#pragma once

#include "data/ItemResourceType.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine::UI {
class RectTransform;
}

// Shape-drawn pictures of the booster screens, centred in their parent and about `size` across.
class BoosterArt {
public:
    using RectTransform = Ombrix::Engine::UI::RectTransform;
    static void InfinityMark(RectTransform* parent, float size, Ombrix::Engine::Color color,
                             Ombrix::Engine::Color rim);
    // A white hand pointing up-left with its finger.
    static void PointingHand(RectTransform* parent, float size);
    // The booster's own icon (knife, fork, shuffle, the two small fruits), or a coin.
    static void Icon(RectTransform* parent, ItemResourceType type, float size);
    static void Coin(RectTransform* parent, float size);
};
