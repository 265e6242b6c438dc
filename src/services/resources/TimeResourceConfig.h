#pragma once

#include <cstdint>

#include "data/DateTime.h"
#include "data/TimeResourceData.h"
#include "data/tuning/TimeResourceStats.h"
#include "engine/routine/RoutineScheduler.h"

// The working record of one timed resource: the rules in force, the state of both clocks, the routine that
// runs them and the stored record they are written to.
struct TimeResourceConfig {
    using DateTime = Ombrix::Helper::DateTime;

    TimeResourceStats statsConfig;
    // The refill routine runs; its last pass added units; the kind is at its maximum (also while unlimited).
    bool isRestoring = false;
    bool isAdding = false;
    bool isFull = false;
    // The amount the refill counts with (a booster's is read back from its stored count).
    int32_t currentValue = 0;
    DateTime lastTime, nextTime, timeToAdd, currentDateTime;
    DateTime lastTimeUnlimited, nextTimeUnlimited, currentTimeUnlimited;
    // The refill routine or the unlimited countdown.
    Ombrix::Engine::RoutineHandle restoreResourceRoutine;
    Ombrix::SaveData::TimeResourceData data;
};
