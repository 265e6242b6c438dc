/*
 * Turns the command line into a run of simulated games and reports on it. Main has Parse fill a
 * Request, then takes one path: Merge sums up saved game lines without playing, Compare plays the
 * same seeds under two tuning documents, and otherwise a single run is played and summed up. The
 * playing paths hand Request::setup to SimRunner::Run and pass the resulting GameLines to
 * SimSummary. A tuning document must be in the setup before Run is called. Results go to stdout,
 * errors and warnings to stderr.
 */
#include "app/simulate/SimulateCommand.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "app/simulate/SimHtml.h"
#include "app/simulate/SimRunner.h"
#include "app/simulate/SimSummary.h"

namespace {

struct Request {
    // 0 means --games was not given; Parse replaces it with the size of the seed range.
    int games = 0;
    // The range is inclusive at both ends. The starting pair 1, 0 is no usable range; Parse sets
    // lastSeed whenever --seeds is absent.
    uint64_t firstSeed = 1, lastSeed = 0;
    bool seedsGiven = false;
    SimRunner::Setup setup;
    std::string tuningPath;
    std::string outPath;
    // Either empty or exactly two paths; Main picks the Compare path by its not being empty.
    std::vector<std::string> compare;
    std::vector<std::string> merge;
};

// Accepts text only when all of it is one unsigned decimal number. Empty text, a sign, a space or
// a value beyond 64 bits gives an error, and "12x" fails because reading stops before the x. In
// that last case value has already been set to 12, so use it only after a true result.
bool ReadNumber(const std::string& text, uint64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Reads the flags from left to right, a repeated flag replacing its earlier value. Rules that join
// several flags are checked after the loop, so --games and --seeds may come in either order. On
// failure the result is empty and why holds the message for the user.
std::optional<Request> Parse(const std::vector<std::string>& args, std::string& why) {
    Request r;
    bool modeGiven = false;
    // hardware_concurrency may return 0 when the count is unknown, and at least one worker is
    // needed.
    r.setup.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument as the flag's value and moves i onto it, so the loop's ++i then
        // steps past it. The value is not inspected: in "--out --games" the path is "--games".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                why = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        uint64_t n = 0;
        if (flag == "--games") {
            if (!value(v)) return std::nullopt;
            // The upper limit also keeps the conversion to int below in range.
            if (!ReadNumber(v, n) || n == 0 || n > 10'000'000) {
                why = "--games takes a whole number from 1 to 10000000";
                return std::nullopt;
            }
            r.games = int(n);
        } else if (flag == "--seeds") {
            if (!value(v)) return std::nullopt;
            size_t dots = v.find("..");
            uint64_t a = 0, b = 0;
            // For "5..9" dots is 1, so the parts are "5" and "9". b < a is tested before b - a,
            // since the unsigned difference would wrap otherwise. A difference of 9999999 is the
            // largest accepted, which makes 10000000 seeds.
            if (dots == std::string::npos || !ReadNumber(v.substr(0, dots), a) ||
                !ReadNumber(v.substr(dots + 2), b) || b < a || b - a >= 10'000'000) {
                why = "--seeds takes a range A..B of whole numbers, A <= B, at most 10000000 seeds";
                return std::nullopt;
            }
            r.firstSeed = a;
            r.lastSeed = b;
            r.seedsGiven = true;
        } else if (flag == "--mode") {
            if (!value(r.setup.mode)) return std::nullopt;
            // Remembers that the mode was asked for, so that --levels can override a default mode
            // but refuse an explicit "endless".
            modeGiven = true;
            if (r.setup.mode != "endless" && r.setup.mode != "level") {
                why = "--mode is endless or level";
                return std::nullopt;
            }
        } else if (flag == "--bot") {
            if (!value(r.setup.bot)) return std::nullopt;
            if (r.setup.bot != "greedy" && r.setup.bot != "random" && r.setup.bot != "careful") {
                why = "--bot is greedy, random or careful";
                return std::nullopt;
            }
        } else if (flag == "--levels") {
            if (!value(v)) return std::nullopt;
            size_t dots = v.find("..");
            uint64_t a = 0, b = 0;
            // One level N, or a range A..B.
            bool read = dots == std::string::npos
                            ? ReadNumber(v, a)
                            : ReadNumber(v.substr(0, dots), a) && ReadNumber(v.substr(dots + 2), b);
            // A single level N is the range N..N.
            if (dots == std::string::npos) b = a;
            if (!read || a == 0 || b < a || b > 100000) {
                why = "--levels takes a level N or a range A..B of levels, 1 <= A <= B";
                return std::nullopt;
            }
            r.setup.firstLevel = int(a);
            r.setup.lastLevel = int(b);
        } else if (flag == "--tuning") {
            if (!value(r.tuningPath)) return std::nullopt;
        } else if (flag == "--jobs") {
            if (!value(v)) return std::nullopt;
            if (!ReadNumber(v, n) || n == 0 || n > 1024) {
                why = "--jobs takes a whole number from 1 to 1024";
                return std::nullopt;
            }
            r.setup.jobs = int(n);
        } else if (flag == "--max-seconds") {
            if (!value(v)) return std::nullopt;
            if (!ReadNumber(v, n) || n == 0 || n > 7 * 24 * 3600) {
                why = "--max-seconds takes a whole number of seconds from 1 to a week";
                return std::nullopt;
            }
            r.setup.secondsCap = double(n);
        } else if (flag == "--out") {
            if (!value(r.outPath)) return std::nullopt;
        } else if (flag == "--compare") {
            // Both paths must exist, so the last index needed is i + 2.
            if (i + 2 >= args.size()) {
                why = "--compare takes two tuning documents";
                return std::nullopt;
            }
            r.compare = {args[i + 1], args[i + 2]};
            i += 2;
        } else if (flag == "--merge") {
            // Everything after --merge is a file name, even text that looks like a flag, so other
            // options must come before it.
            r.merge.assign(args.begin() + long(i) + 1, args.end());
            if (r.merge.empty()) {
                why = "--merge takes the game-line files of the shards";
                return std::nullopt;
            }
            break;
        } else {
            why = "unknown option '" + flag + "' (see orchard-tumble simulate --help)";
            return std::nullopt;
        }
    }
    // An accepted --levels leaves firstLevel at 1 or more, which is the sign used here that it was
    // given.
    if (r.setup.firstLevel > 0) {
        if (modeGiven && r.setup.mode != "level") {
            why = "--levels needs --mode level";
            return std::nullopt;
        }
        r.setup.mode = "level";
    }
    // Without --seeds the range follows from --games: 20 games give seeds 1..20, and neither flag
    // gives the single seed 1.
    if (!r.seedsGiven) r.lastSeed = r.firstSeed + uint64_t(std::max(r.games, 1)) - 1;
    const uint64_t range = r.lastSeed - r.firstSeed + 1;
    // Seeds 5..9 without --games mean 9 - 5 + 1 = 5 games. The limits on both flags keep the range
    // within an int.
    if (r.games == 0) r.games = int(range);
    // Fewer games than seeds is allowed and plays the first ones: --seeds 1..100 --games 10 plays
    // seeds 1 to 10. More is refused, as each game needs its own seed.
    if (uint64_t(r.games) > range) {
        why = "--games asks for more games than --seeds has seeds";
        return std::nullopt;
    }
    for (uint64_t s = r.firstSeed; s < r.firstSeed + uint64_t(r.games); ++s) r.setup.seeds.push_back(s);
    // Progress is asked for only when stderr is a terminal, which keeps it out of redirected logs.
    r.setup.progress = isatty(STDERR_FILENO);
    return r;
}

// Writes the game lines of each run in turn, each line marked with its run's tuning when it has a name.
bool WriteLines(const std::string& path,
                const std::vector<std::pair<const std::vector<GameLine>*, std::string>>& runs) {
    // A failure to create the folder is not reported here; opening the file then fails and the
    // check at the end reports it. A bare file name has no parent and needs no folder.
    std::error_code error;
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& [games, tuning] : runs)
        for (const GameLine& g : *games) {
            auto json = g.ToJson();
            // An unnamed run gets no tuning key, so lines of a plain run stay as ToJson made them.
            if (!tuning.empty()) json["tuning"] = tuning;
            out << json.dump() << '\n';
        }
    // Flushing first makes a failed write of buffered data, such as on a full disk, show in the
    // stream's state before it is tested.
    out.flush();
    if (!out) std::fprintf(stderr, "simulate: cannot write '%s'\n", path.c_str());
    return bool(out);
}

// Does not create folders. Compare calls it after WriteLines, which has made the folder that both
// files share.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) std::fprintf(stderr, "simulate: cannot write '%s'\n", path.c_str());
    return bool(out);
}

// Counts the games that ended as "failed" and warns on stderr if there are some; callers turn a
// count above zero into exit status 1.
int Failed(const std::vector<GameLine>& games) {
    int n = 0;
    for (const GameLine& g : games) n += g.reason == "failed";
    if (n)
        std::fprintf(stderr,
                     "simulate: %d game(s) could not be played (see their lines: reason \"failed\")\n", n);
    return n;
}

// Joins the files in the order given and keeps the first game seen for each seed, so overlapping
// shards do not count a game twice. A repeated seed is only a warning, while an unreadable file or
// a bad line ends the merge with 1 and no summary.
int Merge(const std::vector<std::string>& files) {
    std::vector<GameLine> games;
    std::set<uint64_t> seen;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "simulate: cannot read '%s'\n", file.c_str());
            return 1;
        }
        std::string text, why;
        // The number advances in the loop header, so blank lines count too and messages give the
        // true line of the file.
        for (int number = 1; std::getline(in, text); ++number) {
            if (text.empty()) continue;
            auto line = GameLine::Parse(text, why);
            if (!line) {
                std::fprintf(stderr, "simulate: %s:%d: %s\n", file.c_str(), number, why.c_str());
                return 1;
            }
            if (!seen.insert(line->seed).second) {
                std::fprintf(stderr, "simulate: %s:%d: seed %llu is already in an earlier shard; left out\n",
                             file.c_str(), number, (unsigned long long)line->seed);
                continue;
            }
            games.push_back(*line);
        }
    }
    std::fputs(SimSummary::Of(games).ToText().c_str(), stdout);
    return 0;
}

// Takes the request by mutable reference because each round puts its own document into the shared
// setup. The seeds, bot, mode and limits stay the same, so the tuning is the only setting that
// differs between the runs.
int Compare(Request& r) {
    SimHtml::Run runs[2];
    for (int k = 0; k < 2; ++k) {
        std::string why;
        auto document = SimRunner::ReadTuning(r.compare[size_t(k)], why);
        if (!document) {
            std::fprintf(stderr, "simulate: %s\n", why.c_str());
            return 2;
        }
        r.setup.tuningDocument = *document;
        runs[k].name = std::filesystem::path(r.compare[size_t(k)]).filename().string();
        runs[k].games = SimRunner::Run(r.setup);
        runs[k].summary = SimSummary::Of(runs[k].games);
    }
    std::string comparison =
        SimSummary::Compare(runs[0].summary, runs[1].summary, runs[0].name, runs[1].name);
    std::fputs(comparison.c_str(), stdout);
    std::string out = r.outPath.empty() ? "compare.jsonl" : r.outPath;
    // The report sits beside the game lines with only the extension changed: out/a.jsonl gives
    // out/a.html.
    std::string html = std::filesystem::path(out).replace_extension(".html").string();
    // The report is not attempted when writing the game lines fails.
    if (!WriteLines(out, {{&runs[0].games, runs[0].name}, {&runs[1].games, runs[1].name}}) ||
        !WriteText(html, SimHtml::Page(runs[0], runs[1], comparison)))
        return 1;
    std::fprintf(stdout, "games: %s\nreport: %s\n", out.c_str(), html.c_str());
    // The counts are added rather than joined with ||, so Failed runs for both and each run can
    // print its warning.
    return Failed(runs[0].games) + Failed(runs[1].games) ? 1 : 0;
}

}  // namespace

// The raw string is printed exactly as it stands, spacing included. The defaults and limits it
// names are set in Parse and must be kept in step with it.
std::string SimulateCommand::Usage() {
    return R"(orchard-tumble simulate [options]
  plays games headless with the bot, one worker process per game, and sums them up
  --games N             games to play (default: one per seed of --seeds, else 1)
  --seeds A..B          seeds of the games, one game per seed (default 1..N)
  --mode MODE           endless or level
  --bot KIND            how the bot plays: greedy (the default), random or careful
  --levels A..B         level mode: each game starts at one of these levels (by seed: A + (seed-1) mod
                        the count), so the win rate per level covers them all; a level past the last plays
                        the last; default: every game starts at level 1
  --tuning FILE         a tuning document (the served shape) every game starts with
  --jobs J              worker processes at once (default: the cores)
  --max-seconds S       simulated seconds after which a game still going is ended (default 3600)
  --out FILE            one JSON line per game, in seed order
  --compare A.json B.json
                        the same seeds under two tuning documents, side by side, and an HTML report
                        with charts beside the game lines (--out, default compare.jsonl)
  --merge FILES...      the summary of shards' game-line files, as one run
)";
}

// Help is recognised only as the first argument. Merge takes precedence over Compare, and both
// return before --tuning is read.
int SimulateCommand::Main(const std::vector<std::string>& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    std::string why;
    auto request = Parse(args, why);
    if (!request) {
        std::fprintf(stderr, "orchard-tumble simulate: %s\n", why.c_str());
        return 2;
    }
    if (!request->merge.empty()) return Merge(request->merge);
    if (!request->compare.empty()) return Compare(*request);
    if (!request->tuningPath.empty()) {
        auto document = SimRunner::ReadTuning(request->tuningPath, why);
        if (!document) {
            std::fprintf(stderr, "orchard-tumble simulate: %s\n", why.c_str());
            return 2;
        }
        request->setup.tuningDocument = *document;
    }
    std::vector<GameLine> games = SimRunner::Run(request->setup);
    // Lines are saved before the summary is printed, so a failed write returns 1 with no summary.
    if (!request->outPath.empty() && !WriteLines(request->outPath, {{&games, ""}})) return 1;
    std::fputs(SimSummary::Of(games).ToText().c_str(), stdout);
    return Failed(games) ? 1 : 0;
}
