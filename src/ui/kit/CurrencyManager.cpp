/*
 * Connects the currency bar's buttons to click handlers and turns a coin click into a push of the
 * shop screen. Start keeps the id that each AddListener call returns, and OnDestroy hands the same
 * ids back, because the handlers capture this and must not be called once the component is gone.
 */
#include "ui/kit/CurrencyManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "ui/stack/CanvasManager.h"

using Ombrix::Engine::UI::Button;

void CurrencyManager::Start() {
    if (Button* b = coinButton.Get()) coinListener_ = b->onClick.AddListener([this] { OnClickCoin(); });
    if (Button* b = diamondButton.Get())
        diamondListener_ = b->onClick.AddListener([this] { OnClickDiamond(); });
    if (Button* b = settingButton.Get())
        settingListener_ = b->onClick.AddListener([this] { OnClickSetting(); });
}

void CurrencyManager::OnDestroy() {
    if (Button* b = coinButton.Get()) b->onClick.RemoveListener(coinListener_);
    if (Button* b = diamondButton.Get()) b->onClick.RemoveListener(diamondListener_);
    if (Button* b = settingButton.Get()) b->onClick.RemoveListener(settingListener_);
}

void CurrencyManager::OnClickCoin() {
    using Ombrix::UIManager::CanvasManager;
    // Without a canvas manager the click changes nothing and only leaves a warning in the log.
    if (CanvasManager::IsInstanceValid())
        CanvasManager::Instance()->Push(Ombrix::UIManager::eUIName::ShopPopup);
    else
        Ombrix::Engine::Log::Warning("CurrencyManager: no screen stack to open the coin shop");
}
