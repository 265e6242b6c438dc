// Cost of the skeletal runtime for a board full of fruits: advancing and posing them, building the draw
// list, turning it into triangles, and drawing a frame through the render system (software renderer, 540 x
// 960) in each drawing mode side by side: finished pictures (what the software renderer uses), shapes and
// turned attachment pictures, and triangle meshes. Fruits are drawn at their board radii, each with its
// idle loop and every fourth one going into an expression. `--png=board.png` writes the boards. Last, the
// update walk of fruits at rest, whose one-shot expression has ended.
//
//   skeleton_update [--png=board.png] [benchmark options]

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDrawer.h"
#include "engine/anim/SkeletonMesher.h"
#include "engine/anim/SkeletonPictures.h"
#include "engine/anim/SkeletonSpriteCache.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace Ombrix::Engine;

namespace {
// Board radii of the eleven kinds, world units.
const float kRadius[11] = {0.42f, 0.56f, 0.72f, 0.86f, 1.02f, 1.2f, 1.38f, 1.58f, 1.82f, 2.1f, 2.45f};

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
                Affine2D::TRS({float(i % 10) - 5.0f, float(i / 10)}, float(i * 37 % 360), {0.4f, 0.4f})};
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

// ---- drawing a frame

std::vector<SkeletonAnimation*> boardFruits;
int builtBoard = -1;

// Kinds of the fruits on a board. Board 0: every kind as often (eleven watermelons of 2.45 units: the
// fruits cover the screen almost four times over). Board 1: as after some play, each kind about 0.72 times
// as common as the one below it (the fruits cover the screen about 1.4 times).
int KindOf(int board, int i) {
    if (board == 0) return i % 11;
    static const int counts[11] = {35, 25, 18, 13, 9, 7, 5, 3, 2, 2, 1};
    for (int k = 0, seen = 0; k < 11; ++k)
        if (i < (seen += counts[k])) return k;
    return 0;
}

// The scene of the drawing measures: a portrait camera (540 x 960, orthographic size 9.6) over 120
// fruits, turned at random, in the six skins.
void BuildScene(int board) {
    for (auto* s : boardFruits) SceneObject::DestroyImmediate(s->sceneObject());
    boardFruits.clear();
    Random::InitState(7);
    for (int i = 0; i < 120; ++i) {
        int kind = KindOf(board, i);
        float r = kRadius[kind];
        SceneObject* o = SceneObject::Create(FormatText("Fruit{0}", kind));
        o->transform()->SetLocalPosition(
            {Random::Range(-5.2f + r, 5.2f - r), Random::Range(-9.0f + r, 6.0f - r)});
        o->transform()->SetLocalScale({r, r, 1.0f});
        o->transform()->SetLocalRotation(Random::Range(-180.0f, 180.0f));
        auto* s = o->AddComponent<SkeletonAnimation>(FormatText("skeletons/fruit_{0}.json", kind),
                                                     FormatText("S{0}", i % 6));
        s->sortingLayer = "Fruit";
        s->state()->SetAnimation(0, "idle", true)->SetTrackTime(0.37f * float(i));
        if (i % 4 == 0) s->state()->AddAnimation(0, i % 8 ? "happy" : "suprise", false, 0.5f);
        boardFruits.push_back(s);
    }
    builtBoard = board;
    Engine::RunFrames(30);  // pictures and shape textures made, expressions under way
}

bool started = false;
bool Start(int board) {
    if (!started) {
        EngineOptions options;
        options.headless = true;
        options.seed = 7;
        options.contentDir = ORCHARD_CONTENT_DIR;
        if (!Engine::Init(options)) return false;
        SceneManager::CreateScene("Bench");
        RenderSystem::Get().SetSortingLayers({"Background", "Default", "Fruit", "Effects", "UI"});
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = Color::FromHex(0xFFF1DC);
        started = true;
    }
    if (builtBoard != board) BuildScene(board);
    return true;
}

void UseMode(SkeletonDrawMode mode) {
    for (auto* s : boardFruits) s->drawMode = mode;
}

void DrawFrames(benchmark::State& state, SkeletonDrawMode mode, bool update) {
    if (!Start(int(state.range(0)))) {
        state.SkipWithError("no renderer");
        return;
    }
    UseMode(mode);
    Engine::RunFrames(2);
    int64_t before = SkeletonPictures::made() + SkeletonSpriteCache::Get().made();
    SkeletonDrawer::Get().ResetStats();
    for (auto _ : state) {
        if (update)
            Engine::Frame();
        else
            RenderSystem::Get().DrawFrame();
    }
    const auto& stats = RenderSystem::Get().lastFrame();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["picture_texels"] = benchmark::Counter(double(SkeletonDrawer::Get().stats().pictureTexels),
                                                          benchmark::Counter::kAvgIterations);
    state.counters["pictures_made"] =
        benchmark::Counter(double(SkeletonPictures::made() + SkeletonSpriteCache::Get().made() - before),
                           benchmark::Counter::kAvgIterations);
    UseMode(SkeletonDrawMode::Auto);
}

void BM_DrawFrame_Pictures(benchmark::State& state) {
    DrawFrames(state, SkeletonDrawMode::Pictures, false);
}
void BM_DrawFrame_Shapes(benchmark::State& state) {
    DrawFrames(state, SkeletonDrawMode::Shapes, false);
}
void BM_DrawFrame_Mesh(benchmark::State& state) {
    DrawFrames(state, SkeletonDrawMode::Mesh, false);
}
// Update, pose and draw: the animations move on, so shapes change size and expressions switch.
void BM_FullFrame_Pictures(benchmark::State& state) {
    DrawFrames(state, SkeletonDrawMode::Pictures, true);
}
void BM_FullFrame_Shapes(benchmark::State& state) {
    DrawFrames(state, SkeletonDrawMode::Shapes, true);
}
void BM_FullFrame_Mesh(benchmark::State& state) {
    DrawFrames(state, SkeletonDrawMode::Mesh, true);
}
}  // namespace

// ---- fruits at rest

// The frame's update walk over `count` fruits whose one-shot expression has ended, their pose holding (a
// settled board): they rest out of the walk, and what is left is the walk itself and keeping their clocks.
void BM_HeldFruitsUpdate(benchmark::State& state) {
    if (!Start(0)) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto* s : boardFruits) s->SetEnabled(false);  // only the held fruits are walked
    std::vector<SkeletonAnimation*> held;
    for (int i = 0; i < int(state.range(0)); ++i) {
        SceneObject* o = SceneObject::Create("Held");
        auto* s = o->AddComponent<SkeletonAnimation>(FormatText("skeletons/fruit_{0}.json", i % 11),
                                                     FormatText("S{0}", i % 6));
        s->state()->SetAnimation(0, "happy", false)->SetTrackTime(0.01f * float(i));
        held.push_back(s);
    }
    Engine::RunFrames(90);
    int resting = 0;
    for (auto* s : held) resting += s->resting() ? 1 : 0;
    for (auto _ : state) ComponentRegistry::RunUpdates();
    state.counters["resting"] = resting;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (auto* s : held) SceneObject::DestroyImmediate(s->sceneObject());
    for (auto* s : boardFruits) s->SetEnabled(true);
}

BENCHMARK(BM_UpdateAndPose)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawList)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mesh)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
// Argument: the board (0 every kind as often, 1 as after some play).
BENCHMARK(BM_DrawFrame_Pictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame_Shapes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame_Mesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrame_Pictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrame_Shapes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrame_Mesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldFruitsUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    std::string png;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) == 0)
            png = argv[i] + 6;
        else
            rest.push_back(argv[i]);
    }
    if (!png.empty()) {
        // Both boards, drawn with pictures and as triangles.
        std::string stem = png.substr(0, png.rfind('.'));
        for (int board = 0; board < 2; ++board) {
            if (!Start(board)) return 1;
            for (auto mode : {SkeletonDrawMode::Auto, SkeletonDrawMode::Mesh}) {
                UseMode(mode);
                RenderSystem::Get().DrawFrame();
                std::string path = stem + (board ? "_played" : "") +
                                   (mode == SkeletonDrawMode::Mesh ? "_mesh" : "") + ".png";
                if (!RenderSystem::Get().SaveScreenshot(path)) return 1;
            }
            UseMode(SkeletonDrawMode::Auto);
        }
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (started) Engine::Shutdown();
    return 0;
}
