#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The currency bar: coins, diamonds and the settings button. The coin button opens the coin shop; the
// diamond and settings buttons do nothing in this game. The buttons are bound to the Click handlers when
// the UI toolkit's buttons exist; until then the members name the objects that will carry them.
class CurrencyManager : public Ombrix::Engine::Component {
public:
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> coinButton;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> diamondButton;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> settingButton;
    // Where flying coins land.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> posCoin;

    // Opens the coin shop (CanvasManager::Push(eUIName::ShopPopup) once the UI stack exists).
    static inline std::function<void()> openShop;

    void OnClickCoin();
    void OnClickDiamond() {}
    void OnClickSetting() {}
};
