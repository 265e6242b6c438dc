#pragma once

#include <cstdint>

#include "data/ItemResourceType.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"
#include "ui/stack/AnimatedPopup.h"

namespace Ombrix::Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// The offer of a booster the player has none of: one for its coin price, or a few for a rewarded ad (a
// limited number of times a day). Too few coins opens the coin shop. It stays open after a purchase; closing
// it resumes the game.
class ConfirmItemPopup
    : public Ombrix::SingletonComponent<ConfirmItemPopup, Ombrix::UIManager::AnimatedPopup> {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    // After a purchase the coin button rests this long (real seconds), so a double tap buys once.
    static constexpr float kBuyRestSeconds = 0.6f;
    static constexpr const char* kNotEnoughCoins = "Not enough coins";
    static constexpr const char* kOutOfAds = "Out of orders for today";

    Ref<Ombrix::Engine::UI::Button> buyWithCoinButton, buyWithAdsButton, closeButton, closeButtonBG;
    Ref<Ombrix::Engine::UI::Image> buyWithCoinBtnImage, buyWithAdsBtnImage;
    Ref<Ombrix::Engine::UI::Text> title, description, textPrice, textAds, textOwned;
    // One holder per booster icon; the offered one is shown.
    Ref<Ombrix::Engine::UI::RectTransform> iconHolder;
    ItemResourceType typeItemBooter = ItemResourceType::Knife;
    int32_t numberOfTimesWatchAdsRemainning = 0;
    bool isWatchAdsUnlimited = false;

    static void Build(Ombrix::Engine::SceneObject& root);
    static const char* Description(ItemResourceType type);
    // The icon of a booster among the holder's children (knife, fork, shuffle, destroy).
    static int BoardIndex(ItemResourceType type);

    void Init(const Ombrix::UIManager::UIArgs& args) override;
    void BuyWithCoin();
    void BuyWithAds();
    void Close();
    bool coinButtonResting() const { return resting_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Ombrix::Engine::Routine RestCoinButton(ConfirmItemPopup* self);
    void Refresh();
    void UpdateData(Ombrix::Engine::Component*, const Ombrix::EventPayload*);
    bool resting_ = false;
    bool listening_ = false;
    bool waitingForAd_ = false;
};
