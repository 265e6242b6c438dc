#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine::UI {
class Button;
}  // namespace Ombrix::Engine::UI

// The currency bar: coins, diamonds and the settings button. When it starts it connects the buttons that
// are set: the coin button opens the coin shop; the diamond and settings buttons do nothing in this game.
class CurrencyManager : public Ombrix::Engine::Component {
public:
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> coinButton;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> diamondButton;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> settingButton;
    // Where flying coins land.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> posCoin;

    void Start() override;
    void OnDestroy() override;
    // Pushes eUIName::ShopPopup.
    void OnClickCoin();
    void OnClickDiamond() {}
    void OnClickSetting() {}

private:
    int coinListener_ = 0;
    int diamondListener_ = 0;
    int settingListener_ = 0;
};
