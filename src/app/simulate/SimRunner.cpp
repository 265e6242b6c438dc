/*
 * Plays each seed in a child process of this program and gathers the reports. Run starts threads
 * that take seeds from a shared counter; each calls PlayOne, which prepares a scratch folder,
 * starts the child through RunChild, removes the folder and turns the JSON printed by the child
 * into a GameLine. A game that cannot be run comes back as a "failed" line, so one bad game does
 * not stop the rest. ReadTuning prepares the document that PlayOne places in the folder before the
 * child starts.
 */
#include "app/simulate/SimRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "app/ScratchFolder.h"

extern char** environ;

namespace {

std::string SelfPath() {
    std::error_code error;
    // The link names the running binary, so the children are the same build as the parent,
    // whatever the working directory.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("orchard-tumble") : path.string();
}

std::string NewFolder() {
    return ScratchFolder::Make("orchard-sim");
}

// Runs `args` without a shell; its standard output, and whether it exited with status 0.
bool RunChild(const std::vector<std::string>& args, std::string& out) {
    int pipeFds[2];
    // Kept from the other workers' children, so that each read ends when its own child does.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on standard output does not inherit close-on-exec, so it stays open in the
    // child while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // posix_spawn takes non-const pointers. They point into `args`, which must outlive the call,
    // and the list must end in null.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before reading: while it is open, the read below would not
    // see the end of the output.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, size_t(n));
    // The output is read to its end before waiting; a child blocked on a full pipe would otherwise
    // never exit.
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DrawProgress(int done, int total) {
    const int width = 30;
    // For example, 7 of 20 fills 10 of the 30 cells; a total of zero shows a full bar.
    int filled = total ? done * width / total : width;
    std::fprintf(stderr, "\rsimulate [%s%s] %d/%d", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(width - filled), '.').c_str(), done, total);
    std::fflush(stderr);
}

}  // namespace

std::optional<std::string> SimRunner::ReadTuning(const std::string& path, std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        why = "'" + path + "' is not a file";
        return std::nullopt;
    }
    // If the size cannot be read, file_size returns the largest value, so the file is refused here
    // too.
    if (std::filesystem::file_size(path, error) > (8u << 20)) {
        why = "'" + path + "' is larger than a tuning document can be (8 MiB)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        why = "'" + path + "' is not a JSON object of tuning records";
        return std::nullopt;
    }
    // Served records are JSON texts; a record written as an object is taken as its text.
    nlohmann::json values = nlohmann::json::object();
    for (auto& [key, value] : json.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    // A record {"x":1} becomes the string "{\"x\":1}", while one that is already a string is kept
    // as it is.
    return values.dump();
}

GameLine SimRunner::PlayOne(const Setup& setup, uint64_t seed) {
    // Prepared first, so that each early return still names the seed, bot and level.
    GameLine failed;
    failed.seed = seed;
    failed.reason = "failed";
    failed.bot = setup.bot;
    failed.level = LevelOf(setup, seed);
    std::string folder = NewFolder();
    if (folder.empty()) return failed;
    if (!setup.tuningDocument.empty()) {
        // Kept values as a past fetch leaves them: the game starts offline with this tuning.
        std::ofstream cache(folder + "/RemoteConfig.json", std::ios::binary);
        // The document is inserted as raw JSON, so it must be a valid JSON text, as ReadTuning
        // returns. The stream closes with this block, so the file is written out before the child
        // starts.
        cache << "{\"fetchTime\":0,\"values\":" << setup.tuningDocument << "}";
    }
    char cap[32];
    std::snprintf(cap, sizeof cap, "%.0f", setup.secondsCap);
    std::vector<std::string> args = {SelfPath(),   "--headless", "--autoplay",         "--games",
                                     "1",          "--seed",     std::to_string(seed), "--report",
                                     "--data-dir", folder,       "--seconds",          cap,
                                     "--mode",     setup.mode,   "--no-sync"};
    // The default play is left unsaid, so the child runs exactly as a plain bot run.
    if (setup.bot != "greedy") args.insert(args.end(), {"--bot", setup.bot});
    const int level = LevelOf(setup, seed);
    if (level > 0) args.insert(args.end(), {"--level", std::to_string(level)});
    std::string out;
    bool ok = RunChild(args, out);
    std::error_code error;
    // Removed before the result is judged, so failed games leave no folder behind either.
    std::filesystem::remove_all(folder, error);
    auto report = nlohmann::json::parse(out, nullptr, false);
    if (!ok || !report.is_object()) return failed;
    GameLine line = GameLine::FromReport(seed, report, setup.mode == "level", level);
    line.bot = setup.bot;
    return line;
}

int SimRunner::LevelOf(const Setup& setup, uint64_t seed) {
    if (setup.mode != "level" || setup.firstLevel <= 0 || setup.lastLevel < setup.firstLevel) return 0;
    // By seed alone, so that shards of a seed range play the levels the whole run would.
    const uint64_t count = uint64_t(setup.lastLevel - setup.firstLevel) + 1;
    // Levels 3 to 5 make a count of 3: seed 1 starts at 3, seed 3 at 5 and seed 4 at 3 again.
    // Adding count - 1 shifts by one without going below zero at seed 0.
    return setup.firstLevel + int((seed + count - 1) % count);
}

std::vector<GameLine> SimRunner::Run(const Setup& setup) {
    std::vector<GameLine> games(setup.seeds.size());
    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    // There are no more workers than seeds, but at least one; with no seeds that one finds nothing
    // to take and ends.
    const int jobs = std::max(1, std::min<int>(setup.jobs, int(setup.seeds.size())));
    for (int w = 0; w < jobs; ++w)
        workers.emplace_back([&] {
            // fetch_add hands each index to one worker, and each writes only its own slot of the
            // presized vector, so results need no lock and keep the order of the seeds.
            for (size_t i; (i = next.fetch_add(1)) < setup.seeds.size();) {
                games[i] = PlayOne(setup, setup.seeds[i]);
                done.fetch_add(1);
            }
        });
    const int total = int(setup.seeds.size());
    if (setup.progress) {
        // Failed games count as done too, so this loop still reaches the total.
        while (done.load() < total) {
            DrawProgress(done.load(), total);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        DrawProgress(total, total);
        std::fputc('\n', stderr);
    }
    // The workers use this function's locals by reference, so they must end before it returns.
    for (auto& w : workers) w.join();
    return games;
}
