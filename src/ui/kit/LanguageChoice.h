#pragma once

#include <string>

class LanguageResources;

// The player's language: an index into the configuration's language list, kept as CurrentLanguage in the
// player data. Choosing one stores it, switches the texts' language and posts CheckLanguage, on which every
// language view redraws.
class LanguageChoice {
public:
    // The configuration's list, or the shipped list when there is no configuration.
    static const LanguageResources& Resources();
    // The stored index (0 without player data).
    static int Current();
    // The name of the stored language ("English").
    static std::string CurrentName();
    static void Choose(int id);
    // Switches the texts to the stored language without posting anything (at start-up).
    static void ApplySaved();
};
