#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace Ombrix::Engine;

namespace {
class TweenLifetimeTest : public TweenTesting::TweenFixture {};

// How the UI toolkit adds its own tweens: the generic To with the component as target.
class FakeCanvasGroup : public Component {
public:
    float alpha = 0.0f;
};

Tween Fade(FakeCanvasGroup* group, float end, float duration) {
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, duration);
}
}  // namespace

TEST_F(TweenLifetimeTest, KillStopsOrCompletesAndFiresTheRightCallbacks) {
    Transform* t = MakeTransform();
    Tween stopped = Tweens::MoveX(t, 10.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete(Mark("complete A"))
                        .OnKill(Mark("kill A"));
    Frames(30);
    stopped.Kill();
    Frames(30);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);

    Tween finished =
        Tweens::MoveX(t, 2.0f, 1.0f).SetLoops(3).OnComplete(Mark("complete B")).OnKill(Mark("kill B"));
    Frames(1);
    finished.Kill(true);
    EXPECT_EQ(t->position().x, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill A@30", "complete B@61", "kill B@61"}));
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(finished.IsActive());
}

TEST_F(TweenLifetimeTest, KillByTargetReachesOnlyThatTargetsTweens) {
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    int completes = 0;
    Tweens::MoveX(a, 5.0f, 1.0f).OnComplete([&] { ++completes; });
    Tweens::Scale(a, 3.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completes; });
    Tween other = Tweens::MoveX(b, 5.0f, 1.0f);
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a->position().x, 5.0f);
    EXPECT_EQ(a->localScale(), Vector3(3.0f, 3.0f, 3.0f));  // even one still in its delay
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(other.IsPlaying());

    Tweens::MoveX(a, 0.0f, 1.0f).OnComplete([&] { ++completes; });
    Frames(10);
    float x = a->position().x;
    EXPECT_EQ(Tweens::Kill(a), 1);
    Frames(10);
    EXPECT_EQ(a->position().x, x);
    EXPECT_EQ(completes, 2);

    Tweens::MoveX(a, 1.0f, 1.0f).SetId(7);
    EXPECT_EQ(TweenManager::Get().KillById(7), 1);
    EXPECT_EQ(TweenManager::Get().KillAll(), 1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(TweenManager::Get().TweenCount(), 0);
}

TEST_F(TweenLifetimeTest, HandlesToDeadTweensAreInertEvenWhenTheRecordIsReused) {
    Transform* t = MakeTransform();
    Tween old = Tweens::MoveX(t, 1.0f, 0.1f);
    Frames(10);
    EXPECT_FALSE(old.IsActive());
    // The next tween takes the freed record; the old handle must not reach it.
    Tween fresh = Tweens::MoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear);
    old.Pause();
    old.Complete();
    old.Kill(true);
    old.Restart();
    old.SetDelay(3.0f).SetLoops(4).OnComplete([] { FAIL(); });
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    EXPECT_EQ(old.Duration(), 0.0f);
    Frames(30);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_NEAR(t->position().x, 1.0f + 4.0f * 0.5f, 1e-3f);

    Tween none;
    none.Kill();
    none.Complete();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenLifetimeTest, DestroyedTargetStopsSilentlyWithoutTouchingIt) {
    SceneObject* object = SceneObject::Create("doomed");
    int callbacks = 0;
    Tween move = Tweens::Move(object->transform(), {3.0f, 0.0f, 0.0f}, 1.0f)
                     .OnUpdate([] {})
                     .OnComplete([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; });
    Tween shake = Tweens::ShakePosition(object->transform(), 1.0f, {1.0f, 1.0f, 0.0f});
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(object->transform(), 2.0f, 0.5f)).AppendCallback([&] { callbacks += 10; });
    auto* group = SceneObject::Create("ui")->AddComponent<FakeCanvasGroup>();
    Tween fade = Fade(group, 1.0f, 1.0f).OnComplete([&] { ++callbacks; });
    Frames(10);
    SceneObject::Destroy(object);
    Component::Destroy(group);
    Frames(60);  // freed at the end of frame 11; ASan would catch a touch
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // The sequence itself has no target: it plays on, its tween skipped.
    EXPECT_EQ(callbacks, 10);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::Kill(object, true), 0);
}

TEST_F(TweenLifetimeTest, UiComponentTweensOnItsOwnClock) {
    auto* group = SceneObject::Create("ui")->AddComponent<FakeCanvasGroup>();
    Time::timeScale = 0.0f;
    Fade(group, 1.0f, 0.25f).SetEase(Ease::Linear).SetUnscaled();
    Frames(8);
    EXPECT_NEAR(group->alpha, 0.5f, 0.04f);
    Frames(8);
    EXPECT_EQ(group->alpha, 1.0f);
    Fade(group, 0.0f, 0.4f).SetUnscaled().SetLoops(-1, LoopType::Yoyo);
    Frames(5);
    EXPECT_TRUE(Tweens::IsTweening(group));
    EXPECT_EQ(Tweens::Kill(group), 1);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillAndCreateTweensDuringTheStep) {
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    Transform* c = MakeTransform("c");
    Transform* d = MakeTransform("d");

    // a's update kills b, which comes later in the same step: b never moves again.
    Tween tb;
    Tweens::MoveX(a, 1.0f, 1.0f).OnUpdate([&] {
        if (Time::frameCount == 5) tb.Kill();
    });
    tb = Tweens::MoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    // c kills itself from its own update: the running callback (and what it holds) must outlive the kill.
    int cUpdates = 0;
    Tween tc;
    std::string label(64, 'c');
    tc = Tweens::MoveX(c, 1.0f, 1.0f).OnUpdate([&, label] {
        if (++cUpdates == 3) {
            tc.Kill();
            Tweens::MoveY(c, 2.0f, 0.1f);  // may take the freed record: must wait for the next step
            events.push_back(label.substr(0, 1));
        }
    });
    // d chains a new tween from OnComplete, and that one completes its own predecessor's target again.
    Tweens::MoveX(d, 1.0f, 0.1f).OnComplete([&] { Tweens::MoveX(d, 3.0f, 0.1f).OnComplete(Mark("chain")); });
    Frames(5);
    float bx = b->position().x;
    EXPECT_NEAR(bx, 4.0f / 60.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(b->position().x, bx);
    EXPECT_EQ(cUpdates, 3);
    EXPECT_EQ(c->position().y, 2.0f);
    EXPECT_EQ(d->position().x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"c", "chain@12"}));

    // Restarting from its own OnComplete keeps an auto-killed tween alive for another round.
    int rounds = 0;
    Tween again;
    again = Tweens::MoveY(d, 1.0f, 0.1f).OnComplete([&] {
        if (++rounds < 3) again.Restart();
    });
    Frames(20);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(again.IsActive());

    // Completing every tween of a target from inside one of its own callbacks.
    int completes = 0;
    Tweens::MoveX(a, 9.0f, 1.0f).OnStart([&] { Tweens::Kill(a, true); }).OnComplete([&] { ++completes; });
    Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&] { ++completes; });
    // A callback that kills everything, itself included.
    Tweens::MoveX(b, 5.0f, 2.0f).OnComplete([&] { ++completes; });
    Tweens::MoveY(b, 1.0f, 0.05f).OnComplete([] { TweenManager::Get().KillAll(); });
    Frames(10);
    EXPECT_EQ(a->position().x, 9.0f);
    EXPECT_EQ(a->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(TweenManager::Get().TweenCount(), 0);
}

TEST_F(TweenLifetimeTest, GoingPastCapacityWarnsAndGrows) {
    TweenManager::Get().SetCapacity(4, 1);
    Transform* t = MakeTransform();
    int completes = 0;
    // Made from a callback during the step, so the record store grows under a running tween.
    Tweens::MoveX(t, 1.0f, 0.05f).OnComplete([&] {
        for (int i = 0; i < 300; ++i) Tweens::LocalRotate(t, float(i), 0.1f).OnComplete([&] { ++completes; });
    });
    Tweens::NewSequence().Append(Tweens::MoveY(t, 1.0f, 0.1f));
    Tweens::NewSequence().Append(Tweens::MoveY(t, 1.0f, 0.1f));
    Frames(20);
    EXPECT_EQ(completes, 300);
    EXPECT_TRUE(Logged("more than 4 tweens at once; capacity raised to 8"));
    EXPECT_TRUE(Logged("more than 1 sequences at once; capacity raised to 2"));
    EXPECT_GE(TweenManager::Get().TweenCapacity(), 300);
}
