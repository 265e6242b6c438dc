#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace Ombrix::Engine;

namespace {
class SequenceTest : public TweenTesting::TweenFixture {
protected:
    // A linear x tween that logs its start and end.
    Tween Step(Transform* t, const char* name, float x, float duration) {
        return Tweens::MoveX(t, x, duration)
            .SetEase(Ease::Linear)
            .OnStart(Mark(std::string(name) + " start"))
            .OnComplete(Mark(std::string(name) + " end"));
    }
};
}  // namespace

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    Sequence s = Tweens::NewSequence();
    s.Append(Step(MakeTransform(), "A", 1.0f, 0.5f))
        .Join(Step(MakeTransform(), "B", 1.0f, 0.25f))
        .Append(Step(MakeTransform(), "C", 1.0f, 0.5f))
        .Insert(0.25f, Step(MakeTransform(), "D", 1.0f, 0.25f))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("callback"))
        .PrependInterval(0.5f)
        .OnComplete(Mark("sequence end"));
    EXPECT_NEAR(s.Duration(), 2.0f, 1e-6f);
    Engine::RunFor(2.5f);
    // Frames of 1/60 s: 0.5 s is frame 30.
    EXPECT_EQ(events, (std::vector<std::string>{"A start@30", "B start@30", "B end@45", "D start@45",
                                                "A end@60", "D end@60", "C start@60", "C end@90",
                                                "callback@120", "sequence end@120"}));
}

TEST_F(SequenceTest, CallbacksAndTweensRunInTimelineOrder) {
    Transform* t = MakeTransform();
    Sequence s = Tweens::NewSequence();
    s.Append(Step(t, "A", 5.0f, 0.5f))
        .AppendCallback(Mark("after A"))
        .Append(Step(t, "B", 10.0f, 0.5f))
        .InsertCallback(0.0f, Mark("at zero"))
        .Prepend(Step(MakeTransform(), "P", 1.0f, 0.25f))
        .OnStart(Mark("sequence start"));
    Frames(15 + 45);  // 0.25 s of P, then 0.75 s: B is half way
    // B starts where A ended, not where the object was when B was made.
    EXPECT_NEAR(t->position().x, 7.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"sequence start@1", "P start@1", "P end@15", "A start@15",
                                        "at zero@15", "A end@45", "after A@45", "B start@45", "B end@75"}));
}

TEST_F(SequenceTest, CompleteAndKillReachTheWholeSequence) {
    Transform* t = MakeTransform();
    Tween a = Step(t, "A", 5.0f, 0.5f);
    Tween b = Step(t, "B", 10.0f, 0.5f);
    Sequence s = Tweens::NewSequence();
    s.Append(a).Append(b).AppendCallback(Mark("callback")).OnComplete(Mark("sequence end"));
    Frames(6);
    s.Complete();
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"A start@1", "A end@6", "B start@6", "B end@6", "callback@6",
                                                "sequence end@6"}));
    // Its tweens died with it.
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());

    // Killing without completing leaves things where they are; a target on the sequence makes
    // Kill(target) reach it.
    Transform* u = MakeTransform();
    Sequence k = Tweens::NewSequence();
    Tween inner = Tweens::MoveX(u, 4.0f, 1.0f);
    k.Append(inner).SetTarget(u).OnComplete([] { FAIL(); });
    Frames(30);
    float x = u->position().x;
    EXPECT_EQ(Tweens::Kill(u), 1);
    Frames(60);
    EXPECT_EQ(u->position().x, x);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, NestedTweensNoLongerRunOnTheirOwn) {
    Transform* t = MakeTransform();
    Tween inner = Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear);
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(1.0f).Append(inner);
    EXPECT_TRUE(inner.IsInSequence());
    inner.Pause();  // ignored with a warning
    EXPECT_TRUE(Logged("inside a sequence"));
    EXPECT_EQ(Tweens::Kill(t), 0);  // the sequence owns it
    Frames(60);
    EXPECT_EQ(t->position().x, 0.0f);
    Frames(15);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);

    // Nor can it join a second sequence, nor a started sequence take new items.
    Sequence other = Tweens::NewSequence();
    other.Append(inner);
    EXPECT_TRUE(Logged("already belongs to a sequence"));
    Tween late = Tweens::MoveY(t, 3.0f, 0.2f);
    s.Append(late);
    EXPECT_TRUE(Logged("the sequence has already started"));
    Frames(15);
    EXPECT_EQ(t->position().y, 3.0f);  // refused, it ran on its own
}

TEST_F(SequenceTest, LoopsEaseAndClockApplyToTheWholeTimeline) {
    struct Case {
        LoopType type;
        float at45;  // 0.75 s: half way through the second loop
        float end;
        int callbacks;
    };
    for (const Case& c : {Case{LoopType::Restart, 5.0f, 10.0f, 2}, Case{LoopType::Yoyo, 5.0f, 0.0f, 2}}) {
        SCOPED_TRACE(int(c.type));
        Transform* t = MakeTransform();
        int calls = 0, steps = 0;
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::MoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear))
            .InsertCallback(0.25f, [&] { ++calls; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        Frames(45);
        EXPECT_NEAR(t->position().x, c.at45, 1e-3f);
        Frames(15);
        EXPECT_EQ(t->position().x, c.end);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(s.IsActive());
    }

    // An ease bends the whole timeline; unscaled time runs through a pause.
    Transform* t = MakeTransform();
    Tweens::NewSequence()
        .Append(Tweens::MoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 20.0f, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad)
        .SetUnscaled();
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);  // 0.25 of the timeline: 0.25 s, half of the first move
    Frames(30);
    EXPECT_EQ(t->position().x, 20.0f);
}

TEST_F(SequenceTest, SequencesNest) {
    Transform* t = MakeTransform();
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::MoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear)).AppendCallback(Mark("inner done"));
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.25f)
        .Append(inner)
        .Append(Tweens::MoveX(t, 0.0f, 0.25f))
        .OnComplete(Mark("outer done"));
    EXPECT_NEAR(outer.Duration(), 0.75f, 1e-6f);
    Frames(22);  // 0.1167 s into the inner move
    EXPECT_NEAR(t->position().x, 0.4667f, 1e-3f);
    Frames(30);
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner done@30", "outer done@45"}));
}

TEST_F(SequenceTest, AKeptSequenceRestartsFromTheTop) {
    Transform* t = MakeTransform();
    t->SetLocalScale({0.0f, 0.0f, 0.0f});
    Sequence pop = Tweens::NewSequence();
    pop.Append(Tweens::Scale(t, 1.2f, 0.25f))
        .Append(Tweens::Scale(t, 1.0f, 0.25f))
        .AppendCallback(Mark("shown"))
        .SetAutoKill(false);
    Frames(40);
    EXPECT_EQ(t->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(pop.IsComplete());
    pop.Restart();
    // Every step is back at its start, in reverse order: the first one's start wins.
    EXPECT_EQ(t->localScale(), Vector3(0.0f, 0.0f, 0.0f));
    Frames(15);
    EXPECT_GT(t->localScale().x, 1.0f);
    Frames(25);
    EXPECT_EQ(t->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"shown@30", "shown@70"}));
    pop.Kill();
}
