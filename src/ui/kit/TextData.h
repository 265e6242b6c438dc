#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::Engine::UI {
class Text;
class Localize;
}  // namespace Ombrix::Engine::UI

// A counter label: the coins or diamonds on screen, shortened ("1.5K"), or the current level of level mode
// as the localisation term "LEVEL VALUE" with its parameter "VALUE". While enabled it redraws on every
// EventID::UpdateData.
class TextData : public Ombrix::Engine::Component {
public:
    enum class TextType : int32_t { Coin = 0, Diamond = 1, Level = 2 };

    TextType textType = TextType::Coin;
    // The label; the Text of this object when not set.
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> txtOut;
    // Level: the term and the parameter holders beside the label; the Localize of the label's object when
    // not set (added when it has none).
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Localize> txtOutLocalize;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Localize> txtOutLocalizeParrams;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

private:
    void UpdateDataEventRegisterListener(Ombrix::Engine::Component* sender,
                                         const Ombrix::EventPayload* payload);
    Ombrix::Engine::UI::Localize* LevelTerm();
};
