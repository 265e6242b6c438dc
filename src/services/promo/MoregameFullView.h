#pragma once

#include <functional>

#include "engine/render/Texture.h"
#include "services/promo/MoregameInfor.h"

// The full-screen promotion as the cross-promotion sees it; the screen that shows it fills this in.
class MoregameFullView {
public:
    virtual ~MoregameFullView() = default;
    // Shows `texture` in the portrait layout when `isPortrait` and the screen is not wider than tall, else in
    // the landscape one; `action(true)` runs when the player closes it.
    virtual void ShowMoregame(const MoregameInfor& info, Ombrix::Engine::Texture texture,
                              std::function<void(bool)> action, bool forceFirstTime, bool isPortrait) = 0;
};
