/*
 * Drives the skin shop around one selected card. OnEnable makes the cards on first use and selects
 * the worn one through ClickSkin, the same path a tap takes. ClickSkin stores the card and its
 * price, wears an owned skin, then redraws cards, preview and buy button in turn. BuyClick buys
 * with the stored price, and an UpdateData event redraws the coins and the buy button while the
 * popup is enabled.
 */
#include "ui/skins/SkinPopup.h"

#include <string>

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/GameFeedback.h"
#include "ui/kit/FruitIcon.h"
#include "ui/skins/SkinRules.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/PopupAnimatorController.h"
#include "ui/toast/ToastMgr.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Audio::eSoundName;

namespace {
constexpr int kPreviewKinds[] = {1, 4, 6};
}

void SkinPopup::Start() {
    if (auto* b = btnBuyWithCoin.Get()) b->onClick.AddListener([this] { BuyClick(); });
    if (auto* b = closeBtn.Get()) b->onClick.AddListener([this] { Pop(); });
}

void SkinPopup::OnEnable() {
    closing_ = false;
    // Paired with the removal in OnDisable, so reopening does not leave the listener registered
    // twice.
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateData, &SkinPopup::UpdateDataListener);
    // Cards are kept between openings. If the parent was missing, the list stays empty and the
    // next opening tries again.
    if (listSkinSlotController.empty()) MakeSlots();
    // A skin won since the last opening shows as owned; the worn one is chosen.
    skinSlotSelect = {};
    SkinShopSlotController* worn = nullptr;
    for (const auto& ref : listSkinSlotController)
        if (SkinShopSlotController* slot = ref.Get(); slot && slot->Worn()) worn = slot;
    // With no worn skin the first card is chosen, and ClickSkin will wear it if it is owned.
    if (!worn && !listSkinSlotController.empty()) worn = listSkinSlotController.front().Get();
    ClickSkin(worn);
    if (auto* animator = popupAnimatorController.Get()) animator->OpenAnimator();
}

void SkinPopup::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateData, &SkinPopup::UpdateDataListener);
}

void SkinPopup::MakeSlots() {
    UI::RectTransform* parent = parrentSlot.Get();
    if (!parent) return;
    const auto& themes = SkinRules::Themes();
    for (size_t i = 0; i < themes.size(); ++i) {
        SkinShopSlotController* slot = BuildSlot(parent, int(i));
        slot->SetupData(themes[i]);
        // The click handler keeps a Ref and not the bare pointer; a card that is gone arrives as
        // null, which ClickSkin handles.
        Ref<SkinShopSlotController> ref(slot);
        if (auto* b = slot->mainBtn.Get()) b->onClick.AddListener([this, ref] { ClickSkin(ref.Get()); });
        listSkinSlotController.push_back(ref);
    }
}

void SkinPopup::RefreshSlots() {
    for (const auto& ref : listSkinSlotController)
        if (SkinShopSlotController* slot = ref.Get()) slot->UpdateUI(slot == skinSlotSelect.Get());
}

void SkinPopup::ClickSkin(SkinShopSlotController* slot) {
    if (!slot) {
        RefreshBuyButton();
        return;
    }
    skinSlotSelect = Ref<SkinShopSlotController>(slot);
    // Stored with the selection, so the price shown and the price passed to BuyWithCoins are the
    // same.
    price = SkinRules::Price(slot->IdSkin());
    // An owned skin is worn at once; another is only previewed.
    if (slot->Owned() && !slot->Worn()) SkinRules::Wear(slot->IdSkin());
    // Follows the wearing, because the cards would otherwise still be drawn with the old worn
    // skin.
    RefreshSlots();
    DressPreview();
    RefreshBuyButton();
}

void SkinPopup::DressPreview() {
    SkinShopSlotController* slot = skinSlotSelect.Get();
    if (!slot) return;
    const bool owned = slot->Owned();
    const Color tint = owned ? Color::White() : Color::FromHex(0x969696);
    if (SkeletonGraphic* mascot = mascotSkeleton.Get()) {
        mascot->SetSkins({FruitIcon::SkinName(slot->IdSkin())});
        mascot->SetColor(tint);
    }
    for (size_t i = 0; i < listSkeletonFruit.size(); ++i)
        if (SkeletonGraphic* fruit = listSkeletonFruit[i].Get()) {
            // The kinds repeat after three fruits: entries 0, 1 and 2 show 1, 4 and 6, and entry 3
            // would show 1 again.
            FruitIcon::Dress(fruit, kPreviewKinds[i % 3], slot->IdSkin());
            fruit->SetColor(tint);
        }
    if (SceneObject* lock = lockObj.Get()) lock->SetActive(!owned);
}

void SkinPopup::RefreshBuyButton() {
    GameData* data = GameData::TryInstance();
    if (auto* t = coinText.Get(); t && data) t->text = std::to_string(data->Coin());
    SkinShopSlotController* slot = skinSlotSelect.Get();
    UI::Button* buy = btnBuyWithCoin.Get();
    UI::Text* note = infoUnlockText.Get();
    // No selection counts as owned: the buy button hides and the return below comes before `slot`
    // is used.
    const bool owned = !slot || slot->Owned();
    if (buy) buy->sceneObject()->SetActive(!owned);
    // Hidden first on each redraw, so a note for the last card does not stay; the level check at
    // the end may show it again.
    if (note) note->sceneObject()->SetActive(false);
    if (owned || !data) return;
    if (auto* t = txtPriceCoin.Get()) t->text = std::to_string(price);
    // Grey but still pressable when the coins are short.
    if (UI::Image* face = btnBuyWithCoinImg.Get())
        face->color = data->Coin() < price ? Color::FromHex(0xA8A8A8) : Color::FromHex(0x79C75A);
    // For a card with level 10 and a player at level 7 the note names level 10. At level 10 it
    // stays hidden, as the test is strict. The buy button is not affected.
    if (note && data->LevelUnlockedInModeLevel() < slot->LevelUnlock()) {
        note->sceneObject()->SetActive(true);
        std::string value = std::to_string(slot->LevelUnlock());
        // A language without this term gets the English sentence in its place.
        note->text = Localization::HasTerm(Localization::CurrentLanguage(), "SkinUnlockAt")
                         ? Localization::Translate("SkinUnlockAt", {{"VALUE", value}})
                         : "Reach level " + value + " to unlock";
    }
}

void SkinPopup::BuyClick() {
    SkinShopSlotController* slot = skinSlotSelect.Get();
    if (!slot) return;
    switch (SkinRules::BuyWithCoins(slot->IdSkin(), price)) {
        case SkinRules::Buy::NotEnoughCoins:
            if (ToastMgr* toasts = ToastMgr::TryInstance()) toasts->Show({"Not enough coins"});
            // The shop is pushed on top without closing this popup, and the selected card stays as
            // it was.
            if (auto* screens = Ombrix::UIManager::CanvasManager::TryInstance())
                screens->Push(Ombrix::UIManager::eUIName::ShopPopup);
            return;
        case SkinRules::Buy::AlreadyOwned:
            return;
        case SkinRules::Buy::Bought:
            break;
    }
    // Ownership has changed, so the cards, the grey preview with its lock and the buy button are
    // all redrawn.
    RefreshSlots();
    DressPreview();
    RefreshBuyButton();
    GameFeedback::Shot(eSoundName::YahooVoice);
}
