#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine::UI {
class Localize;
class Text;
}  // namespace Ombrix::Engine::UI

class LanguageResources;

// One panel of the home screen's language carousel: the language's name, shown through its term.
class LanguageItemHomeController : public Ombrix::Engine::Component {
public:
    std::string LanguageName;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> _textLanguage;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Localize> _textLocalize;

    // Shows language `id` of the list.
    void Init(int id, const LanguageResources& languages);
};
