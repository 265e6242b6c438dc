/*
 * Runs a refill clock and an unlimited-use countdown for each of four booster kinds. Load joins
 * the tuning's rules with the stored times and calls UpdateTimeItem, which puts a usable kind into
 * one state: unlimited, refilling or full. The first two run as routines sharing one handle, so
 * starting either stops the other, and each makes a pass about once a second. Passes compare saved
 * times with the clock instead of counting seconds, so time spent outside the game counts too.
 * Changed times go back to the player data as text, and an event tells the UI.
 */
#include "services/resources/TimeResourceManager.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/routine/Routine.h"
#include "frame/EventDispatcherExtension.h"
#include "presentation/AbbrevationUtility.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using DateTime = Ombrix::Helper::DateTime;

namespace {

bool IsBooster(ItemResourceType type) {
    return type == ItemResourceType::Knife || type == ItemResourceType::Fork ||
           type == ItemResourceType::Shuffle || type == ItemResourceType::DestroyFruitBase;
}

// A stored text, or now when it does not parse (the text is replaced too).
DateTime ParseOrNow(std::string& text) {
    if (auto parsed = DateTime::Parse(text)) return *parsed;
    DateTime now = DateTime::Now();
    text = now.ToText();
    return now;
}

int64_t WholeSecondsBetween(DateTime from, DateTime to) {
    // Integer division drops the fraction toward zero: 1.9 seconds give 1, and -1.9 give -1.
    return (to.Ticks() - from.Ticks()) / DateTime::kTicksPerSecond;
}

}  // namespace

struct TimeResourceRoutines {
    static Routine Load(TimeResourceManager* self) {
        co_await WaitUntil{
            [] { return RemoteTuning::IsRemoteGetDataCompleted() && GameData::allDataLoaded; }};
        self->Load();
    }

    static Routine Refill(TimeResourceManager* self, ItemResourceType type) {
        for (;;) {
            // Looked up again on each turn, since the routine has been suspended in between.
            TimeResourceConfig* config = self->Find(type);
            if (!config) co_return;
            // UpdateTimeItem clears isRestoring before it starts this routine, so the first turn
            // lands here and takes the count from the player data.
            if (!config->isRestoring) {
                config->isRestoring = true;
                config->currentValue = self->StoredAmount(type, *config);
            }
            // Tested before the pass, so a pass that reaches the maximum is followed by one more
            // turn, about a second later, which marks the kind full and ends the routine.
            if (config->currentValue >= config->statsConfig.maxValue) {
                config->isRestoring = config->isAdding = false;
                config->isFull = true;
                self->Post(type);
                co_return;
            }
            self->RefillPass(type);
            co_await WaitForSecondsRealtime{1.0f};
            co_await NextFrame{};
        }
    }

    static Routine Unlimited(TimeResourceManager* self, ItemResourceType type) {
        while (self->UnlimitedPass(type)) co_await WaitForSecondsRealtime{1.0f};
    }
};

TimeResourceManager::TimeResourceManager() {
    // Only these four kinds get a record. For any other kind Find gives null, and the methods that
    // use it do nothing or report no time.
    for (ItemResourceType type : {ItemResourceType::Knife, ItemResourceType::Fork, ItemResourceType::Shuffle,
                                  ItemResourceType::DestroyFruitBase}) {
        TimeResourceConfig config;
        config.statsConfig.itemResourceType = int32_t(type);
        DateTime now = DateTime::Now();
        config.lastTime = config.nextTime = config.timeToAdd = config.currentDateTime = now;
        config.lastTimeUnlimited = config.nextTimeUnlimited = config.currentTimeUnlimited = now;
        listTimeResourceData.emplace(type, std::move(config));
    }
}

void TimeResourceManager::Start() {
    Restart();
}

void TimeResourceManager::Restart() {
    // An earlier load may still be waiting; stopping it keeps two loads from running one after the
    // other.
    loadRoutine_.Stop();
    loadRoutine_ = StartRoutine(TimeResourceRoutines::Load(this));
}

void TimeResourceManager::Load() {
    allListTimeResourceStatsRemote = RemoteTuning::IsInstanceValid()
                                         ? RemoteTuning::Instance()->GetListTimeResourceStats()
                                         : std::make_shared<ListTimeResourceStats>();
    GameData* data = GameData::TryInstance();
    for (auto& [type, config] : listTimeResourceData) {
        // The rules and times are about to be replaced, so the old routine must not go on with
        // them; UpdateTimeItem starts a new one where needed.
        config.restoreResourceRoutine.Stop();
        config.isRestoring = false;
        if (const TimeResourceStats* remote = TimeResourceStatsRemote(type)) {
            config.statsConfig = *remote;
        } else {
            // A kind the tuning does not list keeps its former numbers but is switched off, and
            // UpdateTimeItem then returns at once.
            config.statsConfig.canUse = false;
        }
        config.statsConfig.itemResourceType = int32_t(type);
        if (!data) continue;
        config.data = data->GetTimeResourceData(type);
        // ParseOrNow replaces unreadable texts in config.data; comparing with this copy writes the
        // record back only when that happened.
        const Ombrix::SaveData::TimeResourceData before = config.data;
        config.nextTime = ParseOrNow(config.data.nextTime);
        config.lastTime = ParseOrNow(config.data.lastTime);
        config.nextTimeUnlimited = ParseOrNow(config.data.nextTimeUnlimited);
        config.lastTimeUnlimited = ParseOrNow(config.data.lastTimeUnlimited);
        if (!(before == config.data)) Store(config);
        UpdateTimeItem(type);
    }
    loaded = true;
}

TimeResourceConfig* TimeResourceManager::Find(ItemResourceType type) {
    auto it = listTimeResourceData.find(type);
    return it == listTimeResourceData.end() ? nullptr : &it->second;
}

const TimeResourceConfig* TimeResourceManager::Find(ItemResourceType type) const {
    auto it = listTimeResourceData.find(type);
    return it == listTimeResourceData.end() ? nullptr : &it->second;
}

const TimeResourceStats* TimeResourceManager::TimeResourceStatsRemote(ItemResourceType type) const {
    if (!allListTimeResourceStatsRemote) return nullptr;
    for (const TimeResourceStats& stats : allListTimeResourceStatsRemote->listAllTimeResourceStats)
        if (stats.itemResourceType == int32_t(type)) return &stats;
    return nullptr;
}

int32_t TimeResourceManager::StoredAmount(ItemResourceType type, const TimeResourceConfig& config) const {
    GameData* data = GameData::TryInstance();
    // Without player data the last known count stands, so the refill does not take the amount for
    // zero.
    if (!data) return config.currentValue;
    if (IsBooster(type)) return data->GetAmountOfItem(type);
    if (type == ItemResourceType::Coin) return data->Coin();
    if (type == ItemResourceType::Diamond) return data->Diamond();
    return config.currentValue;
}

// Coins and diamonds are currencies; a booster's refill goes onto its stored count.
void TimeResourceManager::Credit(ItemResourceType type, int32_t amount) {
    GameData* data = GameData::TryInstance();
    if (!data || amount <= 0) return;
    if (IsBooster(type)) {
        data->AddAmountOfItem(type, amount);
    } else {
        data->AddCurrency(type, amount);
    }
}

void TimeResourceManager::Store(TimeResourceConfig& config) {
    config.data.itemResourceType = ItemResourceType(config.statsConfig.itemResourceType);
    if (GameData* data = GameData::TryInstance()) data->SetTimeResourceData(config.data);
}

void TimeResourceManager::Post(ItemResourceType type) {
    EventDispatcherExtension::PostEvent(this, EventID::UpdateTimeResourceUI, int32_t(type));
}

void TimeResourceManager::UpdateTimeItem(ItemResourceType type) {
    TimeResourceConfig* config = Find(type);
    if (!config || !config->statsConfig.canUse) return;
    // Tested before the count, so an unlimited kind makes no refill passes however few units it
    // holds.
    if (config->data.isUnlimited) {
        config->isFull = true;
        config->restoreResourceRoutine.Stop();
        config->isRestoring = false;
        config->restoreResourceRoutine = StartRoutine(TimeResourceRoutines::Unlimited(this, type));
        return;
    }
    config->currentValue = StoredAmount(type, *config);
    const TimeResourceStats& stats = config->statsConfig;
    if (stats.canRestoreValue && config->currentValue < stats.maxValue) {
        config->isFull = false;
        // A next time later than the last one means a step is already under way. It is kept, so
        // spending another unit does not restart the wait, and a step that fell due while the game
        // was closed is credited by the first pass. Otherwise a whole step begins now.
        if (!config->isRestoring && config->lastTime >= config->nextTime) {
            DateTime now = DateTime::Now();
            config->lastTime = now;
            config->nextTime = now.AddSeconds(stats.restoreDuration);
            config->data.lastTime = config->lastTime.ToText();
            config->data.nextTime = config->nextTime.ToText();
            Store(*config);
        }
        // The routine is replaced and isRestoring cleared together, so the new one begins by
        // reading the stored count.
        config->restoreResourceRoutine.Stop();
        config->isRestoring = false;
        config->restoreResourceRoutine = StartRoutine(TimeResourceRoutines::Refill(this, type));
        return;
    }
    if (!stats.canRestoreValue) config->restoreResourceRoutine.Stop();
    // A refill still running on a kind that is now full is left to end by itself: with the flag
    // cleared, its next turn reads the stored count again, finds the maximum and stops.
    config->isRestoring = false;
    config->isFull = true;
    Post(type);
}

void TimeResourceManager::RefillPass(ItemResourceType type) {
    TimeResourceConfig* config = Find(type);
    if (!config) return;
    const TimeResourceStats& stats = config->statsConfig;
    config->isFull = false;
    // Read again on each pass, so units spent or won since the last one are counted.
    config->currentValue = StoredAmount(type, *config);
    DateTime now = DateTime::Now();
    config->currentDateTime = now;
    // A clock set back leaves at most one step to wait.
    const int64_t left = WholeSecondsBetween(now, config->nextTime);
    // With restoreDuration 600 and nextTime 1000 seconds ahead, nextTime moves back by 400 and
    // lies 600 seconds ahead.
    if (left > stats.restoreDuration)
        config->nextTime = config->nextTime.AddSeconds(-double(left - stats.restoreDuration));
    config->isAdding = false;
    int32_t credited = 0;
    // Catches up on missed steps. With duration 600, one unit a step, 2 of 5 held and nextTime
    // 1300 seconds ago, three rounds move nextTime to 700 ago, 100 ago and 500 ahead, and 3 units
    // are credited; the 100 seconds already waited toward the next step are kept. A duration of
    // zero or less would not carry nextTime forward, hence the last test.
    while (now >= config->nextTime && config->currentValue < stats.maxValue && stats.restoreDuration > 0) {
        config->isAdding = true;
        // Counting from the later of the two times keeps the time before the last credit from
        // earning units again.
        config->timeToAdd = std::max(config->lastTime, config->nextTime);
        config->nextTime = config->timeToAdd.AddSeconds(stats.restoreDuration);
        // The step is cut at the maximum: holding 4 of 5 with 3 units a step, raised is 5 and
        // credited grows by 1.
        const int32_t raised = std::min(stats.maxValue, config->currentValue + stats.restoreValueOneTime);
        credited += raised - config->currentValue;
        config->currentValue = raised;
    }
    if (config->isAdding) {
        // The loop only adds up the units; once the new times are stored, a single Credit call
        // pays them out.
        config->lastTime = now;
        config->data.lastTime = config->lastTime.ToText();
        config->data.nextTime = config->nextTime.ToText();
        Store(*config);
        Credit(type, credited);
    }
    Post(type);
}

void TimeResourceManager::BuyUnlimited(ItemResourceType type, int seconds) {
    TimeResourceConfig* config = Find(type);
    if (!config) return;
    if (config->data.isUnlimited) {
        // The running countdown reads nextTimeUnlimited on each pass, so moving the end is enough:
        // with 100 seconds left, buying 1800 leaves 1900.
        config->nextTimeUnlimited = config->nextTimeUnlimited.AddSeconds(seconds);
        config->data.nextTimeUnlimited = config->nextTimeUnlimited.ToText();
    } else {
        DateTime now = DateTime::Now();
        config->data.isUnlimited = true;
        config->lastTimeUnlimited = now;
        config->nextTimeUnlimited = now.AddSeconds(seconds);
        config->data.lastTimeUnlimited = config->lastTimeUnlimited.ToText();
        config->data.nextTimeUnlimited = config->nextTimeUnlimited.ToText();
        // Called after isUnlimited is set, because that flag is what makes it start the countdown
        // instead of a refill.
        UpdateTimeItem(type);
    }
    Store(*config);
    Post(type);
}

// Returns true while the countdown should go on; false ends the routine that calls it.
bool TimeResourceManager::UnlimitedPass(ItemResourceType type) {
    TimeResourceConfig* config = Find(type);
    if (!config || !config->data.isUnlimited) return false;
    DateTime now = DateTime::Now();
    config->currentTimeUnlimited = now;
    if (now < config->nextTimeUnlimited) {
        Post(type);
        return true;
    }
    config->lastTimeUnlimited = config->nextTimeUnlimited = now;
    // Has to be cleared before UpdateTimeItem below, which would otherwise start the countdown
    // again.
    config->data.isUnlimited = false;
    // Equal times tell UpdateTimeItem that no step is under way, so a kind below its maximum waits
    // one whole step and earns nothing for the unlimited period.
    config->lastTime = config->nextTime = now;
    config->data.lastTimeUnlimited = config->data.nextTimeUnlimited = now.ToText();
    config->data.lastTime = config->data.nextTime = now.ToText();
    Store(*config);
    // The next evaluation starts the refill clock afresh (or marks the kind full).
    UpdateTimeItem(type);
    if (!config->isRestoring && !config->statsConfig.canRestoreValue) Post(type);
    return false;
}

bool TimeResourceManager::IsResourceUnlimited(ItemResourceType type) const {
    const TimeResourceConfig* config = Find(type);
    return config && config->statsConfig.canUse && config->data.isUnlimited;
}

bool TimeResourceManager::IsResourceFullNotUnlimited(ItemResourceType type) const {
    const TimeResourceConfig* config = Find(type);
    return config && config->isFull;
}

int TimeResourceManager::SecondsLeft(ItemResourceType type) const {
    const TimeResourceConfig* config = Find(type);
    // -1 stands for no countdown at all, while 0 means that the time is up and the next pass has
    // yet to act on it.
    if (!config || !config->statsConfig.canUse) return -1;
    DateTime now = DateTime::Now();
    // Comes before the isFull test, since isFull is also set while unlimited and would hide the
    // countdown.
    if (config->data.isUnlimited)
        return int(std::max<int64_t>(0, WholeSecondsBetween(now, config->nextTimeUnlimited)));
    if (config->isFull) return -1;
    return int(std::max<int64_t>(0, WholeSecondsBetween(now, config->nextTime)));
}

std::string TimeResourceManager::StringTimeResource(ItemResourceType type) const {
    const int left = SecondsLeft(type);
    // Only a negative value gives an empty text; 0 is still formatted as a time.
    return left < 0 ? std::string() : AbbrevationUtility::AbbrevationTimeAuto(float(left));
}
