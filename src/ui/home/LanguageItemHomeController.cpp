/*
 * Looks a language's name up by id, keeps it, and writes it as plain text before setting it as the
 * localisation term.
 */
#include "ui/home/LanguageItemHomeController.h"

#include "data/LanguageResources.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"

void LanguageItemHomeController::Init(int id, const LanguageResources& languages) {
    LanguageName = languages.GetLanguageName(id);
    if (auto* text = _textLanguage.Get()) text->text = LanguageName;
    if (auto* localize = _textLocalize.Get()) localize->SetTerm(LanguageName);
}
