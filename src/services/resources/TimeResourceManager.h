#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/ItemResourceType.h"
#include "data/tuning/ListTimeResourceStats.h"
#include "frame/SingletonComponent.h"
#include "services/resources/TimeResourceConfig.h"

// Resources driven by time. Per configured kind it keeps two clocks: a refill that adds units every so many
// seconds up to a maximum (steps missed while the app was closed are made up when it next runs), and an
// unlimited period during which the kind is used without spending it. The rules come from the tuning record
// ListTimeResourceStats; the clocks are stored as date-time texts in the player data. Both clocks advance
// once a real second and post UpdateTimeResourceUI [kind].
class TimeResourceManager : public Ombrix::SingletonComponent<TimeResourceManager> {
public:
    using DateTime = Ombrix::Helper::DateTime;

    // The configured kinds, in order, with their rules until the tuning's replace them.
    std::map<ItemResourceType, TimeResourceConfig> listTimeResourceData;
    std::shared_ptr<ListTimeResourceStats> allListTimeResourceStatsRemote;
    // The tuning and player data are in and every kind is evaluated.
    bool loaded = false;

    // The four boosters.
    TimeResourceManager();
    void Start() override;
    // Loads again (a running load is stopped first).
    void Restart();

    void UpdateTimeItem(ItemResourceType type);
    // Unlimited use for `seconds` more seconds (added to a running period).
    void BuyUnlimited(ItemResourceType type, int seconds);
    bool IsResourceUnlimited(ItemResourceType type) const;
    bool IsResourceFullNotUnlimited(ItemResourceType type) const;
    // Whole seconds until the unlimited period ends, else until the next refill step; -1 for no clock.
    int SecondsLeft(ItemResourceType type) const;
    // The clock text for the kind's button ("05:00", "01:00:00"), empty without one.
    std::string StringTimeResource(ItemResourceType type) const;
    const TimeResourceStats* TimeResourceStatsRemote(ItemResourceType type) const;
    // One refill pass of the kind now (the routine's body; tests).
    void RefillPass(ItemResourceType type);
    // One countdown pass of the kind now; false once the period is over (tests).
    bool UnlimitedPass(ItemResourceType type);

private:
    friend struct TimeResourceRoutines;
    void Load();
    TimeResourceConfig* Find(ItemResourceType type);
    const TimeResourceConfig* Find(ItemResourceType type) const;
    int32_t StoredAmount(ItemResourceType type, const TimeResourceConfig& config) const;
    void Credit(ItemResourceType type, int32_t amount);
    void Store(TimeResourceConfig& config);
    void Post(ItemResourceType type);

    Ombrix::Engine::RoutineHandle loadRoutine_;
};
