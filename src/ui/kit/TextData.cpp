/*
 * Keeps one counter text in step with GameData. OnEnable finds the text, draws it once and then
 * subscribes; each UpdateData event runs the same Refresh until OnDisable unsubscribes. The label
 * is written from the data as it stands at that moment, so no copy of the number is kept here.
 */
#include "ui/kit/TextData.h"

#include <string>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "presentation/AbbrevationUtility.h"

using Ombrix::EventDispatcherExtension;
using Ombrix::Engine::Ref;
using Ombrix::Engine::UI::Localize;
using Ombrix::Engine::UI::Text;

void TextData::OnEnable() {
    if (!txtOut) txtOut = Ref<Text>(sceneObject()->GetComponent<Text>());
    if (!txtOut) Ombrix::Engine::Log::Warning("TextData '" + sceneObject()->name + "' has no text to show");
    // Drawn before subscribing, so a value that changed while this was disabled shows at once,
    // without waiting for the next event.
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

Localize* TextData::LevelTerm() {
    if (!txtOutLocalize) {
        Ombrix::Engine::SceneObject* holder = txtOut ? txtOut->sceneObject() : sceneObject();
        Localize* found = holder->GetComponent<Localize>();
        // Looked up only for the Level type and then kept in the field, so coin and diamond labels
        // do not gain a Localize.
        txtOutLocalize = Ref<Localize>(found ? found : holder->AddComponent<Localize>());
    }
    if (!txtOutLocalizeParrams) txtOutLocalizeParrams = txtOutLocalize;
    return txtOutLocalize.Get();
}

void TextData::Refresh() {
    GameData* data = GameData::Instance();
    if (!data) return;  // logged by Instance
    Text* label = txtOut.Get();
    if (!label) return;  // logged when enabled
    switch (textType) {
        case TextType::Coin:
            label->text = AbbrevationUtility::AbbreviateNumber(data->CoinFake);
            break;
        case TextType::Diamond:
            label->text = AbbrevationUtility::AbbreviateNumber(data->DiamondFake);
            break;
        case TextType::Level:
            LevelTerm()->SetTerm("LEVEL VALUE");
            // Must follow LevelTerm(), which fills this reference when it was left unset.
            txtOutLocalizeParrams->SetParameter("VALUE", std::to_string(data->CurrentLevelInModeLevel()));
            break;
    }
}
