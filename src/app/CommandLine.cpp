/*
 * Turns the argument list into LaunchOptions through one table of flags. Parse looks up each name,
 * fetches its value and lets the entry's own function check and store it, while Usage prints the
 * same table, so a new entry is parsed and documented together. The first problem ends parsing
 * with a message. Rules that tie several flags together are tested after the last argument, so the
 * order of flags on the line does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/platform/RemoteConfig.h"

namespace {

// The whole text must be digits. For "12a" from_chars stops at the a, so end falls short and the
// result is false, though out already holds 12; a number too big for 64 bits fails through ec.
// Callers must not use out after false.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan" as doubles, so finiteness is tested along with the
    // range. Exponents are allowed: "1e3" is 1000 seconds.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
           out >= LaunchOptions::kMinSeconds && out <= LaunchOptions::kMaxSeconds;
}

// "WxH", each side 64 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "700x500" gives 700 and 500. "700x" fails on its empty second
    // half, and "7x5x3" fails because "5x3" is not a whole number.
    auto x = text.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !ParseUnsigned(text.substr(0, x), w) ||
        !ParseUnsigned(text.substr(x + 1), h))
        return false;
    // The range is tested on the 64-bit values, so the casts to int below cannot overflow, and
    // width and height stay untouched on failure.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = int(w);
    height = int(h);
    return true;
}

// One entry of the flag table. apply stores the value and returns false to refuse it; a flag that
// takes no value is given an empty text, and its function returns the true it has just stored.
struct Flag {
    bool takesValue;
    std::string valueName;
    std::string help;
    std::function<bool(LaunchOptions&, const std::string&)> apply;
};

// Built on first use and not changed afterwards, so the pointers FindFlag returns stay good. A
// vector keeps the entries in the order the help lists them.
const std::vector<std::pair<std::string, Flag>>& Flags() {
    static const std::vector<std::pair<std::string, Flag>> flags = {
        {"--headless",
         {false, "", "no window and no audio device; every frame advances 1/60 s",
          [](LaunchOptions& o, const std::string&) { return o.headless = true; }}},
        {"--seed",
         {true, "N", "seed of the random source (a whole number)",
          [](LaunchOptions& o, const std::string& v) { return o.seedGiven = ParseUnsigned(v, o.seed); }}},
        {"--seconds",
         {true, "N", "simulated seconds to run, then exit (0.001 to 604800, one week)",
          [](LaunchOptions& o, const std::string& v) { return ParseSeconds(v, o.seconds); }}},
        {"--screenshot",
         {true, "FILE", "write a PNG of the last frame at exit",
          [](LaunchOptions& o, const std::string& v) { return !(o.screenshotPath = v).empty(); }}},
        {"--content",
         {true, "DIR", "content folder (default: content beside the binary)",
          [](LaunchOptions& o, const std::string& v) { return !(o.contentDir = v).empty(); }}},
        {"--demo",
         {true, "NAME", "run an engine demo instead of the game (physics)",
          [](LaunchOptions& o, const std::string& v) {
              // The name is stored before it is judged. That does no harm, since Parse drops all
              // the options when apply returns false.
              o.demo = v;
              return v == "physics";
          }}},
        {"--autoplay",
         {false, "", "a bot plays the game",
          [](LaunchOptions& o, const std::string&) { return o.autoplay = true; }}},
        {"--bot",
         {true, "KIND", "the bot's play with --autoplay: greedy (the default), random or careful",
          [](LaunchOptions& o, const std::string& v) {
              o.bot = v;
              // Tells a typed "greedy" from the default one, so that Parse can insist on
              // --autoplay only when --bot was given.
              o.botGiven = true;
              return v == "greedy" || v == "random" || v == "careful";
          }}},
        {"--drops",
         {true, "N", "stop after N drops",
          [](LaunchOptions& o, const std::string& v) {
              uint64_t n = 0;
              // Zero is refused because a drops value of 0 stands for no limit, and the upper
              // bound keeps the cast to int in range.
              if (!ParseUnsigned(v, n) || n == 0 || n > 1000000) return false;
              o.drops = int(n);
              return true;
          }}},
        {"--games",
         {true, "N", "stop after N games (lost, or won levels)",
          [](LaunchOptions& o, const std::string& v) {
              uint64_t n = 0;
              if (!ParseUnsigned(v, n) || n == 0 || n > 100000) return false;
              o.games = int(n);
              return true;
          }}},
        {"--mode",
         {true, "MODE", "game mode: endless or level",
          [](LaunchOptions& o, const std::string& v) {
              o.mode = v;
              o.modeGiven = true;
              return v == "endless" || v == "level";
          }}},
        {"--level",
         {true, "N", "start level mode at level N (1 to the number of levels)",
          [](LaunchOptions& o, const std::string& v) {
              uint64_t n = 0;
              // Zero is refused since it stands for the saved level. The upper bound is only a
              // coarse limit; the true number of levels is not tested here.
              if (!ParseUnsigned(v, n) || n == 0 || n > 100000) return false;
              o.level = int(n);
              return true;
          }}},
        {"--skin",
         {true, "N", "own and wear skin N (0 to 5) from the start",
          [](LaunchOptions& o, const std::string& v) {
              uint64_t n = 0;
              // Unlike the counts above, 0 is a real choice here, which is why the option's unset
              // value is -1.
              if (!ParseUnsigned(v, n) || n > 5) return false;
              o.skin = int(n);
              return true;
          }}},
        {"--shots",
         {true, "DIR", "write a PNG of each screen once it has come in, and one at exit",
          [](LaunchOptions& o, const std::string& v) { return !(o.shotsDir = v).empty(); }}},
        {"--language",
         {true, "NAME",
          "play in this language (English, Spanish, French, German, Portuguese, Russian, Italian)",
          [](LaunchOptions& o, const std::string& v) { return !(o.language = v).empty(); }}},
        {"--report",
         {false, "", "print one JSON object with the run's figures at exit",
          [](LaunchOptions& o, const std::string&) { return o.report = true; }}},
        {"--record",
         {true, "FILE", "record the run: how it began, the pointer events, its end",
          [](LaunchOptions& o, const std::string& v) { return !(o.recordPath = v).empty(); }}},
        {"--input",
         {true, "FILE", "apply the pointer events of FILE (\"<frame> <down|move|up> <x> <y>\" per line)",
          [](LaunchOptions& o, const std::string& v) { return !(o.inputPath = v).empty(); }}},
        {"--replay",
         {true, "FILE", "play a recorded run again, to its end (its report is printed)",
          [](LaunchOptions& o, const std::string& v) { return !(o.replayPath = v).empty(); }}},
        {"--data-dir",
         {true, "DIR", "player data folder (headless default: a fresh temporary folder)",
          [](LaunchOptions& o, const std::string& v) { return !(o.dataDir = v).empty(); }}},
        {"--no-sync",
         {false, "", "save player data without waiting for the disk (a throwaway --data-dir)",
          [](LaunchOptions& o, const std::string&) { return o.noSync = true; }}},
        {"--tuning-url",
         {true, "URL", "remote tuning document (http:// or https://)",
          [](LaunchOptions& o, const std::string& v) {
              o.tuningUrl = v;
              return Ombrix::Engine::RemoteConfig::IsFetchableUrl(v);
          }}},
        {"--window-size",
         {true, "WxH", "window (or headless picture) size in pixels, e.g. 700x500; the game letterboxes",
          [](LaunchOptions& o, const std::string& v) {
              return ParseSize(v, o.windowWidth, o.windowHeight);
          }}},
        {"--verbose",
         {false, "", "print every log line on stderr (default: warnings and errors only)",
          [](LaunchOptions& o, const std::string&) { return o.verbose = true; }}},
        {"--offline",
         {false, "", "the device reports no network: the no-network notice shows",
          [](LaunchOptions& o, const std::string&) { return o.offline = true; }}},
        {"--help",
         {false, "", "show this help", [](LaunchOptions& o, const std::string&) { return o.help = true; }}},
    };
    return flags;
}

// Names must match exactly, with no shortened forms; an unknown name gives null.
const Flag* FindFlag(const std::string& name) {
    for (auto& [flagName, flag] : Flags())
        if (flagName == name) return &flag;
    return nullptr;
}

}  // namespace

std::optional<LaunchOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--seed=5" into name and value at the first equals sign, so "--content=a=b" keeps
        // "a=b" as its folder. An argument that does not start with two dashes is left whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = FindFlag(name);
        if (!flag) {
            error = "unknown option '" + args[i] + "' (see --help)";
            return std::nullopt;
        }
        if (flag->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value: " + name + " " + flag->valueName;
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, and the loop then skips it. In
            // "--seed --report" the seed's value is "--report", which is refused as a bad value.
            value = args[++i];
        } else if (!flag->takesValue && inlineValue) {
            // inlineValue records the equals sign and not the text after it, so "--report=" is
            // refused too.
            error = "option " + name + " takes no value";
            return std::nullopt;
        }
        // A flag given twice is applied twice, and the later value stands.
        if (!flag->apply(options, value)) {
            error = "bad value '" + value + "' for " + name + " (" + flag->help + ")";
            return std::nullopt;
        }
    }
    if (!options.inputPath.empty() && (options.autoplay || !options.replayPath.empty())) {
        error = "--input cannot be used with --autoplay or --replay (one source of input)";
        return std::nullopt;
    }
    // The mode is endless by default, so --level 3 alone is refused, while --level 3 --mode level
    // passes in either order.
    if (options.level > 0 && options.mode != "level") {
        error = "--level needs --mode level";
        return std::nullopt;
    }
    if (options.botGiven && !options.autoplay) {
        error = "--bot needs --autoplay";
        return std::nullopt;
    }
    if (options.autoplay && !options.replayPath.empty()) {
        error = "--autoplay and --replay cannot be used together (a replay plays the recorded input)";
        return std::nullopt;
    }
    return options;
}

std::string CommandLine::Usage() {
    std::string text = "Usage: orchard-tumble [options]\n\nOptions:\n";
    for (auto& [name, flag] : Flags()) {
        std::string left = "  " + name + (flag.takesValue ? " " + flag.valueName : "");
        // Pads the left column so the help texts line up: "  --seed N" has 10 characters and gets
        // 14 spaces. An entry of 24 or more would run straight into its help text, so a longer
        // flag needs a wider column.
        if (left.size() < 24) left.resize(24, ' ');
        text += left + flag.help + "\n";
    }
    return text;
}
