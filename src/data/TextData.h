#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "frame/EventDispatcher.h"

// The logic of a counter label: the coins or diamonds on screen, shortened ("1.5K"), or the current level of
// level mode as the localisation term "LEVEL VALUE" with its parameter "VALUE". While enabled it redraws on
// every EventID::UpdateData. It produces the text only; `onRefresh` is where a UI text binds to it.
class TextData : public Ombrix::Engine::Component {
public:
    enum class TextType : int32_t { Coin = 0, Diamond = 1, Level = 2 };

    TextType textType = TextType::Coin;
    // Coin and Diamond: the text shown.
    std::string text;
    // Level: the localisation term and its parameters.
    std::string txtOutLocalize;
    std::map<std::string, std::string> txtOutLocalizeParrams;
    // Runs after every refresh (the UI text takes the values from here).
    std::function<void(const TextData&)> onRefresh;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

private:
    void UpdateDataEventRegisterListener(Ombrix::Engine::Component* sender,
                                         const Ombrix::EventPayload* payload);
};
