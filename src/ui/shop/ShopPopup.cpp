/*
 * Gives both close buttons the same Pop and refreshes the free slot at each Init.
 */
#include "ui/shop/ShopPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;

void ShopPopup::Start() {
    if (UI::Button* b = closeBtn.Get()) b->onClick.AddListener([this] { Pop(); });
    if (UI::Button* b = closeBtnBG.Get()) b->onClick.AddListener([this] { Pop(); });
}

void ShopPopup::OnEnable() {
    // Left set, the flag would keep the free slot dead, since FreeClick returns while the shop is
    // closing.
    closing_ = false;
    if (Ombrix::UIManager::PopupAnimatorController* a = popupAnimatorController.Get()) a->OpenAnimator();
}

void ShopPopup::Init(const Ombrix::UIManager::UIArgs&) {
    if (ShopItemCoinPackController* slot = freeSlot.Get()) {
        slot->Reset();
        slot->UpdateUI();
    }
}
