#include "engine/locale/Localization.h"

#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Ombrix::Engine {

namespace {

struct Table {
    std::string language;
    std::map<std::string, std::string> terms;
};

struct State {
    std::vector<Table> tables;
    std::vector<std::string> names;
    std::string current;
    std::set<std::pair<std::string, std::string>> reported;
    std::map<int, Localization::Listener> listeners;
    int nextListener = 1;
};

State& S() {
    static State state;
    return state;
}

const Table* Find(const std::string& language) {
    for (const Table& table : S().tables) {
        if (table.language == language) return &table;
    }
    return nullptr;
}

const std::string* Lookup(const Table* table, const std::string& term) {
    if (!table) return nullptr;
    auto it = table->terms.find(term);
    return it == table->terms.end() ? nullptr : &it->second;
}

}  // namespace

bool Localization::Load(const std::string& listPath) {
    Clear();
    auto list = Content::ReadJson(listPath);
    if (!list || !list->is_array()) {
        Log::Error(FormatText("Localization: language list {0} is missing or not an array", listPath));
        return false;
    }
    for (const auto& entry : *list) {
        if (!entry.is_string()) continue;
        auto json = Content::ReadJson(entry.get<std::string>());
        if (!json || !json->is_object() || !json->contains("language") || !(*json)["language"].is_string()) {
            Log::Error(
                FormatText("Localization: language table {0} is unreadable", entry.get<std::string>()));
            continue;
        }
        Table table;
        table.language = (*json)["language"].get<std::string>();
        if (Find(table.language)) {
            Log::Warning(
                FormatText("Localization: language {0} listed twice; the first is kept", table.language));
            continue;
        }
        if (json->contains("terms") && (*json)["terms"].is_object()) {
            for (const auto& [term, text] : (*json)["terms"].items()) {
                if (text.is_string()) table.terms[term] = text.get<std::string>();
            }
        }
        S().names.push_back(table.language);
        S().tables.push_back(std::move(table));
    }
    if (S().tables.empty()) return false;
    S().current = S().tables.front().language;
    return true;
}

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
    S().current = name;
    // Copy: a listener may add or remove listeners.
    auto listeners = S().listeners;
    for (auto& [id, listener] : listeners) {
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
    if (S().tables.empty()) return ApplyParams(term, params);
    if (S().reported.insert({language, term}).second)
        Log::Warning(FormatText("Localization: term \"{0}\" has no {1} text", term, language));
    if (const std::string* text = Lookup(&S().tables.front(), term)) return ApplyParams(*text, params);
    return ApplyParams(term, params);
}

std::string Localization::ApplyParams(std::string text, const LocalizationParams& params) {
    for (const auto& [name, value] : params) {
        const std::string key = "{" + name + "}";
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
