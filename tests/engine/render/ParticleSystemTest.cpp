/*
 * Runs particle systems frame by frame and checks how many particles live, where they are and what
 * they look like on screen. A helper builds each system with fixed lifetimes and speeds, so counts
 * can be predicted from elapsed frames; the tests then change single settings and call Play or
 * Emit. Particles appear and age only as frames run, which is why a count is read after Frames.
 * The last test compares whole screen images, which depend on the shared random state.
 */
#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace Ombrix::Engine;

namespace {
class ParticleSystemTest : public RenderFixture {
protected:
    ParticleSystem* MakeSystem(SceneObject* parent = nullptr) {
        // Set up while inactive, as a prefab would be.
        auto* o = SceneObject::Create("Particles", parent ? parent->transform() : nullptr);
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        // Must be off before the object becomes active, or enabling would start the system before
        // the test has set its bursts and rates.
        p->playOnAwake = false;
        // Equal ends leave the range nothing to choose, so the frame in which a particle dies can
        // be worked out.
        p->startLifetime = {0.5f, 0.5f};
        p->startSpeed = {1.0f, 1.0f};
        o->SetActive(true);
        return p;
    }
};
}  // namespace

TEST_F(ParticleSystemTest, BurstsEmitOnceAndParticlesLiveTheirLifetime) {
    ParticleSystem* p = MakeSystem();
    p->bursts = {{0.0f, 8, 8}, {0.25f, 4, 4}};
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    Frames(1);
    EXPECT_EQ(p->particleCount(), 8);
    Frames(15);  // t = 16/60: the second burst has fired
    EXPECT_EQ(p->particleCount(), 12);
    // 32 frames have run. The second burst, due at 0.25 s, is only about 0.28 s old, so its 4
    // particles remain.
    Frames(16);  // the first burst is 0.53 s old
    EXPECT_EQ(p->particleCount(), 4);
    EXPECT_TRUE(p->isPlaying());
    Frames(30);  // the cycle of 1 s is over and every particle is gone
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->Play();  // a finished system plays again
    Frames(1);
    EXPECT_EQ(p->particleCount(), 8);
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndLoopsRepeat) {
    ParticleSystem* p = MakeSystem();
    p->rateOverTime = 30.0f;
    // The test runs 240 frames, or 4 s, so no particle dies of age and the count changes only
    // through emission and Clear.
    p->startLifetime = {10.0f, 10.0f};
    p->loop = true;
    p->bursts = {{0.0f, 5, 5}};
    p->Play();
    Frames(60);
    EXPECT_NEAR(p->particleCount(), 30 + 5, 1);
    Frames(60);
    // The second cycle fires the burst of 5 again. The tolerance of 1 allows for a rate particle
    // falling just on either side of the last frame.
    EXPECT_NEAR(p->particleCount(), 2 * (30 + 5), 1);
    int count = p->particleCount();
    // Below the roughly 70 already alive, so the cap is exceeded from the start.
    p->maxParticles = 50;
    Frames(60);
    EXPECT_EQ(p->particleCount(), count);  // the cap stops new ones only
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    Frames(60);
    EXPECT_EQ(p->particleCount(), count);  // in flight still
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedGravityAndScaledTime) {
    ParticleSystem* p = MakeSystem();
    p->transform()->SetLocalPosition({1.0f, 2.0f});
    p->direction = 0.0f;
    p->spread = 0.0f;
    p->startSpeed = {3.0f, 3.0f};
    p->gravity = {0.0f, -6.0f};
    p->startLifetime = {5.0f, 5.0f};
    // Emit works without Play: the system is never started here, yet its one particle moves.
    p->Emit(1);
    Frames(30);  // 0.5 s: x = 1 + 3 * 0.5, y falls with gravity
    ASSERT_EQ(p->particleCount(), 1);
    Vector2 at = p->particles()[0].position;
    EXPECT_NEAR(at.x, 2.5f, 0.02f);
    // The exact fall is 0.75, to y = 1.25. Moving in steps of 1/60 s can miss that by about 6 *
    // 0.5 / 60 / 2 = 0.025, hence a wider tolerance than for x.
    EXPECT_NEAR(at.y, 2.0f - 0.5f * 6.0f * 0.25f, 0.06f);

    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(p->particles()[0].position, at);
    p->useUnscaledTime = true;
    Frames(1);
    EXPECT_GT(p->particles()[0].position.x, at.x);
    // The time scale is static, so it would otherwise stay as this test left it.
    Time::timeScale = 1.0f;
}

TEST_F(ParticleSystemTest, ChildrenFollowPlayStopAndClear) {
    ParticleSystem* parent = MakeSystem();
    ParticleSystem* child = MakeSystem(parent->sceneObject());
    parent->rateOverTime = child->rateOverTime = 60.0f;
    parent->loop = child->loop = true;
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    // The parent is already playing, and Play must still reach the child.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Frames(10);
    EXPECT_GT(child->particleCount(), 0);
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_EQ(parent->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlaysOnEnableAndVanishesOnDisable) {
    auto* o = SceneObject::Create("Pooled");
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    // Set while the object is inactive, because playOnAwake keeps its default here and
    // SetActive(true) starts the system at once.
    p->bursts = {{0.0f, 6, 6}};
    o->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    Frames(1);
    EXPECT_EQ(p->particleCount(), 6);
    o->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, SameSeedSamePicture) {
    auto run = [this](uint64_t seed) {
        // Reseeding comes before anything is emitted, so two runs with one seed draw the same
        // random numbers.
        Random::InitState(seed);
        ParticleSystem* p = MakeSystem();
        p->bursts = {{0.0f, 40, 60}};
        p->startSpeed = {0.5f, 3.0f};
        p->startSize = {0.05f, 0.3f};
        p->startColor = Color::FromHex(0xFFD447);
        p->startColorTo = Color::FromHex(0xFF5D73);
        p->particleShape = ParticleShape::Star;
        p->angularVelocity = {-90.0f, 90.0f};
        p->Play();
        Frames(20);
        Image shot = RenderSystem::Get().ReadScreenPixels();
        SceneObject::Destroy(p->sceneObject());
        // Lets a frame pass after Destroy, so the old particles are gone before the next run takes
        // its picture.
        Frames(1);
        return shot;
    };
    Image a = run(5), b = run(5), c = run(6);
    EXPECT_TRUE(a.bytes() == b.bytes());
    EXPECT_FALSE(a.bytes() == c.bytes());
    int lit = 0;
    // Steps over four-byte pixels and counts those whose first byte is not zero. Two blank
    // pictures would be equal too, so this shows that particles were really drawn.
    for (size_t i = 0; i < a.bytes().size(); i += 4) lit += a.bytes()[i] > 0;
    EXPECT_GT(lit, 200);
}
