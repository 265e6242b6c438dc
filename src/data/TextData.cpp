/*
 * Turns player data into the text of a counter label. `OnEnable` refreshes at once, so the label
 * is right before the first event, and then listens for UpdateData; `OnDisable` removes the same
 * listener. Both paths end in `Refresh`, which fills the fields for `textType` and then hands
 * itself to `onRefresh`.
 */
#include "data/TextData.h"

#include "data/GameData.h"
#include "frame/EventDispatcherExtension.h"
#include "presentation/AbbrevationUtility.h"

using Ombrix::EventDispatcherExtension;

void TextData::OnEnable() {
    Refresh();
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateData,
                                               &TextData::UpdateDataEventRegisterListener);
}

void TextData::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateData,
                                             &TextData::UpdateDataEventRegisterListener);
}

void TextData::UpdateDataEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*) {
    Refresh();
}

void TextData::Refresh() {
    GameData* data = GameData::Instance();
    // Without player data the earlier text stays and `onRefresh` does not run.
    if (!data) return;  // logged by Instance
    switch (textType) {
        case TextType::Coin:
            text = AbbrevationUtility::AbbreviateNumber(data->CoinFake);
            break;
        case TextType::Diamond:
            text = AbbrevationUtility::AbbreviateNumber(data->DiamondFake);
            break;
        case TextType::Level:
            txtOutLocalize = "LEVEL VALUE";
            txtOutLocalizeParrams["VALUE"] = std::to_string(data->CurrentLevelInModeLevel());
            break;
    }
    if (onRefresh) onRefresh(*this);
}
