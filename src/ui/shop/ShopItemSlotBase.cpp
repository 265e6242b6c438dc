/*
 * Fetches the tuning record before SetupStart, so an override can already use iapConfig.
 */
#include "ui/shop/ShopItemSlotBase.h"

#include "data/tuning/RemoteTuning.h"

void ShopItemSlotBase::Start() {
    if (RemoteTuning* tuning = RemoteTuning::TryInstance()) iapConfig = tuning->GetIAPConfig();
    SetupStart();
}

void ShopItemSlotBase::SetupStart() {
    UpdateUI();
}
