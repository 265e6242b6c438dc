// Cost of the skeletal runtime for a board full of fruits: advancing and posing them, building the draw
// list, and turning it into triangles. Fruits cycle through the eleven kinds, each with its idle loop and
// every fourth one mixing into an expression, as on a busy board.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonMesher.h"
#include "engine/core/Format.h"
#include "engine/platform/Content.h"

using namespace Ombrix::Engine;

namespace {
struct Fruit {
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    Affine2D place;
};

std::vector<Fruit> Board(int count) {
    Content::SetRoot(ORCHARD_CONTENT_DIR);
    std::vector<Fruit> fruits;
    for (int i = 0; i < count; ++i) {
        auto data = SkeletonData::Load(FormatText("skeletons/fruit_{0}.json", i % 11));
        Fruit f{std::make_unique<Skeleton>(data), std::make_unique<AnimationState>(data),
                Affine2D::FromTRS({float(i % 10) - 5.0f, float(i / 10)}, float(i * 37 % 360), {0.4f, 0.4f})};
        f.skeleton->SetSkins({FormatText("S{0}", i % 6)});
        f.state->SetAnimation(0, "idle", true)->SetTrackTime(0.1f * float(i));
        fruits.push_back(std::move(f));
    }
    return fruits;
}

void Step(std::vector<Fruit>& fruits, int frame) {
    for (size_t i = 0; i < fruits.size(); ++i) {
        Fruit& f = fruits[i];
        if ((frame + int(i)) % 240 == 0) f.state->SetAnimation(0, i % 2 ? "happy" : "suprise", false);
        f.state->Update(1.0f / 60.0f);
        f.state->Apply(*f.skeleton);
        f.skeleton->UpdateWorldTransform(f.place);
    }
}

void BM_UpdateAndPose(benchmark::State& state) {
    auto fruits = Board(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) Step(fruits, frame++);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawList(benchmark::State& state) {
    auto fruits = Board(int(state.range(0)));
    Step(fruits, 0);
    SkeletonDrawList list;
    for (auto _ : state) {
        list.Clear();
        for (auto& f : fruits) f.skeleton->BuildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items_per_fruit"] = double(list.items.size()) / double(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Mesh(benchmark::State& state) {
    auto fruits = Board(int(state.range(0)));
    Step(fruits, 0);
    SkeletonDrawList list;
    for (auto& f : fruits) f.skeleton->BuildDrawList(list);
    SkeletonMesher mesher;
    // A portrait board about 11 units across at 540 pixels: one pixel is about 0.02 units.
    mesher.feather = 0.02f;
    mesher.tolerance = 0.005f;
    for (auto _ : state) {
        mesher.Clear();
        mesher.Add(list);
        benchmark::DoNotOptimize(mesher.vertices.data());
    }
    state.counters["triangles_per_fruit"] = double(mesher.indices.size() / 3) / double(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
}  // namespace

BENCHMARK(BM_UpdateAndPose)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawList)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mesh)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
