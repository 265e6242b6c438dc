#pragma once

#include <cstdint>
#include <string>

#include "app/CommandLine.h"
#include "app/InputRecording.h"
#include "app/ScreenShots.h"

#include <memory>

// Runs the program the command line asked for: the game, or an engine demo.
class Application {
public:
    explicit Application(LaunchOptions options) : options_(std::move(options)) {}
    // Process exit status.
    int Run();

private:
    bool PrepareDataFolder();
    bool BuildStartScene();
    // The language asked for on the command line, else the saved one. False for an unknown name.
    bool ApplyLanguage();
    bool ShouldStop() const;
    std::string Report(double wallSeconds) const;

    LaunchOptions options_;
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
