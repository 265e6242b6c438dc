#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    // Simulated seconds to run, then exit; 0 runs until closed. Given, it lies in kMinSeconds..kMaxSeconds.
    double seconds = 0.0;
    static constexpr double kMinSeconds = 0.001;
    // One week of simulated play.
    static constexpr double kMaxSeconds = 7.0 * 24.0 * 3600.0;
    std::string screenshotPath;
    std::string contentDir;
    std::string demo;
    bool help = false;
    // A bot plays through the same input path as a person.
    bool autoplay = false;
    // How the bot chooses where to drop: "greedy", "random" or "careful".
    std::string bot = "greedy";
    bool botGiven = false;
    // Stop after this many drops; 0 for no limit.
    int drops = 0;
    // Stop after this many games ended (lost, or levels won); 0 for no limit.
    int games = 0;
    // "endless" or "level": the mode the game starts in.
    std::string mode = "endless";
    bool modeGiven = false;
    // Level mode's level to start at; 0 keeps the saved one.
    int level = 0;
    // A skin owned and worn from the start; -1 keeps the saved one.
    int skin = -1;
    // A PNG each time the top screen changes, and one at exit.
    std::string shotsDir;
    // Language chosen for this run (and kept), by its English name.
    std::string language;
    // One JSON object on stdout at exit.
    bool report = false;
    std::string recordPath;
    std::string replayPath;
    // Pointer events to apply, written by hand (no header).
    std::string inputPath;
    std::string dataDir;
    // Saves skip the disk syncs (a throwaway data folder: a crash may lose the last saves).
    bool noSync = false;
    std::string tuningUrl;
    // A bot run driven by a browser page (no flag of its own): frames of exactly 1/60 s as headless, drawn
    // only when the page asks.
    bool pageBot = false;
    // Window (or headless picture) size in pixels; 0 for the default.
    int windowWidth = 0;
    int windowHeight = 0;
    // Every log line on stderr, not only warnings and errors.
    bool verbose = false;
    // The device reports no network (headless runs otherwise count it as up).
    bool offline = false;
};

// Parses argv. On a bad flag or value, returns nothing and sets `error` to a message for the user.
class CommandLine {
public:
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
