/*
 * Captures what a run depends on and puts it back for a replay. HeaderOf fills a header from the
 * launch options, the tuning digest and the clock; ApplyHeader checks a replay's flags against
 * such a header and then copies it into the options. Both act on the shared WallClock, so they
 * belong before anything that reads the date.
 */
#include "app/RecordedRun.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/WallClock.h"

using Ombrix::Engine::WallClock;

namespace {
constexpr size_t kMaxTuningBytes = size_t(8) << 20;
}

// A file that cannot be read counts as empty text, and so does a missing data folder, so a digest
// always comes out.
std::string RecordedRun::TuningDigest(const std::string& contentDir, const std::string& tuningUrl) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a, 64 bits
    auto mix = [&hash](const std::string& bytes) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xffu) * 1099511628211ull;  // a separator, so that parts cannot shift into each other
    };
    std::string why;
    mix(Ombrix::Engine::RegularFile::Read(contentDir + "/tuning/defaults.json", kMaxTuningBytes, why)
            .value_or(""));
    const std::string& data = Ombrix::Engine::DataFolder::Path();
    mix(data.empty() ? std::string()
                     : Ombrix::Engine::RegularFile::Read(data + "/RemoteConfig.json", kMaxTuningBytes, why)
                           .value_or(""));
    mix(tuningUrl);
    // Sixteen hex digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

InputRecording::Header RecordedRun::HeaderOf(const LaunchOptions& options, const std::string& contentDir) {
    // Integer division drops the part of a second: 12.7 s becomes 12 s. This must come before the
    // clock is written into the header below.
    if (!WallClock::IsFixed())
        WallClock::SetStart(WallClock::LocalTicks() / WallClock::kTicksPerSecond *
                            WallClock::kTicksPerSecond);
    InputRecording::Header header;
    header.game = ORCHARD_VERSION;
    header.seed = options.seed;
    header.mode = options.mode;
    header.language = options.language;
    header.tuning = TuningDigest(contentDir, options.tuningUrl);
    header.clock = WallClock::Format(WallClock::LocalTicks());
    header.headless = options.headless;
    return header;
}

// The checks and the clock's parsing come before the first write, so a refusal leaves both the
// options and WallClock untouched.
bool RecordedRun::ApplyHeader(const InputRecording::Header& header, LaunchOptions& options,
                              std::string& error) {
    auto contradicts = [&](const std::string& flag, const std::string& given, const std::string& recorded) {
        error = flag + " " + given + " contradicts the recording, which was made with " + recorded;
        return false;
    };
    if (options.seedGiven && options.seed != header.seed)
        return contradicts("--seed", std::to_string(options.seed), "seed " + std::to_string(header.seed));
    if (options.modeGiven && options.mode != header.mode)
        return contradicts("--mode", options.mode, "mode " + header.mode);
    // Language has no "given" flag; an empty string means the flag was not used.
    if (!options.language.empty() && options.language != header.language)
        return contradicts("--language", options.language,
                           header.language.empty() ? "the player's language" : header.language);
    auto start = WallClock::Parse(header.clock);
    if (!start) {
        error = "the recording's clock '" + header.clock.substr(0, 40) + "' is not a date and time";
        return false;
    }
    WallClock::SetStart(*start);
    options.seed = header.seed;
    options.seedGiven = true;
    options.mode = header.mode;
    options.language = header.language;
    // Either side can ask for headless: a headless recording forces it, and a windowed one can
    // still be replayed without a window.
    options.headless = options.headless || header.headless;
    options.report = true;
    return true;
}

std::string RecordedRun::WithoutWallTime(const std::string& report) {
    // With exceptions off, bad JSON yields a value that is not an object, and the report comes
    // back unchanged. The ordered type keeps the keys in their order, so two dumps can be compared
    // as text.
    auto json = nlohmann::ordered_json::parse(report, nullptr, false);
    if (!json.is_object()) return report;
    json.erase("wallSeconds");
    return json.dump();
}
