#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine::UI {
class Button;
class RectTransform;
}  // namespace Ombrix::Engine::UI
class CurrencyManager;

// The coin counter of a screen: a wooden pill with a coin, the shown amount (CoinFake, shortened) and a
// green "+"; a tap opens the coin shop. Flying coins land on its coin.
class CoinCounter {
public:
    static constexpr float kWidth = 300.0f;
    static constexpr float kHeight = 96.0f;
    // Placed in `parent` at `position` from `anchor`; `opensShop` false for the shop's own counter.
    static CurrencyManager* Build(Ombrix::Engine::UI::RectTransform* parent, Ombrix::Engine::Vector2 anchor,
                                  Ombrix::Engine::Vector2 position, bool opensShop = true);
};
