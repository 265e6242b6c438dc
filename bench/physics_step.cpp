// One fixed physics step of a settled, awake pile of 100 circles in a box 11 units wide: through the engine
// layer (transform sync, Box2D step, write-back, report delivery) against raw Box2D stepping the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "RawBox2D.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

using namespace Ombrix::Engine;

namespace {
constexpr int kCircles = 100;
constexpr float kWidth = 11.0f;  // inside of the box
constexpr float kWallHeight = 80.0f;
// Settling and both benchmarks advance by this same step, so the two timings cover equal slices of
// simulated time.
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 1500;  // 30 s of game time

// `bodies` and `radii` are filled together and share an index: entry i of each describes the same
// circle, and BuildRawPile relies on that. The body pointers refer to components of scene objects
// and are not owned here; `raw` is owned.
struct Pile {
    std::vector<RigidBody2D*> bodies;
    std::vector<float> radii;
    std::unique_ptr<b2World> raw;
};

Pile& ThePile() {
    static Pile pile;
    return pile;
}

void AddWall(Vector2 center, Vector2 size) {
    SceneObject* o = SceneObject::Create("Wall");
    o->transform()->SetPosition(center);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
}

// Leaves the engine running with a pile already at rest, which both BuildRawPile and BM_EngineStep
// start from.
void BuildEnginePile() {
    EngineOptions options;
    options.headless = true;
    options.render = false;
    options.seed = 7;
    options.contentDir = ORCHARD_CONTENT_DIR;
    Log::SetQuietInfo(true);
    Engine::Init(options);
    SceneManager::CreateScene("Bench");
    auto& world = PhysicsWorld::Get();
    world.settings.allowSleep = false;  // a pile may never sleep; measure it awake

    // With half = 5.5 the floor's top lies at y = 0 and the walls' inner faces at x = -5.5 and
    // 5.5. The floor is 13 wide, so it reaches under both walls.
    const float half = kWidth * 0.5f;
    AddWall({0, -0.5f}, {kWidth + 2, 1});
    AddWall({-half - 0.5f, kWallHeight * 0.5f}, {1, kWallHeight});
    AddWall({half + 0.5f, kWallHeight * 0.5f}, {1, kWallHeight});

    // The circles live under a parent object, so the sync handles a transform chain.
    SceneObject* parent = SceneObject::Create("Pile");
    Pile& pile = ThePile();
    for (int i = 0; i < kCircles; ++i) {
        float r = Random::Range(0.3f, 1.2f);
        float jitter = Random::Range(-0.3f, 0.3f);  // no perfect towers
        // Four columns and 25 rows: before jitter the columns stand at x = -4.125, -1.375, 1.375
        // and 4.125, and the last row starts at y = 1.5 + 2.5 * 24 = 61.5, below the wall tops at
        // 80. Rows are 2.5 apart, more than the largest diameter of 2.4, so circles of one column
        // start clear of each other.
        int column = i % 4, row = i / 4;
        SceneObject* o = SceneObject::Create("Circle", parent->transform());
        o->transform()->SetPosition(
            {-half + 1.375f + 2.75f * float(column) + jitter, 1.5f + 2.5f * float(row)});
        auto* rb = o->AddComponent<RigidBody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(r);
        pile.bodies.push_back(rb);
        pile.radii.push_back(r);
    }
    for (int i = 0; i < kSettleSteps; ++i) {
        world.Step(kStep);
        world.DeliverReports();
    }
}

// The same walls and circles, at the engine pile's settled state, in a world of its own.
void BuildRawPile() {
    // Gravity here, and the iteration counts in BM_RawBox2DStep, are written out rather than read
    // from the engine's settings; a change there has to be repeated here for the ratio to compare
    // like with like.
    Pile& pile = ThePile();
    pile.raw = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    b2World& world = *pile.raw;
    world.SetAllowSleeping(false);
    const float half = kWidth * 0.5f;
    RawBox2D::AddBox(world, {0, -0.5f}, {kWidth + 2, 1});
    RawBox2D::AddBox(world, {-half - 0.5f, kWallHeight * 0.5f}, {1, kWallHeight});
    RawBox2D::AddBox(world, {half + 0.5f, kWallHeight * 0.5f}, {1, kWallHeight});
    for (size_t i = 0; i < pile.bodies.size(); ++i) {
        RigidBody2D* rb = pile.bodies[i];
        b2Body* body = RawBox2D::AddBodyLike(world, *rb);
        b2CircleShape circle;
        circle.m_radius = pile.radii[i];
        b2FixtureDef fixture;
        fixture.shape = &circle;
        // AddBodyLike carries over no mass, so it follows from density and area: a circle of
        // radius 0.5 weighs about 0.785.
        fixture.density = 1.0f;
        fixture.friction = PhysicsMaterial2D{}.friction;
        body->CreateFixture(&fixture);
    }
}

// Iterations carry on from one another on the same pile, and the raw copy was taken before any of
// them ran.
void BM_EngineStep(benchmark::State& state) {
    auto& world = PhysicsWorld::Get();
    for (auto _ : state) {
        world.Step(kStep);
        world.DeliverReports();
    }
    int awake = 0;
    for (RigidBody2D* rb : ThePile().bodies) awake += rb->IsAwake() ? 1 : 0;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

void BM_RawBox2DStep(benchmark::State& state) {
    b2World& world = *ThePile().raw;
    for (auto _ : state) world.Step(kStep, 8, 3);
    int awake = 0;
    // The body list also holds the three static walls; the type test keeps them out of the count.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        awake += (b->GetType() == b2_dynamicBody && b->IsAwake()) ? 1 : 0;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);

// Prints the runs as usual and keeps each one's time per step for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    // Repeated runs are reported before their aggregates, so the median overwrites the single
    // timings under the same name.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BuildEnginePile();
    BuildRawPile();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter reads as 0 here, and the ratio is then not printed. Times
    // are in microseconds because both benchmarks are registered with that unit.
    double engine = reporter.times["BM_EngineStep"], raw = reporter.times["BM_RawBox2DStep"];
    if (engine > 0 && raw > 0)
        std::printf("engine step %.1f us, raw Box2D step %.1f us, ratio %.3f (target <= 1.2)\n", engine, raw,
                    engine / raw);
    Engine::Shutdown();
    benchmark::Shutdown();
    return 0;
}
