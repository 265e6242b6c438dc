// Cost of one tween step with the game's capacity of tweens running, and what steady play allocates.
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// Counts every allocation of the program. g++ sees the replaced delete inlined as free() and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
long long gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace Ombrix::Engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct World {
    std::vector<Transform*> transforms;
    float values[2000] = {};

    explicit World(int count) {
        EngineOptions options;
        options.headless = true;
        options.render = false;
        Log::SetEnabled(false);
        Engine::Init(options);
        SceneManager::CreateScene("Bench");
        TweenManager::Get().SetCapacity(2000, 2000);
        for (int i = 0; i < count; ++i) transforms.push_back(SceneObject::Create("t")->transform());
    }
    ~World() { Engine::Shutdown(); }

    // A mix like the game's: moves, scales, rotations and UI-style values, looping so they stay alive.
    Tween Start(int i) {
        Transform* t = transforms[size_t(i) % transforms.size()];
        switch (i % 4) {
            case 0:
                return Tweens::Move(t, {float(i % 7), 3.0f, 0.0f}, 0.8f).SetLoops(-1, LoopType::Yoyo);
            case 1:
                return Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
            case 2:
                return Tweens::Rotate(t, 360.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
            default: {
                float* v = &values[i % 2000];
                return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25f)
                    .SetUnscaled()
                    .SetLoops(-1, LoopType::Yoyo);
            }
        }
    }
};

void BM_Step2000Tweens(benchmark::State& state) {
    World world(int(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) world.Start(i);
    TweenManager::Get().Update(kFrame, kFrame);
    long long before = gAllocations;
    for (auto _ : state) TweenManager::Get().Update(kFrame, kFrame);
    state.counters["allocs/step"] =
        benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = double(TweenManager::Get().TweenCount());
}
BENCHMARK(BM_Step2000Tweens)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Steady churn: each frame 50 tweens are killed and 50 made (with a completion callback), as popups and
// effects do; after warm-up nothing is allocated.
void BM_ChurnWhileStepping(benchmark::State& state) {
    World world(2000);
    std::vector<Tween> live;
    for (int i = 0; i < 1950; ++i) live.push_back(world.Start(i));
    int completes = 0, next = 0;
    auto frame = [&] {
        for (int k = 0; k < 50; ++k) {
            Tween& slot = live[size_t(next) % live.size()];
            slot.Kill();
            slot = world.Start(next).OnComplete([&completes] { ++completes; });
            ++next;
        }
        TweenManager::Get().Update(kFrame, kFrame);
    };
    for (int i = 0; i < 100; ++i) frame();
    long long before = gAllocations;
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(completes);
}
BENCHMARK(BM_ChurnWhileStepping)->Unit(benchmark::kMicrosecond);

// Sequences of three steps (pop in, hold, pop out), 500 of them at once, remade as they end.
void BM_Sequences(benchmark::State& state) {
    World world(500);
    auto make = [&](int i) {
        Transform* t = world.transforms[size_t(i)];
        Tweens::NewSequence()
            .Append(Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack))
            .AppendInterval(0.2f)
            .Join(Tweens::Rotate(t, 30.0f, 0.2f))
            .Append(Tweens::Scale(t, 0.0f, 0.2f).SetEase(Ease::InBack))
            .SetLoops(-1);
    };
    for (int i = 0; i < 500; ++i) make(i);
    TweenManager::Get().Update(kFrame, kFrame);
    long long before = gAllocations;
    for (auto _ : state) TweenManager::Get().Update(kFrame, kFrame);
    state.counters["allocs/step"] =
        benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Sequences)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
