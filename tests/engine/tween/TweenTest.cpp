/*
 * Checks the basic behaviour of single tweens: exact end values, easing, loops, delays, start
 * options, clocks and playback control. Each test makes its tweens, runs a counted number of
 * frames of 1/60 s and compares values, callback counts or the frame numbers logged through Mark.
 * Values in mid-flight are compared with a tolerance, since time adds up in floats, while end
 * values are mostly compared exactly, because a finished tween must write its end value itself and
 * not the last interpolated one. Many callbacks capture locals by reference, so those tweens have
 * to end before their test returns.
 */
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace Ombrix::Engine;

namespace {
class TweenTest : public TweenTesting::TweenFixture {};

struct Kind {
    const char* name;
    std::function<Tween(Transform*)> make;
    // The check belongs to the case because each kind writes a different property, in world or
    // local space.
    std::function<void(Transform*)> expectEnd;
};
}  // namespace

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndValue) {
    Transform* parent = MakeTransform("parent");
    // A turned and unevenly scaled parent makes local and world positions differ, so a tween that
    // wrote the wrong one would miss its target.
    parent->SetLocalRotation(30.0f);
    parent->SetLocalScale({2.0f, 0.5f, 1.0f});
    const Vector3 target{1.1f, -2.3f, 0.7f};
    const std::vector<Kind> kinds = {
        {"Move", [&](Transform* t) { return Tweens::Move(t, target, 0.37f); },
         [&](Transform* t) { EXPECT_EQ(t->position(), target); }},
        {"LocalMove (under a turned parent)",
         [&](Transform* t) {
             t->SetParent(parent, false);
             return Tweens::LocalMove(t, target, 0.37f);
         },
         [&](Transform* t) { EXPECT_EQ(t->localPosition(), target); }},
        {"MoveX", [](Transform* t) { return Tweens::MoveX(t, 3.3f, 0.37f); },
         [](Transform* t) { EXPECT_EQ(t->position(), Vector3(3.3f, 1.0f, 0.0f)); }},
        {"MoveY", [](Transform* t) { return Tweens::MoveY(t, -7.9f, 0.37f); },
         [](Transform* t) { EXPECT_EQ(t->position(), Vector3(1.0f, -7.9f, 0.0f)); }},
        {"LocalMoveX", [](Transform* t) { return Tweens::LocalMoveX(t, 0.3f, 0.37f); },
         [](Transform* t) { EXPECT_EQ(t->localPosition().x, 0.3f); }},
        {"LocalMoveY", [](Transform* t) { return Tweens::LocalMoveY(t, 0.9f, 0.37f); },
         [](Transform* t) { EXPECT_EQ(t->localPosition().y, 0.9f); }},
        {"Scale", [](Transform* t) { return Tweens::Scale(t, 1.3f, 0.37f).SetEase(Ease::OutBack); },
         [](Transform* t) { EXPECT_EQ(t->localScale(), Vector3(1.3f, 1.3f, 1.3f)); }},
        {"Scale vector", [](Transform* t) { return Tweens::Scale(t, Vector3(0.1f, 2.7f, 1.0f), 0.37f); },
         [](Transform* t) { EXPECT_EQ(t->localScale(), Vector3(0.1f, 2.7f, 1.0f)); }},
        {"Rotate", [](Transform* t) { return Tweens::Rotate(t, 721.3f, 0.37f).SetEase(Ease::OutElastic); },
         [](Transform* t) { EXPECT_EQ(t->rotation(), 721.3f); }},
        {"LocalRotate",
         [](Transform* t) { return Tweens::LocalRotate(t, -33.3f, 0.37f).SetEase(Ease::InOutSine); },
         [](Transform* t) { EXPECT_EQ(t->localRotation(), -33.3f); }},
        {"Path",
         [](Transform* t) {
             return Tweens::Path(t, {{4.0f, 6.0f, 0.0f}, {-2.2f, 3.1f, 0.5f}}, 0.37f);
         },
         [](Transform* t) { EXPECT_EQ(t->position(), Vector3(-2.2f, 3.1f, 0.5f)); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Transform* t = MakeTransform();
        // Starting away from the origin shows that MoveX and MoveY leave the other axes alone:
        // MoveX must end at (3.3, 1, 0), with y still 1.
        t->SetPosition({1.0f, 1.0f, 0.0f});
        Tween tween = kind.make(t);
        // A duration of 0.37 s is 22.2 frames, so the tween ends inside frame 23. The time left
        // over must not carry the value past its end, not even with OutBack or OutElastic, which
        // overshoot on the way. Rotate must also keep 721.3 as it is, not wrapped to a single
        // turn.
        Frames(23);  // 0.383 s
        EXPECT_FALSE(tween.IsActive());
        kind.expectEnd(t);
    }
}

TEST_F(TweenTest, GenericToReachesEveryValueTypeExactly) {
    // The tweens read and write these locals through references, so they must be finished before
    // the test returns. At 0.29 s they last 17.4 frames and end in the 18th.
    float f = 0.0f;
    Vector2 v2{};
    Vector3 v3{};
    Color c = Color::Black();
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 0.3f, 0.29f).SetEase(Ease::InOutBack);
    Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(0.7f, -0.1f), 0.29f);
    Tweens::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(0.7f, 0.1f, 9.9f), 0.29f);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(0.1f, 0.2f, 0.3f, 0.4f), 0.29f);
    Frames(9);
    // Nine frames are 0.15 s, about half way, so this shows that the value was not simply set to
    // its end at once.
    EXPECT_NE(f, 0.3f);
    Frames(9);
    EXPECT_EQ(f, 0.3f);
    EXPECT_EQ(v2, Vector2(0.7f, -0.1f));
    EXPECT_EQ(v3, Vector3(0.7f, 0.1f, 9.9f));
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(TweenTest, OneSecondEndsOnFrameSixtyAndFollowsItsEase) {
    Transform* t = MakeTransform();
    Tween linear = Tweens::MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Mark("done"));
    float y = 0.0f;
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);  // default ease: OutQuad
    // Half way through, the linear tween is at 5 of 10, while OutQuad gives 1 - (1 - 0.5)^2 =
    // 0.75.
    Frames(30);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(y, 0.75f, 1e-4f);
    EXPECT_NEAR(linear.Elapsed(), 0.5f, 1e-5f);
    EXPECT_EQ(linear.Duration(), 1.0f);
    // Ten frames more than needed, so a late or a second completion would show up in the log.
    // Sixty added frame times must count as a full second, or the entry would read 61.
    Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"done@60"}));
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
    struct Case {
        LoopType type;
        int loops;
        float at36;  // 0.6 s: 0.1 s into the second loop of 0.5 s
        float end;
    };
    // At 0.1 s of a 0.5 s loop the progress is 0.2, which is 2 units of 10. Restart is then at 2,
    // Yoyo on its way back at 10 - 2 = 8, and Incremental at 10 + 2 = 12, since each loop starts
    // where the last one ended. Yoyo ends at 0 after an even number of loops and at 10 after an
    // odd one.
    const Case cases[] = {
        {LoopType::Restart, 3, 2.0f, 10.0f},
        {LoopType::Yoyo, 2, 8.0f, 0.0f},
        {LoopType::Yoyo, 3, 8.0f, 10.0f},
        {LoopType::Incremental, 3, 12.0f, 30.0f},
    };
    for (const auto& c : cases) {
        // The loop count is part of the trace because Yoyo appears twice.
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        Transform* t = MakeTransform();
        int steps = 0, completes = 0;
        Tween tween = Tweens::MoveX(t, 10.0f, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; });
        Frames(36);
        EXPECT_NEAR(t->position().x, c.at36, 1e-3f);
        EXPECT_EQ(tween.CompletedLoops(), 1);
        // A loop takes 30 frames, so this stops on the very frame in which the last loop ends.
        // That loop must fire OnStepComplete too, hence as many steps as loops.
        Frames(30 * c.loops - 36);
        EXPECT_EQ(t->position().x, c.end);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween.IsActive());
    }

    // Endless loops go on until stopped; Complete ends the loop in progress.
    Transform* t = MakeTransform();
    int completes = 0;
    Tween endless =
        Tweens::MoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
    // 636 frames at 30 per loop are 21 full loops and 6 frames of the next one.
    Frames(600 + 36);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_EQ(endless.CompletedLoops(), 21);
    EXPECT_TRUE(std::isinf(endless.Duration(true)));
    endless.Complete();
    EXPECT_EQ(t->position().x, 0.0f);  // loop 22 is a way back
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform* t = MakeTransform();
    Tweens::MoveX(t, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart(Mark("start"))
        .OnComplete(Mark("done"));
    Frames(15);
    t->SetPosition({4.0f, 0.0f, 0.0f});  // moved by someone else during the delay
    // This reaches frame 29, the last one before the delay of 30 frames is over. The tween must
    // not have written x yet, nor fired OnStart.
    Frames(14);
    EXPECT_EQ(t->position().x, 4.0f);
    EXPECT_TRUE(events.empty());
    Frames(16);  // 0.75 s
    // The start value is 4, read at frame 30, and not the 0 from when the tween was made: half way
    // from 4 to 10 is 7.
    EXPECT_NEAR(t->position().x, 7.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(events, (std::vector<std::string>{"start@30", "done@60"}));
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
    Transform* a = MakeTransform();
    a->SetPosition({3.0f, 3.0f, 0.0f});
    // The end value is an offset here: (3, 3) plus (1, 2) gives (4, 5).
    Tweens::Move(a, {1.0f, 2.0f, 0.0f}, 0.2f).SetRelative();

    // From: jumps to the given value at once and plays back to the current one.
    Transform* b = MakeTransform();
    b->SetLocalScale({2.0f, 2.0f, 2.0f});
    Tweens::Scale(b, 0.0f, 0.2f).From().SetEase(Ease::OutBack);
    // No frame has run yet, so the start value must come from the From call itself. The same holds
    // for the check on c below.
    EXPECT_EQ(b->localScale(), Vector3(0.0f, 0.0f, 0.0f));
    Transform* c = MakeTransform();
    Tweens::MoveX(c, 10.0f, 0.2f).From(5.0f);
    EXPECT_EQ(c->position().x, 5.0f);

    // Speed-based: 10 units at 5 per second take 2 s.
    Transform* d = MakeTransform();
    Tween slow =
        Tweens::MoveX(d, 10.0f, 5.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete(Mark("speed"));
    // The 0.2 s tweens need 12 frames, so they are over by now, while the speed-based one is still
    // under way.
    Frames(13);
    EXPECT_EQ(a->position(), Vector3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(b->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(c->position().x, 10.0f);
    EXPECT_EQ(slow.Duration(), 2.0f);
    Frames(120 - 13);
    EXPECT_EQ(events, (std::vector<std::string>{"speed@120"}));
}

TEST_F(TweenTest, ClocksScaledUnscaledAndPhysicsStep) {
    Transform* scaled = MakeTransform();
    Transform* unscaled = MakeTransform();
    Transform* fixed = MakeTransform();
    Tweens::MoveX(scaled, 1.0f, 0.5f);
    Tweens::MoveX(unscaled, 1.0f, 0.5f).SetUnscaled().OnComplete(Mark("unscaled"));
    Tween physics = Tweens::MoveX(fixed, 1.0f, 0.1f).SetEase(Ease::Linear).SetUpdate(UpdateMode::Fixed);

    // Set before the first frame, so the scaled and the physics tween get no time at all, while
    // the unscaled one runs its 30 frames.
    Time::timeScale = 0.0f;
    Frames(40);
    EXPECT_EQ(scaled->position().x, 0.0f);
    EXPECT_EQ(fixed->position().x, 0.0f);  // no physics steps while paused
    EXPECT_EQ(unscaled->position().x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled@30"}));

    // Physics steps of 0.02 s: three frames of 1/60 s run two steps.
    Time::timeScale = 1.0f;
    Frames(3);
    // Three frames are 0.05 s, enough for two whole steps and 0.01 s left over. The tween advances
    // only by whole steps, so it is at 0.04 of 0.1 s, or 0.4 of the way.
    EXPECT_NEAR(physics.Elapsed(), 0.04f, 1e-6f);
    EXPECT_NEAR(fixed->position().x, 0.4f, 1e-5f);
    Frames(30);
    EXPECT_EQ(scaled->position().x, 1.0f);
    EXPECT_EQ(fixed->position().x, 1.0f);

    // Half speed game time.
    Transform* half = MakeTransform();
    Tween h = Tweens::MoveX(half, 1.0f, 1.0f);
    Time::timeScale = 0.5f;
    Frames(60);
    // 60 frames at half speed are 0.5 s of game time.
    EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, PausePlayRestartRewindAndGoto) {
    Transform* t = MakeTransform();
    int starts = 0, completes = 0;
    Tween tween = Tweens::MoveX(t, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false)
                      .OnStart([&] { ++starts; })
                      .OnComplete([&] { ++completes; });
    Frames(30);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Frames(30);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
    tween.TogglePause();
    // The 30 paused frames do not count, so the tween still has exactly half of its second to go.
    Frames(30);
    EXPECT_EQ(t->position().x, 10.0f);
    // Without auto-kill a completed tween stays, complete and not playing, ready to restart.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(completes, 1);

    tween.Restart();
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(60);
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(completes, 2);
    // OnStart belongs to the first start only, while OnComplete fires again for each round played
    // to the end.
    EXPECT_EQ(starts, 1);

    // Goto moves the value at once and leaves the tween paused unless its second argument is true.
    // From 0.5 s, six more frames reach 0.6 s, which is x = 6.
    tween.Goto(0.25f);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-5f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Goto(0.5f, true);
    Frames(6);
    EXPECT_NEAR(t->position().x, 6.0f, 1e-3f);
    tween.Rewind();
    Frames(10);
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    // Without auto-kill the tween would outlive the test, with callbacks that refer to its locals.
    tween.Kill();
}
