/*
 * Turns the chosen language index into a name from the language list and switches the texts to it.
 * Choose stores the index before it posts CheckLanguage, so a listener that asks Current during
 * the event already gets the new one.
 */
#include "ui/kit/LanguageChoice.h"

#include <optional>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/LanguageResources.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "frame/EventDispatcherExtension.h"

using Ombrix::Engine::Localization;

namespace {
// Without player data (tools, tests of single screens) the choice lives here.
int unsavedLanguage = 0;

void ApplyToTexts(const std::string& name) {
    if (name.empty() || Localization::CurrentLanguage() == name) return;
    if (!Localization::HasLanguage(name)) {
        Ombrix::Engine::Log::Warning("LanguageChoice: no texts for " + name + "; keeping " +
                                     Localization::CurrentLanguage());
        return;
    }
    Localization::SetCurrentLanguage(name);
}
}  // namespace

const LanguageResources& LanguageChoice::Resources() {
    if (GameConfig::IsInstanceValid())
        if (const auto& list = GameConfig::Instance()->LanguageResources) return *list;
    // Loaded on first use and kept until the program ends, so the returned reference stays valid.
    static std::optional<LanguageResources> shipped;
    if (!shipped) shipped = LanguageResources::Load();
    return *shipped;
}

int LanguageChoice::Current() {
    return GameData::IsInstanceValid() ? int(GameData::Instance()->CurrentLanguage()) : unsavedLanguage;
}

std::string LanguageChoice::CurrentName() {
    return Resources().GetLanguageName(Current());
}

void LanguageChoice::Choose(int id) {
    int count = int(Resources().listLanguage.size());
    // With 3 languages the valid ids are 0 to 2; any other id stores nothing and posts nothing.
    if (id < 0 || id >= count) {
        Ombrix::Engine::Log::Warning("LanguageChoice: no language " + std::to_string(id));
        return;
    }
    if (GameData::IsInstanceValid())
        GameData::Instance()->SetCurrentLanguage(id);
    else
        unsavedLanguage = id;
    // If this language has no texts, the old ones stay, yet the new index remains stored and the
    // event is still posted.
    ApplyToTexts(Resources().GetLanguageName(id));
    Ombrix::EventDispatcherExtension::PostEvent(nullptr, EventID::CheckLanguage);
}

void LanguageChoice::ApplySaved() {
    ApplyToTexts(CurrentName());
}
