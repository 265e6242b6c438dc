// Save storage: loading every key at start-up and writing one property, on this machine's disk. Writes go
// to a background writer: "us" counters are the caller's time, "durable" ones until the value is on disk.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/DataField.h"
#include "data/DateTime.h"
#include "data/SaveGameData.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"

using namespace Ombrix::SaveData;
using Clock = std::chrono::steady_clock;

namespace {

std::string MakeFolder() {
    char pattern[] = "/tmp/orchard-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    Ombrix::Engine::DataFolder::SetPath(folder);
    return folder;
}

// A player some weeks in: a board of 40 fruits, 60 levels played, timers running.
DataField PlayedRecord() {
    DataField d;
    d.coin = 12345;
    d.listScoreRank = {98000, 87000, 76000, 65000, 54000, 43000};
    for (int i = 1; i <= 60; ++i) d.dictLevelPlayInfoData.Add(i, {i, 3, 1, 2, 1, 0, 0, 1, i * 120});
    for (int i = 0; i < 40; ++i)
        d.savedFruitList.push_back({i % 11,
                                    true,
                                    {float(i % 7) * 0.83f - 2.5f, float(i / 7) * 0.91f - 4.0f},
                                    {0.0f, 0.0f, 0.38268343f, 0.9238795f}});
    d.listTimeResourceData.Add(ItemResourceType::Knife, {ItemResourceType::Knife, "03/14/2024 09:30:00",
                                                         "03/14/2024 10:00:00", false, "", ""});
    d.listSkinUnlockedID = {0, 1, 2, 3, 4, 5};
    return d;
}

// Queues every key (SaveData returns before the disk is written).
void SaveAll(DataField& d) {
    d.VisitKeys([](eData key, auto& field) { SaveGameData::SaveData(key, field); });
}

void Times(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
    state.counters["over_2ms"] =
        double(micros.end() - std::upper_bound(micros.begin(), micros.end(), 2000.0));
}

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Durable(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["durable_median_us"] = micros[micros.size() / 2];
    state.counters["durable_p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["durable_worst_us"] = micros.back();
}

// Start-up with every file present.
void BM_LoadAllKeys(benchmark::State& state) {
    std::string folder = MakeFolder();
    DataField played = PlayedRecord();
    SaveAll(played);
    SaveGameData::Flush();
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = Clock::now();
        DataField loaded;
        SaveGameData::LoadAllData(loaded);
        benchmark::DoNotOptimize(loaded.coin);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["keys"] = double(kAllData.size());
    Times(state, micros);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAllKeys)->Unit(benchmark::kMillisecond)->Iterations(200);

// First start: no files, every default written.
void BM_FirstStartWritesAllDefaults(benchmark::State& state) {
    std::string folder = MakeFolder();
    std::vector<double> micros, durable;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry);
        state.ResumeTiming();
        auto start = Clock::now();
        DataField loaded;
        SaveGameData::LoadAllData(loaded);
        micros.push_back(MicrosSince(start));
        SaveGameData::Flush();
        durable.push_back(MicrosSince(start));
    }
    Times(state, micros);
    Durable(state, durable);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FirstStartWritesAllDefaults)->Unit(benchmark::kMillisecond)->Iterations(30);

// One property change: a small value (Coin) and the largest one (a board of 40 fruits). The call's own time,
// then the time from the call until the value is on disk (the writer was idle before each call).
void BM_WriteOneProperty(benchmark::State& state) {
    std::string folder = MakeFolder();
    DataField played = PlayedRecord();
    SaveAll(played);
    SaveGameData::Flush();
    const bool board = state.range(0) == 1;
    std::vector<double> micros, durable;
    int32_t coin = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (board) {
            played.savedFruitList[0].id = (played.savedFruitList[0].id + 1) % 11;
            SaveGameData::SaveData(eData::SavedFruitList, played.savedFruitList);
        } else {
            SaveGameData::SaveData(eData::Coin, ++coin);
        }
        micros.push_back(MicrosSince(start));
        state.PauseTiming();
        SaveGameData::Flush();
        durable.push_back(MicrosSince(start));
        state.ResumeTiming();
    }
    Times(state, micros);
    Durable(state, durable);
    state.SetLabel(board ? "SavedFruitList, 40 fruits" : "Coin");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteOneProperty)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The end of a game: the keys a loss writes, one after another with no wait between them (the writer is
// still busy with the first while the others are asked for). Per call, and the whole burst until durable.
void BM_WriteGameOverBurst(benchmark::State& state) {
    std::string folder = MakeFolder();
    DataField played = PlayedRecord();
    SaveAll(played);
    SaveGameData::Flush();
    std::vector<double> micros, durable;
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        auto burst = Clock::now();
        auto timed = [&](auto write) {
            auto start = Clock::now();
            write();
            micros.push_back(MicrosSince(start));
        };
        timed([&] { SaveGameData::SaveData(eData::Score, round); });
        timed([&] { SaveGameData::SaveData(eData::LoseCount, round); });
        played.listScoreRank[5] = round;
        timed([&] { SaveGameData::SaveData(eData::ListScoreRank, played.listScoreRank); });
        timed([&] { SaveGameData::SaveData(eData::ListScoreRankToday, played.listScoreRank); });
        timed([&] { SaveGameData::SaveData(eData::ListScoreRankWeek, played.listScoreRank); });
        timed([&] { SaveGameData::SaveData(eData::SavedFruitList, DataField::FruitList{}); });
        timed([&] { SaveGameData::SaveData(eData::Coin, round); });
        state.PauseTiming();
        SaveGameData::Flush();
        durable.push_back(MicrosSince(burst));
        state.ResumeTiming();
    }
    Times(state, micros);
    Durable(state, durable);
    state.SetLabel("7 keys per burst");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteGameOverBurst)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Reference: the same bytes written in place, no temporary file and no syncs (what a torn write costs).
void BM_ReferenceWriteInPlaceNoSync(benchmark::State& state) {
    std::string folder = MakeFolder();
    std::string path = folder + "/ref.dat";
    std::string bytes = SaveUtility<int32_t>::ToJson(12345);
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = Clock::now();
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::close(fd);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Times(state, micros);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReferenceWriteInPlaceNoSync)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    setenv(Ombrix::Engine::DeviceId::kVariable, "3d1219c7c4c5404aaa1f6d2a48adfda4", 1);
    Ombrix::Helper::DateTime::SetNowSource(
        [] { return Ombrix::Helper::DateTime::FromParts(2024, 3, 14, 9, 30, 0).Ticks(); });
    Ombrix::Engine::Log::SetEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
