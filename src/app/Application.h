#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "app/CommandLine.h"
#include "app/InputRecording.h"
#include "app/ScreenShots.h"
#include "engine/core/Engine.h"

#include <memory>

// Runs the program the command line asked for: the game, or an engine demo.
class Application {
public:
    explicit Application(LaunchOptions options) : options_(std::move(options)) {}
    ~Application();
    // Process exit status.
    int Run();

    // The same run in three steps, for a host that drives the frames itself (the browser):
    // Start gives kRunning or the exit status of a failed start; Frame runs one frame and is false once
    // the run is over; Finish ends it and gives the exit status.
    static constexpr int kRunning = -1;
    int Start();
    bool Frame();
    int Finish();

private:
    // The player's coins when the data was loaded (-1 before).
    int64_t coinsAtStart_ = -1;
    bool PrepareDataFolder();
    // Takes the data folder's lock; false (said on stderr) when another game holds it.
    bool LockDataFolder();
    void OpenLogFile();
    bool BuildStartScene();
    // The language asked for on the command line, else the saved one. False for an unknown name.
    bool ApplyLanguage();
    bool ShouldStop() const;
    std::string Report(double wallSeconds) const;
    // Ends a run whose content is damaged (the fault's line is already logged): exit status 1.
    int EndOnContentFault();

    LaunchOptions options_;
    Ombrix::Engine::EngineOptions engine_;
    std::chrono::steady_clock::time_point wallStart_;
    InputRecording recording_;
    std::string temporaryData_;
    // Once per frame: the command line's level and mode applied when the game is up.
    void ApplyStartMode();

    int losses_ = 0;
    int levelsWon_ = 0;
    bool levelApplied_ = false;
    bool skinApplied_ = false;
    bool modeApplied_ = false;
    bool countingLosses_ = false;
    bool lossCountedThisGame_ = false;
    mutable int64_t dropsReachedAt_ = -1;
    mutable int64_t gamesReachedAt_ = -1;
    std::unique_ptr<ScreenShots> shots_;
};
