// Cost of drawing one frame with the off-screen (software) renderer at 540 x 960: first a made-up scene of
// 120 smooth circles of mixed sizes with a face of a few shapes each and some text; then the game's own board
// full of resting fruits (the backdrop, the container, the cloud and mascot, the HUD), drawn alone and as a
// windowed frame's whole work (update and draw), whose slowest frames are what a window sees; last the home
// screen.
// `render_frame --png=out.png` also writes the made-up frame, `--board-png=board.png` the board's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "BenchBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace Ombrix::Engine;

namespace {
const unsigned kPalette[] = {0xF25F5C, 0xFF8FA3, 0x9B72CF, 0xFFA45B, 0x8BD17C,
                             0xC9E265, 0xFFB4A2, 0xFFE066, 0x7FD8BE, 0x6CC08B};

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

ShapeRenderer* AddShape(SceneObject* parent, const char* name, ShapeKind2D kind, Vector2 at) {
    SceneObject* o = SceneObject::Create(name, parent->transform());
    o->transform()->SetLocalPosition(at);
    auto* s = o->AddComponent<ShapeRenderer>();
    s->shape = kind;
    s->sortingLayer = "Fruit";
    return s;
}

void AddFruit(Vector2 at, float radius, Color body) {
    SceneObject* fruit = SceneObject::Create("Fruit");
    fruit->transform()->SetLocalPosition(at);
    fruit->transform()->SetLocalScale({radius, radius, 1.0f});
    fruit->transform()->SetLocalRotation(Random::Range(-20.0f, 20.0f));
    auto* skin = fruit->AddComponent<ShapeRenderer>();
    skin->sortingLayer = "Fruit";
    skin->radius = 1.0f;
    skin->color = body;
    skin->outlineWidth = 0.09f;
    skin->outlineColor = Darker(body, 0.72f);

    auto* gloss = AddShape(fruit, "Gloss", ShapeKind2D::Ellipse, {-0.38f, 0.42f});
    gloss->size = {0.42f, 0.26f};
    gloss->rotation = 35.0f;
    gloss->color = Color::White().WithAlpha(0.45f);
    for (float side : {-1.0f, 1.0f}) {
        auto* eye = AddShape(fruit, "Eye", ShapeKind2D::Ellipse, {0.3f * side, 0.08f});
        eye->size = {0.17f, 0.23f};
        eye->color = Color::FromHex(0x3D2C2E);
        auto* cheek = AddShape(fruit, "Cheek", ShapeKind2D::Ellipse, {0.52f * side, -0.16f});
        cheek->size = {0.26f, 0.15f};
        cheek->color = Color::FromHex(0xFF5D73, 0.35f);
    }
    auto* mouth = AddShape(fruit, "Mouth", ShapeKind2D::Polygon, {0.0f, -0.2f});
    for (int i = 0; i <= 8; ++i) {
        float a = kPi + kPi * i / 8.0f;
        mouth->points.push_back({std::cos(a) * 0.16f, std::sin(a) * 0.13f});
    }
    mouth->color = Color::FromHex(0x8C2F39);
}

SceneObject* AddText(const char* text, Vector2 at, float size, Color color, float outline) {
    SceneObject* o = SceneObject::Create(text);
    o->transform()->SetLocalPosition(at);
    auto* t = o->AddComponent<TextRenderer>();
    t->space = DrawSpace::Screen;
    t->sortingLayer = "UI";
    t->orderInLayer = 1;
    t->text = text;
    t->color = color;
    t->style.font = TextStyle::kBoldFont;
    t->style.size = size;
    t->style.outlineWidth = outline;
    t->style.outlineColor = Color::FromHex(0x7A4E3A);
    return o;
}

// The scene of the measure: a board of fruit with faces, a score, a button and a puff of stars.
void BuildScene() {
    RenderSystem::Get().SetSortingLayers({"Background", "Default", "Fruit", "Effects", "UI"});
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = Color::FromHex(0xFFF1DC);

    auto* box = SceneObject::Create("Box")->AddComponent<ShapeRenderer>();
    box->sortingLayer = "Background";
    box->shape = ShapeKind2D::RoundedRect;
    box->size = {9.8f, 13.4f};
    box->cornerRadius = 0.6f;
    box->color = Color::FromHex(0xFFFFFF, 0.55f);
    box->outlineWidth = 0.16f;
    box->outlineColor = Color::FromHex(0xE9B796);
    box->transform()->SetLocalPosition({0.0f, -2.0f});

    const float sizes[] = {0.32f, 0.42f, 0.55f, 0.68f, 0.8f, 0.95f, 1.1f};
    for (int i = 0; i < 120; ++i) {
        float r = sizes[Random::Range(0, 7)];
        Vector2 at{Random::Range(-4.6f + r, 4.6f - r), Random::Range(-8.4f + r, 4.4f - r)};
        AddFruit(at, r, Color::FromHex(kPalette[i % 10]));
    }

    auto* burst = SceneObject::Create("Stars")->AddComponent<ParticleSystem>();
    burst->transform()->SetLocalPosition({1.5f, 1.0f});
    burst->sortingLayer = "Effects";
    burst->particleShape = ParticleShape::Star;
    burst->bursts = {{0.0f, 14, 14}};
    burst->startSpeed = {2.0f, 4.5f};
    burst->startSize = {0.25f, 0.5f};
    burst->startLifetime = {0.8f, 1.2f};
    burst->startColor = Color::FromHex(0xFFD447);
    burst->startColorTo = Color::FromHex(0xFFF6C2);
    burst->angularVelocity = {-180.0f, 180.0f};
    burst->colorOverLifetime =
        Gradient{{0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color::Clear()}};
    burst->gravity = {0.0f, -3.0f};
    burst->drag = 1.5f;

    AddText("12840", {270.0f, 70.0f}, 54.0f, Color::White(), 4.0f);
    AddText("BEST 20410", {270.0f, 118.0f}, 22.0f, Color::FromHex(0xA0634A), 0.0f);
    RenderSystem::Get().AddLayer(DrawSpace::Screen, "UI", 0, [](DrawContext& dc) {
        dc.FillRoundedRectOutlined({270.0f, 895.0f}, {220.0f, 70.0f}, 35.0f, Color::FromHex(0x7BC96F), 4.0f,
                                   Color::FromHex(0x4E9A48));
        TextStyle label;
        label.font = TextStyle::kBoldFont;
        label.size = 30.0f;
        label.shadowColor = Color::FromHex(0x3E7A38, 0.8f);
        label.shadowOffset = {0.0f, 2.0f};
        dc.DrawText(label, "Play", {270.0f, 893.0f});
    });
}

bool Start() {
    EngineOptions options;
    options.headless = true;
    options.seed = 7;
    options.contentDir = ORCHARD_CONTENT_DIR;
    if (!Engine::Init(options)) return false;
    SceneManager::CreateScene("Bench");
    BuildScene();
    Engine::RunFrames(12);  // the stars are out, caches warm
    return true;
}

void BM_DrawFrame(benchmark::State& state) {
    for (auto _ : state) RenderSystem::Get().DrawFrame();
    const auto& stats = RenderSystem::Get().lastFrame();
    state.counters["renderers"] = stats.renderers;
    state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_FullFrame(benchmark::State& state) {
    for (auto _ : state) Engine::Frame();
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

std::string boardPng;

// The engine started again on a scene of the game's, made by `start` (once for each scene).
template <typename Start>
BenchBoard::Board& Restarted(Start start) {
    static BenchBoard::Board board;
    static bool made = false;
    if (!made) {
        made = true;
        Engine::Shutdown();
        start(board);
    }
    return board;
}

// The game scene with a full board, in place of the made-up scene.
BenchBoard::Board& GameBoard() {
    return Restarted([](BenchBoard::Board& board) {
        BenchBoard::StartGame(board, true);
        BenchBoard::Fill(board, 120, false);
        RenderSystem::Get().DrawFrame();
        if (!boardPng.empty()) RenderSystem::Get().SaveScreenshot(boardPng);
    });
}

// The scene as it stands, drawn again and again.
void DrawRepeatedly(benchmark::State& state) {
    RenderSystem& render = RenderSystem::Get();
    for (auto _ : state) render.DrawFrame();
    state.counters["renderers"] = render.lastFrame().renderers;
    state.counters["draw_calls"] = render.lastFrame().drawCalls;
    state.counters["direct_copies"] = render.lastFrame().directCopies;
}

void BM_DrawFullBoard(benchmark::State& state) {
    BenchBoard::Board& board = GameBoard();
    DrawRepeatedly(state);
    state.counters["fruits"] = BenchBoard::ActiveFruits(board);
}
BENCHMARK(BM_DrawFullBoard)->Unit(benchmark::kMillisecond);

// A windowed frame's work on the full board: the frame's update, then its drawing. The median and the 99th
// percentile of single frames are the counters (a window has 16.7 ms for each).
void BM_WindowedFrame(benchmark::State& state) {
    BenchBoard::Board& board = GameBoard();
    std::vector<double> frames;
    frames.reserve(4096);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Engine::Frame();
        RenderSystem::Get().DrawFrame();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["p50_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[size_t(double(frames.size() - 1) * 0.99)];
        state.counters["max_ms"] = frames.back();
    }
    state.counters["fruits"] = BenchBoard::ActiveFruits(board);
}
BENCHMARK(BM_WindowedFrame)->MinTime(3.0)->Unit(benchmark::kMillisecond);

// The home screen drawn (its logo's words are turned a little), after the game's board rows.
void BM_DrawHome(benchmark::State& state) {
    Restarted([](BenchBoard::Board& home) { BenchBoard::StartHome(home, true); });
    DrawRepeatedly(state);
}
BENCHMARK(BM_DrawHome)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    std::string png;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) == 0)
            png = argv[i] + 6;
        else if (std::strncmp(argv[i], "--board-png=", 12) == 0)
            boardPng = argv[i] + 12;
        else
            rest.push_back(argv[i]);
    }
    if (!Start()) return 1;
    if (!png.empty() && !RenderSystem::Get().SaveScreenshot(png)) return 1;
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Shutdown();
    return 0;
}
