/*
 * Loads the shipped tuning records, publishes them as the live ones and later replaces them with
 * fetched values. `Awake` prepares the service and starts the fetch; the fetch callback only
 * activates the data and raises a flag. `WaitForFetch` sees that flag and calls
 * `RegisterDefaults`, which ends in `ReadValues`, where each text passes `CheckValue` before it
 * replaces a live record. This last part runs after a failed fetch as well. Live records are
 * swapped as whole shared pointers, so a reader keeps a consistent object.
 */
#include "data/tuning/RemoteTuning.h"

#include <algorithm>

#include "data/DateTime.h"
#include "data/GameData.h"
#include "data/tuning/RemoteServiceBootstrap.h"
#include "data/tuning/TuningCheck.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/routine/Routine.h"

using Ombrix::Engine::Content;
using Ombrix::Engine::Log;
using Ombrix::Engine::RemoteConfig;
using Ombrix::Helper::DateTime;

std::atomic<bool> RemoteTuning::remoteGetDataCompleted{false};
std::optional<std::string> RemoteTuning::tuningUrlOverride;
std::vector<std::function<void(std::map<std::string, std::string>&)>> RemoteTuning::OnSetDefault;

void TuningLog(const std::string& message) {
    Log::Info(Ombrix::Engine::FormatText("Tag Ombrix log {0}", message));
}

namespace {

template <class T>
std::shared_ptr<T> ParseRecord(const nlohmann::json& json) {
    return std::make_shared<T>(json.get<T>());
}

// Applies `f(key, DF field, live field)` to every record, in key order.
template <class F>
void ForEachRecord(RemoteTuning& t, F&& f) {
    // A new record needs a line here, in `WithRecordOf` and in `Keys()`. Without this one it has
    // no default and cannot be taken; without the second its values pass unchecked as another
    // part's key; without the third it is not read.
    f("ApiInfor", t.apiInforDF, t.apiInfor);
    f("StoreConfig", t.storeConfigDF, t.storeConfig);
    f("GameRemote", t.gameRemoteDF, t.gameRemote);
    f("SkinConfig", t.skinConfigDF, t.skinConfig);
    f("IAPConfig", t.iAPConfigDF, t.iAPConfig);
    f("AdsConfig", t.adsConfigDF, t.adsConfig);
    f("ListTimeResourceStats", t.listTimeResourceStatsDF, t.listTimeResourceStats);
    f("VictoryConfig", t.victoryConfigDF, t.victoryConfig);
    f("LoseConfig", t.loseConfigDF, t.loseConfig);
    f("ItemBoosterConfig", t.itemBoosterConfigDF, t.itemBoosterConfig);
    f("LevelDataRemote", t.levelDataRemoteDF, t.levelDataRemote);
}

// Calls `f(record)` with a fresh record of the type of `key`; false when the key is not a record's.
template <class F>
bool WithRecordOf(const std::string& key, F&& f) {
    bool found = false;
    // `tag` matters for its type: the caller gets the record type back with `decltype(tag)`, which
    // a key known only at run time could not give.
    auto one = [&](const char* name, auto tag) {
        if (found || key != name) return;
        found = true;
        f(tag);
    };
    one("ApiInfor", ApiInfor{});
    one("StoreConfig", StoreConfig{});
    one("GameRemote", GameRemote{});
    one("SkinConfig", SkinConfig{});
    one("IAPConfig", IAPConfig{});
    one("AdsConfig", AdsConfig{});
    one("ListTimeResourceStats", ListTimeResourceStats{});
    one("VictoryConfig", VictoryConfig{});
    one("LoseConfig", LoseConfig{});
    one("ItemBoosterConfig", ItemBoosterConfig{});
    one("LevelDataRemote", LevelDataRemote{});
    return found;
}

// Longest tuning text written to the log.
constexpr size_t kLoggedTextLength = 500;

Ombrix::Engine::Routine WaitForFetch(RemoteTuning* tuning) {
    // The flag is raised in the fetch callback, but the defaults are registered and the records
    // replaced from this routine.
    co_await Ombrix::Engine::WaitUntil{[tuning] { return tuning->IsRemoteFetchCompleted(); }};
    tuning->RegisterDefaults();
}

}  // namespace

const std::vector<std::string>& RemoteTuning::Keys() {
    static const std::vector<std::string> keys = {
        "ApiInfor",       "StoreConfig",           "GameRemote",    "SkinConfig", "IAPConfig",
        "AdsConfig",      "ListTimeResourceStats", "VictoryConfig", "LoseConfig", "ItemBoosterConfig",
        "LevelDataRemote"};
    return keys;
}

void RemoteTuning::Awake() {
    SingletonComponent::Awake();
    // A duplicate stops here, so it neither reconfigures the service nor starts a second fetch.
    if (isDuplicate()) return;
    LoadDefaults();
    // The live fields start as the default objects themselves.
    ForEachRecord(*this, [](const char*, auto& df, auto& live) { live.store(df); });
    // Puts the default limits in place before any fetch ends; `ReadValues` copies them again.
    CopyAdLimits();
    // Only the records' keys are kept, and only values that pass their record's check.
    std::set<std::string> known(Keys().begin(), Keys().end());
    known.insert(OtherKeys().begin(), OtherKeys().end());
    // Keys, check and URL must all be set before `FetchStep` starts the fetch.
    RemoteConfig::Get().SetKnownKeys(std::move(known));
    RemoteConfig::Get().SetValueCheck(&RemoteTuning::CheckValue);
    RemoteConfig::Get().SetUrl(TuningUrl());
    // The fetch starts also when the check failed.
    RemoteServiceBootstrap::CheckAndTryInit([this] { FetchStep(); });
    StartRoutine(WaitForFetch(this));
}

std::set<std::string>& RemoteTuning::OtherKeys() {
    static std::set<std::string> keys;
    return keys;
}

void RemoteTuning::AddKnownKey(const std::string& key) {
    OtherKeys().insert(key);
}

void RemoteTuning::SetTuningUrl(const std::string& url) {
    tuningUrlOverride = url;
}

std::string RemoteTuning::TuningUrl() {
    // Tests whether an override was set, not whether it has text, so an empty override still wins
    // over the settings asset.
    if (tuningUrlOverride) return *tuningUrlOverride;
    if (!Content::Exists(kSettingsFile)) {
        Log::Warning(std::string("Settings asset '") + kSettingsFile + "' is missing; tuning stays offline");
        return {};
    }
    auto settings = Content::ReadJson(kSettingsFile);
    if (!settings) return {};
    // `find` also gives the end iterator when the settings are not an object, so that case reads
    // as no URL.
    auto url = settings->find("tuningUrl");
    if (url == settings->end()) return {};
    if (!url->is_string()) {
        Log::Error(std::string("tuningUrl in '") + kSettingsFile + "' is not a text; tuning stays offline");
        return {};
    }
    return url->get<std::string>();
}

void RemoteTuning::LoadDefaults() {
    auto json = Content::ReadJson(kDefaultsFile);
    if (json && !json->is_object()) {
        Log::Error(std::string("Tuning defaults in '") + kDefaultsFile + "' are not an object");
        // With no JSON left, each record below is logged as missing and keeps its zero values.
        json.reset();
    }
    ForEachRecord(*this, [&](const char* key, auto& df, auto&) {
        using Record = typename std::decay_t<decltype(df)>::element_type;
        // An empty record goes in first, so `df` is not null whichever check fails below;
        // `DefaultTexts` and the live fields rely on that.
        df = std::make_shared<Record>();
        if (!json || !json->contains(key)) {
            Log::Error(std::string("Tuning default for ") + key + " is missing");
            return;
        }
        const nlohmann::json& value = (*json)[key];
        // The raw numbers are checked before conversion, as in `CheckValue`.
        std::optional<std::string> refused = TuningCheck::Numbers(value);
        try {
            if (!refused) {
                auto parsed = ParseRecord<Record>(value);
                refused = TuningCheck::Check(*parsed);
                // Reached only when both checks passed; a refused default leaves the zero record,
                // not a half-read one.
                if (!refused) df = parsed;
            }
        } catch (const std::exception& e) {
            refused = e.what();
        }
        if (refused) Log::Error(std::string("Tuning default for ") + key + " is malformed: " + *refused);
    });
}

std::map<std::string, std::string> RemoteTuning::DefaultTexts() const {
    std::map<std::string, std::string> texts;
    // The cast is needed because `ForEachRecord` takes a mutable object; the lambda only reads
    // `df`.
    ForEachRecord(const_cast<RemoteTuning&>(*this),
                  [&](const char* key, auto& df, auto&) { texts[key] = nlohmann::json(*df).dump(); });
    return texts;
}

void RemoteTuning::FetchStep() {
    // The callback may outlive this component: it holds the flag, not the component.
    RemoteConfig::Get().Fetch([completed = remoteFetchCompleted](RemoteConfig::FetchOutcome outcome) {
        auto& service = RemoteConfig::Get();
        switch (outcome) {
            case RemoteConfig::FetchOutcome::Canceled:
                TuningLog("Fetch canceled.");
                break;
            case RemoteConfig::FetchOutcome::Failed:
                TuningLog("Fetch encountered an error.");
                break;
            case RemoteConfig::FetchOutcome::Completed:
                TuningLog("Fetch completed successfully!");
                break;
        }
        // This status, not `outcome`, decides whether fetched values are activated; `outcome` is
        // only logged.
        switch (service.lastFetchStatus()) {
            case RemoteConfig::FetchStatus::Success:
                service.ActivateFetched();
                TuningLog(Ombrix::Engine::FormatText("Remote data loaded and ready (last fetch time {0}).",
                                                     DateTime(service.lastFetchTime()).ToText()));
                break;
            case RemoteConfig::FetchStatus::Throttled:
                TuningLog("Fetch throttled until " + DateTime(service.throttledUntil()).ToText());
                break;
            case RemoteConfig::FetchStatus::Failure:
                TuningLog("Fetch failed for unknown reason");
                break;
            case RemoteConfig::FetchStatus::Pending:
                TuningLog("Latest Fetch call still pending.");
                break;
        }
        // Raised on every outcome, or `WaitForFetch` would wait forever after a failure. The
        // release pairs with the acquire in `IsRemoteFetchCompleted`, so the activation above is
        // visible to whoever sees true.
        completed->store(true, std::memory_order_release);
    });
}

void RemoteTuning::RegisterDefaults() {
    auto defaults = DefaultTexts();
    // Subscribers get the map itself, so keys they add, or texts they change, are part of what is
    // registered below.
    for (auto& subscriber : OnSetDefault)
        if (subscriber) subscriber(defaults);
    RemoteConfig::Get().SetDefaults(defaults);
    ReadValues();
}

std::optional<std::string> RemoteTuning::CheckValue(const std::string& key, const std::string& value) {
    std::string text = value;
    // `ReadValues` strips carriage returns in the same way, so the text judged matches the text
    // parsed. A raw one inside a JSON string would fail the parse.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    // The `false` makes a parse error return a discarded value instead of throwing.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::string("not valid JSON");
    if (!json.is_object()) return std::string("not a JSON object");
    // Must look at the JSON before `get`, which narrows silently: 4294967297 would arrive in an
    // `int32_t` as 1 and look valid.
    if (auto why = TuningCheck::Numbers(json)) return why;
    std::optional<std::string> refused;
    const bool known = WithRecordOf(key, [&](auto tag) {
        using Record = decltype(tag);
        try {
            refused = TuningCheck::Check(json.get<Record>());
        } catch (const std::exception& e) {
            refused = e.what();
        }
    });
    if (!known) return std::nullopt;  // another part's key: its own reader judges it
    return refused;
}

bool RemoteTuning::TakeValue(const std::string& key, const std::string& text) {
    // Repeated here whatever the service has already checked, so no refused text reaches a live
    // record.
    if (auto why = CheckValue(key, text)) {
        TuningLog(key + " is refused (" + Ombrix::Engine::RemoteConfig::ForLog(*why) +
                  "); the record stays as it was");
        return false;
    }
    auto json = nlohmann::json::parse(text, nullptr, false);
    bool taken = false;
    ForEachRecord(*this, [&](const char* name, auto&, auto& live) {
        if (key != name) return;
        using Record = typename std::decay_t<decltype(live.load())>::element_type;
        try {
            // Replaces the whole record without merging: for IAPConfig, {"CoinAdsAmount": 50}
            // parses to a record with both limits 0, not the shipped ones. Readers holding the old
            // pointer keep the old record.
            live.store(ParseRecord<Record>(json));
            taken = true;
        } catch (const std::exception&) {
        }
    });
    return taken;
}

void RemoteTuning::ReadValues() {
    for (const auto& key : Keys()) {
        auto value = RemoteConfig::Get().GetString(key);
        // A key with no value, or with an empty text below, leaves its live record as it was.
        if (!value) continue;
        std::string text = *value;
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        if (text.empty()) continue;
        TuningLog(key + " : " + RemoteConfig::ForLog(text, kLoggedTextLength));
        TakeValue(key, text);
    }
    // Copied before the flag is raised, so whoever sees `IsRemoteGetDataCompleted` return true
    // finds the records and the limits in place. The flag is raised even when no value was taken.
    CopyAdLimits();
    remoteGetDataCompleted.store(true, std::memory_order_release);
}

void RemoteTuning::CopyAdLimits() {
    auto iap = GetIAPConfig();
    // This is a copy, so it must be renewed whenever the live IAPConfig is replaced.
    GameData::adLimits = {iap->LimitAdsCoinAdsAmount, iap->LimitAdsItemBoosterAmount};
}

void RemoteTuning::ResetToStart() {
    RemoteConfig::Get().Reset();
    RemoteServiceBootstrap::ResetToStart();
    remoteGetDataCompleted.store(false);
    // Subscribers must be added again before a second run, while keys given to `AddKnownKey` stay.
    // The records of an existing component are not touched.
    OnSetDefault.clear();
    tuningUrlOverride.reset();
}
