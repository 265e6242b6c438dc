/*
 * Keeps the loaded language tables in one process-wide state and answers term lookups from it.
 * Load reads a list of table paths, has ParseTable check each table, and stores the good ones in
 * list order; the first becomes both the current language and the fallback. Translate passes the
 * current language to TranslateIn, which picks a text and hands it to ApplyParams to fill the
 * placeholders. SetCurrentLanguage switches the language and calls the registered listeners. The
 * state has no lock, so callers must not use it from several threads at once.
 */
#include "engine/locale/Localization.h"

#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"

namespace Ombrix::Engine {

namespace {

struct Table {
    std::string language;
    std::map<std::string, std::string> terms;
};

// `tables` and `names` grow together in the same order; `names` exists so that Languages can
// return a reference. `current` is empty or the name of a loaded table.
struct State {
    std::vector<Table> tables;
    std::vector<std::string> names;
    std::string current;
    // Pairs of language and term, so a term missing from two languages is logged once for each.
    std::set<std::pair<std::string, std::string>> reported;
    std::map<int, Localization::Listener> listeners;
    // Counts up and is not reset by Clear, so an old id does not come to mean another listener.
    int nextListener = 1;
};

// Built on first use, so other static initialisers can call in here whatever their order.
State& S() {
    static State state;
    return state;
}

// The pointer leads into `tables`: adding a table or calling Clear makes it invalid.
const Table* Find(const std::string& language) {
    for (const Table& table : S().tables) {
        if (table.language == language) return &table;
    }
    return nullptr;
}

// Takes a null table, so that the result of Find can be passed on unchecked.
const std::string* Lookup(const Table* table, const std::string& term) {
    if (!table) return nullptr;
    auto it = table->terms.find(term);
    return it == table->terms.end() ? nullptr : &it->second;
}

}  // namespace

// Writes its outputs as it goes, so after a false return they may be partly filled; Load gives it
// a fresh Table each time.
bool Localization::ParseTable(const nlohmann::json& json, std::string& language,
                              std::map<std::string, std::string>& terms, std::string& error) {
    terms.clear();
    if (!json.is_object() || !json.contains("language") || !json["language"].is_string()) {
        error = "it has no text \"language\"";
        return false;
    }
    language = json["language"].get<std::string>();
    if (language.empty() || language.size() > kMaxNameLength) {
        error = "its language name is empty or longer than " + std::to_string(kMaxNameLength) + " characters";
        return false;
    }
    auto list = json.find("terms");
    // A table without "terms" is a valid language with no texts of its own; its terms then come
    // from the first language.
    if (list == json.end()) return true;
    if (!list->is_object()) {
        error = "\"terms\" is not an object";
        return false;
    }
    for (const auto& [term, text] : list->items()) {
        if (!text.is_string()) {
            // The key comes from the file and can be very long; the cut keeps the log line short.
            error = "term \"" + term.substr(0, kMaxNameLength) + "\" is not a text";
            return false;
        }
        terms[term] = text.get<std::string>();
    }
    return true;
}

bool Localization::Load(const std::string& listPath) {
    Clear();
    // The languages are part of the game: a missing or damaged list or table is a content fault. The
    // tables that can be read still serve.
    auto list = Content::ReadTable(listPath);
    if (!list) return false;
    if (!list->is_array() || list->empty() || list->size() > kMaxLanguages) {
        ContentFault::Raise(
            FormatText("Localization: language list {0} is not a list of 1 to {1} table paths", listPath,
                       kMaxLanguages));
        return false;
    }
    for (const auto& entry : *list) {
        if (!entry.is_string()) {
            ContentFault::Raise(
                FormatText("Localization: language list {0} holds an entry that is not a path", listPath));
            continue;
        }
        const std::string path = entry.get<std::string>();
        auto json = Content::ReadTable(path);
        if (!json) continue;
        Table table;
        std::string error;
        if (!ParseTable(*json, table.language, table.terms, error)) {
            ContentFault::Raise(
                FormatText("Localization: language table {0} is unreadable: {1}", path, error));
            continue;
        }
        // Find returns the first match, so a second table of the same name could not be reached.
        // It is dropped whole, its terms not merged.
        if (Find(table.language)) {
            Log::Warning(
                FormatText("Localization: language {0} listed twice; the first is kept", table.language));
            continue;
        }
        // The name is copied before the move below, which leaves `table` without dependable
        // contents.
        S().names.push_back(table.language);
        S().tables.push_back(std::move(table));
    }
    if (S().tables.empty()) return false;
    // Set directly, so listeners are not called by a load.
    S().current = S().tables.front().language;
    return true;
}

// Listeners stay registered across a reload. Emptying `reported` lets missing terms be logged
// afresh.
void Localization::Clear() {
    S().tables.clear();
    S().names.clear();
    S().current.clear();
    S().reported.clear();
}

const std::vector<std::string>& Localization::Languages() {
    return S().names;
}

bool Localization::HasLanguage(const std::string& name) {
    return Find(name) != nullptr;
}

bool Localization::SetCurrentLanguage(const std::string& name) {
    if (!Find(name)) {
        Log::Warning(FormatText("Localization: unknown language \"{0}\"", name));
        return false;
    }
    if (name == S().current) return true;
    // Changed before the calls, so a listener that translates already gets the new language.
    S().current = name;
    // Copy: a listener may add or remove listeners.
    auto listeners = S().listeners;
    for (auto& [id, listener] : listeners) {
        // Skips a listener that an earlier one removed in this round. One added meanwhile is not
        // in the copy and first hears the next change.
        if (S().listeners.count(id)) listener();
    }
    return true;
}

const std::string& Localization::CurrentLanguage() {
    return S().current;
}

bool Localization::HasTerm(const std::string& language, const std::string& term) {
    return Lookup(Find(language), term) != nullptr;
}

std::vector<std::string> Localization::Terms(const std::string& language) {
    std::vector<std::string> terms;
    if (const Table* table = Find(language)) {
        for (const auto& [term, text] : table->terms) terms.push_back(term);
    }
    return terms;
}

std::string Localization::Translate(const std::string& term, const LocalizationParams& params) {
    return TranslateIn(S().current, term, params);
}

std::string Localization::TranslateIn(const std::string& language, const std::string& term,
                                      const LocalizationParams& params) {
    if (const std::string* text = Lookup(Find(language), term)) return ApplyParams(*text, params);
    // With no tables loaded, the term stands in without a warning.
    if (S().tables.empty()) return ApplyParams(term, params);
    // insert reports true only for a new pair, which limits the warning to the first miss.
    if (S().reported.insert({language, term}).second)
        Log::Warning(FormatText("Localization: term \"{0}\" has no {1} text", term, language));
    if (const std::string* text = Lookup(&S().tables.front(), term)) return ApplyParams(*text, params);
    return ApplyParams(term, params);
}

std::string Localization::ApplyParams(std::string text, const LocalizationParams& params) {
    for (const auto& [name, value] : params) {
        const std::string key = "{" + name + "}";
        // The search resumes behind the inserted value, so a value containing its own key cannot
        // loop. In "LEVEL {VALUE}" with 12, the key is found at 6, its 7 characters become 2, and
        // the search goes on at 8.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

std::string Localization::SystemLanguage() {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"es", "Spanish"}, {"fr", "French"},  {"de", "German"},
        {"pt", "Portuguese"}, {"it", "Italian"}, {"ru", "Russian"}, {"vi", "Vietnamese"},
    };
    // The first variable that is set and not empty decides, even when its language is not in the
    // map: LC_ALL=C gives English although LANG is fr_FR.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // "fr_FR.UTF-8" → "fr"
        const std::string locale = value;
        auto it = names.find(locale.substr(0, locale.find_first_of("_.@")));
        return it == names.end() ? "English" : it->second;
    }
    return "English";
}

int Localization::AddListener(Listener listener) {
    const int id = S().nextListener++;
    S().listeners[id] = std::move(listener);
    return id;
}

void Localization::RemoveListener(int id) {
    S().listeners.erase(id);
}

}  // namespace Ombrix::Engine
