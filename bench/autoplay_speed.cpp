// How fast the game plays itself headless, in simulated seconds per wall second: the bot's run of
// `orchard-tumble --headless --autoplay --seed 7 --drops 300`, as a whole process of the binary (exec to
// exit) and in this process. And the cost of drawing one frame of a full board (120 resting fruits) with the
// off-screen renderer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchBoard.h"
#include "app/Application.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

using namespace Ombrix::Engine;

namespace {

// The run in this process as the binary makes it: a fresh temporary data folder on disk. With `inMemory` the
// data folder is in /dev/shm instead, where the player data's synced writes do not wait for a disk.
void Autoplay(benchmark::State& state, bool inMemory) {
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 7;
    options.seedGiven = true;
    options.drops = int(state.range(0));
    options.contentDir = ORCHARD_CONTENT_DIR;
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        std::filesystem::path folder;
        if (inMemory) {
            std::string pattern = "/dev/shm/orchard-bench-XXXXXX";
            if (!mkdtemp(pattern.data())) {
                state.SkipWithError("no folder in /dev/shm");
                break;
            }
            folder = pattern;
            options.dataDir = folder.string();
        }
        auto start = std::chrono::steady_clock::now();
        Application app(options);
        if (app.Run() != 0) state.SkipWithError("the run failed");
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += double(Time::unscaledTime);  // the engine's clock stays as the run left it
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    state.counters["sim_s"] = simulated / double(state.iterations());
    state.counters["sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
}

void BM_Autoplay(benchmark::State& state) {
    Autoplay(state, false);
}
void BM_AutoplayDataInMemory(benchmark::State& state) {
    Autoplay(state, true);
}
BENCHMARK(BM_Autoplay)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayDataInMemory)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

// The binary's report of `args`, run as its own process (stderr dropped); not an object when it failed.
nlohmann::json RunBinary(std::vector<std::string> args) {
    args.insert(args.begin(), ORCHARD_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return nlohmann::json::parse(text, nullptr, false);
}

// The whole process, as the row of the speed table counts it: start-up, play, the quit save and exit. With
// `inMemory` the data folder is in /dev/shm.
void AutoplayProcess(benchmark::State& state, bool inMemory) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        std::vector<std::string> args = {"--headless", "--autoplay", "--seed",
                                         "7",          "--drops",    std::to_string(state.range(0)),
                                         "--report",   "--content",  ORCHARD_CONTENT_DIR};
        std::string pattern = "/dev/shm/orchard-bench-XXXXXX";
        if (inMemory) {
            if (!mkdtemp(pattern.data())) {
                state.SkipWithError("no folder in /dev/shm");
                break;
            }
            args.insert(args.end(), {"--data-dir", pattern});
        }
        auto start = std::chrono::steady_clock::now();
        nlohmann::json report = RunBinary(args);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (inMemory) {
            std::error_code ec;
            std::filesystem::remove_all(pattern, ec);
        }
        if (!report.is_object() || !report.contains("simSeconds")) {
            state.SkipWithError("the run failed");
            break;
        }
        simulated += report["simSeconds"].get<double>();
    }
    state.counters["sim_s"] = simulated / double(state.iterations());
    state.counters["sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
}

void BM_AutoplayProcess(benchmark::State& state) {
    AutoplayProcess(state, false);
}
void BM_AutoplayProcessDataInMemory(benchmark::State& state) {
    AutoplayProcess(state, true);
}
BENCHMARK(BM_AutoplayProcess)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayProcessDataInMemory)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame drawn into the off-screen surface: the board, the cloud and mascot, the fruits' renderers.
void BM_DrawFullBoard(benchmark::State& state) {
    BenchBoard::Board board;
    BenchBoard::StartGame(board, true);
    BenchBoard::Fill(board, int(state.range(0)), false);
    RenderSystem& render = RenderSystem::Get();
    for (auto _ : state) render.DrawFrame();
    state.counters["fruits"] = BenchBoard::ActiveFruits(board);
    state.counters["renderers"] = render.lastFrame().renderers;
    state.counters["draw_calls"] = render.lastFrame().drawCalls;
    BenchBoard::StopGame(board);
}
BENCHMARK(BM_DrawFullBoard)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
