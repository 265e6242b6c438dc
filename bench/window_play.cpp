// The game in a window, played by the bot for a while: the frame rate, the share of frames that came later
// than 16.7 ms after the one before, the resident memory after 60 s and at the end, and the time from the
// process's start to the first frame on screen. Needs a display: run it under Xvfb, for example
//
//   xvfb-run -s "-screen 0 1280x1024x24" build/release/window_play
//
// The renderer is SDL's software one unless SDL_RENDER_DRIVER says otherwise. The time to the first frame
// only means something for the first run in the process: run one benchmark per process (the default
// filter runs the 180 s one).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PresentLog.h"

using Ombrix::Engine::PresentLog;
using Clock = std::chrono::steady_clock;

namespace {

// Seconds from the process's start (its start time is kept in clock ticks since boot) to `at`.
double SinceProcessStart(Clock::time_point at) {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0.0;
    // Field 22 is the start time; fields from 3 on follow the name's closing bracket.
    const char* p = stat.c_str() + close + 2;
    unsigned long long start = 0;
    for (int field = 3; field <= 22 && *p; ++field) {
        if (field == 22) start = std::strtoull(p, nullptr, 10);
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    double nowSinceBoot = double(boot.tv_sec) + double(boot.tv_nsec) * 1e-9;
    double startSinceBoot = double(start) / double(sysconf(_SC_CLK_TCK));
    double ago = std::chrono::duration<double>(Clock::now() - at).count();
    return nowSinceBoot - ago - startSinceBoot;
}

double ResidentMegabytes() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void WindowedPlay(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    setenv("SDL_RENDER_DRIVER", "software", 0);
    Ombrix::Engine::Log::SetQuietInfo(true);
    const double seconds = double(state.range(0));
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "orchard-window-play";
    for (auto _ : state) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
        LaunchOptions options;
        options.headless = false;
        options.autoplay = true;
        options.seed = 7;
        options.seedGiven = true;
        options.seconds = seconds;
        options.contentDir = ORCHARD_CONTENT_DIR;
        options.dataDir = folder.string();

        // Resident memory once a second, on the side.
        std::atomic<bool> done{false};
        std::vector<double> resident;
        std::thread sampler([&] {
            while (!done) {
                resident.push_back(ResidentMegabytes());
                for (int i = 0; i < 10 && !done; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        PresentLog::SetEnabled(true);
        Application app(options);
        int status = app.Run();
        done = true;
        sampler.join();
        std::filesystem::remove_all(folder, ec);
        if (status != 0) {
            state.SkipWithError("the run failed");
            return;
        }

        const auto& frames = PresentLog::Frames();
        if (frames.size() < 2) {
            state.SkipWithError("no frames were shown");
            return;
        }
        auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        // Every frame's times, for a closer look: ORCHARD_PRESENT_CSV=file.
        if (const char* csv = std::getenv("ORCHARD_PRESENT_CSV")) {
            std::ofstream out(csv);
            out << "due_ms,asked_ms,woke_ms,shown_ms\n";
            for (const auto& f : frames) {
                auto since = [&](Clock::time_point t) { return ms(t - frames.front().shown); };
                out << since(f.due) << ',' << since(f.asked) << ',' << since(f.woke) << ',' << since(f.shown)
                    << '\n';
            }
        }
        auto percentile = [](std::vector<double> v, double p) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[size_t(double(v.size() - 1) * p)];
        };
        // An interval runs from one frame on screen to the next. A late one is put down to the frame's work
        // when that ran past the slot, else to a late wake-up from the wait, else to the present itself.
        std::vector<double> intervals, presents, works, wakes;
        int lateWork = 0, lateWake = 0, latePresent = 0;
        for (size_t i = 1; i < frames.size(); ++i) {
            const auto& f = frames[i];
            double interval = ms(f.shown - frames[i - 1].shown);
            intervals.push_back(interval);
            presents.push_back(ms(f.shown - f.woke));
            works.push_back(ms(f.asked - frames[i - 1].shown));
            bool waited = f.asked < f.due;
            if (waited) wakes.push_back(ms(f.woke - f.due));
            if (interval <= 16.7) continue;
            if (!waited)
                ++lateWork;
            else if (ms(f.woke - f.due) > 0.3)
                ++lateWake;
            else
                ++latePresent;
        }
        double span = std::chrono::duration<double>(frames.back().shown - frames.front().shown).count();
        auto share = [&](double count) { return 100.0 * count / double(intervals.size()); };
        auto over = [&](double limit) {
            return share(double(
                std::count_if(intervals.begin(), intervals.end(), [limit](double v) { return v > limit; })));
        };
        state.counters["fps"] = double(intervals.size()) / span;
        state.counters["over_16_7ms_pct"] = over(16.7);
        state.counters["over_20ms_pct"] = over(20.0);
        state.counters["p99_interval_ms"] = percentile(intervals, 0.99);
        state.counters["late_work_pct"] = share(lateWork);
        state.counters["late_wake_pct"] = share(lateWake);
        state.counters["late_present_pct"] = share(latePresent);
        state.counters["work_p50_ms"] = percentile(works, 0.5);
        state.counters["work_p99_ms"] = percentile(works, 0.99);
        state.counters["wake_late_p99_ms"] = percentile(wakes, 0.99);
        state.counters["present_p50_ms"] = percentile(presents, 0.5);
        state.counters["present_p99_ms"] = percentile(presents, 0.99);
        state.counters["first_frame_ms"] = SinceProcessStart(frames.front().shown) * 1000.0;
        auto at = [&](size_t second) {
            return resident.empty() ? 0.0 : resident[std::min(second, resident.size() - 1)];
        };
        state.counters["rss_60s_MB"] = at(60);
        state.counters["rss_120s_MB"] = at(120);
        state.counters["rss_end_MB"] = resident.empty() ? 0.0 : resident.back();
        state.counters["rss_peak_MB"] =
            resident.empty() ? 0.0 : *std::max_element(resident.begin(), resident.end());
    }
}
BENCHMARK(WindowedPlay)
    ->Name("BM_WindowedPlay")
    ->Arg(180)
    ->Arg(60)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // One run per process unless a filter says otherwise: the first frame is timed from the process start.
    std::vector<char*> args(argv, argv + argc);
    bool filtered = false;
    for (char* a : args) filtered = filtered || std::string(a).rfind("--benchmark_filter", 0) == 0;
    static char defaultFilter[] = "--benchmark_filter=BM_WindowedPlay/180";
    if (!filtered) args.push_back(defaultFilter);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
