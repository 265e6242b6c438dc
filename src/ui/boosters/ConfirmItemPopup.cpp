/*
 * Offers one more booster for coins or for watching an ad. Init receives the booster type from the
 * opener and fills the fixed texts, and Refresh fills what changes: the ads left, the owned count
 * and which buttons look grey. Data and item events run Refresh again while the popup is enabled,
 * so a purchase shows up at once. The wallet decides on prices, payments and rewards; this code
 * only guards the taps and reports the outcome.
 */
#include "ui/boosters/ConfirmItemPopup.h"

#include <algorithm>
#include <cctype>

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/boosters/BoosterWallet.h"
#include "services/ads/API.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;
using Location = Ombrix::Analytics::AnalyticID::LocationTracking;

// The sentences are also the terms handed to Localization::Translate, so rewording one changes
// what is looked up.
const char* ConfirmItemPopup::Description(ItemResourceType type) {
    switch (type) {
        case ItemResourceType::Knife:
            return "Destroy the fruit that touches the knife.";
        case ItemResourceType::Fork:
            return "Destroy a fruit (you choose).";
        case ItemResourceType::Shuffle:
            return "All Fruits are shuffed.";
        default:
            return "Destroy all blueberries and strawberries.";
    }
}

namespace {
// Used as a translation term for the title and, untranslated, as part of the purchase toast.
const char* TitleOf(ItemResourceType type) {
    switch (type) {
        case ItemResourceType::Knife:
            return "KNIFE";
        case ItemResourceType::Fork:
            return "FORK";
        case ItemResourceType::Shuffle:
            return "SHUFFLE";
        default:
            return "FRUIT BLAST";
    }
}
}  // namespace

void ConfirmItemPopup::Start() {
    if (UI::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Close(); });
    if (UI::Button* b = closeButtonBG.Get()) b->onClick.AddListener([this] { Close(); });
    if (UI::Button* b = buyWithCoinButton.Get()) b->onClick.AddListener([this] { BuyWithCoin(); });
    if (UI::Button* b = buyWithAdsButton.Get()) b->onClick.AddListener([this] { BuyWithAds(); });
}

void ConfirmItemPopup::OnEnable() {
    closing_ = false;
    if (!listening_) {
        EventDispatcherExtension::RegisterListener(this, EventID::UpdateData, &ConfirmItemPopup::UpdateData);
        // Both events share one handler, as either can change what the buttons and the owned count
        // show.
        EventDispatcherExtension::RegisterListener(this, EventID::UpdateItem, &ConfirmItemPopup::UpdateData);
        listening_ = true;
    }
    if (Ombrix::UIManager::PopupAnimatorController* a = popupAnimatorController.Get()) a->OpenAnimator();
}

void ConfirmItemPopup::OnDisable() {
    if (listening_) {
        EventDispatcherExtension::RemoveListener(this, EventID::UpdateData, &ConfirmItemPopup::UpdateData);
        EventDispatcherExtension::RemoveListener(this, EventID::UpdateItem, &ConfirmItemPopup::UpdateData);
        listening_ = false;
    }
    // A rest cut short by hiding the popup must not keep the coin button blocked the next time it
    // opens.
    resting_ = false;
}

void ConfirmItemPopup::Init(const Ombrix::UIManager::UIArgs& args) {
    // Falls back to the knife when the first argument is missing or of another type.
    typeItemBooter = Ombrix::UIManager::ArgEnum<ItemResourceType>(args, 0).value_or(ItemResourceType::Knife);
    waitingForAd_ = false;
    if (UI::Text* t = title.Get()) t->text = Localization::Translate(TitleOf(typeItemBooter));
    if (UI::Text* t = description.Get()) t->text = Localization::Translate(Description(typeItemBooter));
    if (UI::Text* t = textPrice.Get()) t->text = std::to_string(BoosterWallet::Price(typeItemBooter));
    // The holder's children must stand in the order of the enum, starting at the knife, because
    // the child's index alone decides which icon shows.
    if (UI::RectTransform* icons = iconHolder.Get())
        for (size_t i = 0; i < icons->childCount(); ++i)
            icons->GetChild(i)->sceneObject()->SetActive(int(i) == BoardIndex(typeItemBooter));
    Refresh();
}

// The knife gives 0 and the value after it 1; values below the knife are held at 0.
int ConfirmItemPopup::BoardIndex(ItemResourceType type) {
    return std::max(0, int(type) - int(ItemResourceType::Knife));
}

void ConfirmItemPopup::Refresh() {
    GameData* data = GameData::TryInstance();
    // Brings the ad day up to date before the remaining count is read below.
    if (data) data->RefreshAdDay();
    numberOfTimesWatchAdsRemainning = data ? data->NumberOfTimesWatchAdsItemBoosterRemainning() : 0;
    isWatchAdsUnlimited = data && data->IsWatchAdsItemBoosterUnlimited();
    const int32_t reward = BoosterWallet::AdReward(typeItemBooter);
    // A reward of 1 with 3 ads left reads "+1 (3)"; with unlimited ads it is just "+1".
    if (UI::Text* t = textAds.Get())
        t->text = "+" + std::to_string(reward) +
                  (isWatchAdsUnlimited ? "" : " (" + std::to_string(numberOfTimesWatchAdsRemainning) + ")");
    // Grey is only a look. The button still takes taps, and BuyWithAds answers them with the
    // out-of-ads toast.
    if (UI::Image* image = buyWithAdsBtnImage.Get())
        image->grayscale = !isWatchAdsUnlimited && numberOfTimesWatchAdsRemainning <= 0;
    if (UI::Image* image = buyWithCoinBtnImage.Get())
        image->grayscale = !BoosterWallet::CanAfford(typeItemBooter);
    if (UI::Text* t = textOwned.Get())
        t->text = Localization::Translate(
            "YOU HAVE VALUE", {{"VALUE", std::to_string(data ? data->GetAmountOfItem(typeItemBooter) : 0)}});
}

void ConfirmItemPopup::UpdateData(Component*, const Ombrix::EventPayload*) {
    Refresh();
}

// Waits in real time, since the game is paused behind the popup and a wait in game time might not
// end.
Routine ConfirmItemPopup::RestCoinButton(ConfirmItemPopup* self) {
    co_await WaitForSecondsRealtime{kBuyRestSeconds};
    self->resting_ = false;
}

void ConfirmItemPopup::BuyWithCoin() {
    if (closing_ || resting_) return;
    // Too few coins leads to the shop, with this popup left open underneath.
    if (!BoosterWallet::CanAfford(typeItemBooter)) {
        EventDispatcherExtension::PostEvent(this, EventID::ShowToast, std::string(kNotEnoughCoins));
        if (CanvasManager* screens = CanvasManager::TryInstance()) screens->Push(eUIName::ShopPopup);
        return;
    }
    // A purchase that fails in the wallet starts no rest and shows no toast.
    if (!BoosterWallet::BuyWithCoins(typeItemBooter)) return;
    resting_ = true;
    StartRoutine(RestCoinButton(this));
    std::string name = TitleOf(typeItemBooter);
    EventDispatcherExtension::PostEvent(this, EventID::ShowToast, "VALUE " + name, std::string("+1 "));
}

// One ad at a time: further taps are ignored until the ad reports back.
void ConfirmItemPopup::BuyWithAds() {
    if (closing_ || waitingForAd_) return;
    if (!BoosterWallet::CanWatchAd()) {
        EventDispatcherExtension::PostEvent(this, EventID::ShowToast, std::string(kOutOfAds));
        return;
    }
    API* api = API::TryInstance();
    if (!api) return;
    waitingForAd_ = true;
    Ref<ConfirmItemPopup> self(this);
    // Copied now, because the popup may be set up for another booster before the ad ends.
    const ItemResourceType type = typeItemBooter;
    // The reward depends only on the ad's success, so it is paid even if the popup is gone by
    // then; the Ref is just for updating the popup. A failed ad also lifts the wait, so the player
    // can try again.
    api->ShowReward(
        [self, type](bool success) {
            ConfirmItemPopup* popup = self.Get();
            if (popup) popup->waitingForAd_ = false;
            if (!success) return;
            BoosterWallet::PayAdReward(type);
            if (popup) popup->Refresh();
        },
        Location::booster_popup);
}

void ConfirmItemPopup::Close() {
    if (closing_) return;
    const GameplayMenuHost& host = GameplayMenu::Host();
    // The host's hook, when set, takes the place of the ContinueGame event.
    if (host.resumeFromPopup) {
        host.resumeFromPopup();
    } else {
        EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
    }
    Pop();
}
