#pragma once

#include <string>

#include "app/CommandLine.h"
#include "app/InputRecording.h"

// What makes a recording stand alone: the header written for a recorded run, and a replayed run set up from
// the header of its recording (refusing flags that say otherwise).
class RecordedRun {
public:
    // A digest of the tuning a run starts with: the shipped defaults, the values kept from the last fetch in
    // the data folder, and where tuning is fetched from.
    static std::string TuningDigest(const std::string& contentDir, const std::string& tuningUrl);
    // The header of this run. Fixes the calendar's start to now when nothing fixed it, so that the run
    // sees the dates its replay will.
    static InputRecording::Header HeaderOf(const LaunchOptions& options, const std::string& contentDir);
    // Takes the seed, mode, language, calendar and window of a recording into `options`; false, with
    // `error`, when a flag contradicts the recording or its clock is damaged.
    static bool ApplyHeader(const InputRecording::Header& header, LaunchOptions& options, std::string& error);
    // `report` without its wall-clock figure, for comparing two runs.
    static std::string WithoutWallTime(const std::string& report);
};
