#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

using namespace Ombrix::Engine;
using AnimFixture::LogCapture;

namespace {
class AnimationStateTest : public ::testing::Test {
protected:
    std::shared_ptr<const SkeletonData> data = AnimFixture::Arm();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> journal;

    // Records start, complete, end and event callbacks as "kind:animation".
    void Watch() {
        AnimationStateListener l;
        l.onStart = [this](TrackEntry& e) { journal.push_back("start:" + e.animationName()); };
        l.onComplete = [this](TrackEntry& e) { journal.push_back("complete:" + e.animationName()); };
        l.onEnd = [this](TrackEntry& e) { journal.push_back("end:" + e.animationName()); };
        l.onEvent = [this](TrackEntry&, const AnimationEvent& ev) { journal.push_back("event:" + ev.name); };
        state.AddListener(l);
    }
    float ArmX() {
        state.Apply(skeleton);
        return skeleton.FindBone("arm")->x;
    }
    // Steps of 1/60 s, as the game's frames.
    void Run(float seconds) {
        int frames = int(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) state.Update(1.0f / 60.0f);
    }
};
}  // namespace

TEST_F(AnimationStateTest, LoopingEntriesCompleteOncePerLoopWithEvents) {
    Watch();
    TrackEntry* entry = state.SetAnimation(0, "move", true);
    ASSERT_TRUE(entry);
    int completes = 0;
    entry->onComplete = [&](TrackEntry& e) {
        ++completes;
        EXPECT_EQ(e.completedLoops(), completes);
    };
    state.Update(0.4f);
    state.Update(0.4f);
    EXPECT_EQ(completes, 0);
    state.Update(0.4f);  // passes 1.0
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(entry->AnimationTime(), 0.2f, 1e-5f);
    state.Update(2.0f);  // passes 2.0 and 3.0 in one step
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"start:move", "event:half", "complete:move", "event:half",
                                                 "complete:move", "event:half", "complete:move"}));
}

TEST_F(AnimationStateTest, AHugeStepCountsEveryLoopButReportsABoundedNumber) {
    TrackEntry* entry = state.SetAnimation(0, "move", true);
    int reports = 0, lastCount = 0;
    entry->onComplete = [&](TrackEntry& e) {
        ++reports;
        lastCount = e.completedLoops();
    };
    state.Update(1000.5f);
    EXPECT_EQ(lastCount, 1000);
    EXPECT_EQ(entry->completedLoops(), 1000);
    EXPECT_LE(reports, 64);
    EXPECT_NEAR(entry->AnimationTime(), 0.5f, 1e-2f);
}

TEST_F(AnimationStateTest, AnEntryThatDoesNotLoopCompletesOnceAndHoldsItsLastFrame) {
    Watch();
    TrackEntry* entry = state.SetAnimation(0, "move", false);
    Run(1.5f);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(entry->completedLoops(), 1);
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_NEAR(ArmX(), 12.0f, 1e-4f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start:move", "event:half", "complete:move"}));
}

TEST_F(AnimationStateTest, QueuedEntriesStartAfterThePreviousEndPlusTheirDelay) {
    Watch();
    TrackEntry* first = state.SetAnimation(0, "move", false);
    TrackEntry* second = state.AddAnimation(0, "steps", false, 0.5f);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->next(), second);
    EXPECT_FLOAT_EQ(second->delay(), 0.5f);
    state.Update(1.4f);
    EXPECT_EQ(state.GetCurrent(0), first);
    state.Update(0.2f);  // 1.6 > 1.0 + 0.5
    ASSERT_EQ(state.GetCurrent(0), second);
    EXPECT_NEAR(second->trackTime(), 0.1f, 1e-5f);
    EXPECT_TRUE(state.IsPlaying(0, "steps"));
    EXPECT_EQ(journal, (std::vector<std::string>{"start:move", "event:half", "complete:move", "end:move",
                                                 "start:steps"}));
}

TEST_F(AnimationStateTest, AQueuedEntryWaitsForTheEndOfTheCurrentLoop) {
    state.SetAnimation(0, "move", true);
    state.Update(1.3f);
    TrackEntry* next = state.AddAnimation(0, "hold", true, 0.0f);
    state.Update(0.6f);  // 1.9: still in the second loop
    EXPECT_TRUE(state.IsPlaying(0, "move"));
    state.Update(0.2f);  // 2.1
    EXPECT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, AddingToAnEmptyTrackWaitsForTheDelay) {
    TrackEntry* entry = state.AddAnimation(0, "move", false, 0.5f);
    ASSERT_TRUE(entry);
    EXPECT_FALSE(state.IsPlaying(0, "move"));
    EXPECT_NEAR(ArmX(), 2.0f, 1e-5f);  // nothing keyed while waiting
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0), entry);
    // With no delay it starts at once.
    TrackEntry* now = state.AddAnimation(1, "steps", false, 0.0f);
    EXPECT_EQ(state.GetCurrent(1), now);
}

TEST_F(AnimationStateTest, MixingBlendsFromTheOldPoseOverTheMixDuration) {
    state.SetAnimation(0, "move", true);
    state.Update(0.5f);
    EXPECT_NEAR(ArmX(), 7.0f, 1e-4f);
    TrackEntry* hold = state.SetAnimation(0, "hold", false);
    EXPECT_FLOAT_EQ(hold->mixDuration, 0.4f);  // from the data's pairs
    state.Update(0.1f);
    ASSERT_TRUE(hold->mixingFrom());
    EXPECT_EQ(hold->mixingFrom()->animationName(), "move");
    // "move" went on to 0.6 (x = 8); "hold" puts x at -8; a quarter of the way after 0.1 of 0.4 s.
    EXPECT_NEAR(ArmX(), 8.0f + (-8.0f - 8.0f) * 0.25f, 1e-3f);
    state.Update(0.2f);
    EXPECT_NEAR(ArmX(), 10.0f + (-8.0f - 10.0f) * 0.75f, 1e-3f);
    state.Update(0.1f);
    EXPECT_EQ(hold->mixingFrom(), nullptr);
    EXPECT_NEAR(ArmX(), -8.0f, 1e-4f);
}

TEST_F(AnimationStateTest, MixDurationsComeFromTheEntryThePairOrTheDefault) {
    state.defaultMix = 0.25f;
    state.SetMix("steps", "move", 0.05f);
    state.SetAnimation(0, "steps", false);
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "move", false)->mixDuration, 0.05f);
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "ease", false)->mixDuration, 0.25f);
    // A mix of zero switches at once.
    state.Update(0.1f);
    TrackEntry* hold = state.SetAnimation(0, "hold", false);
    hold->mixDuration = 0.0f;
    state.Update(0.01f);
    EXPECT_EQ(hold->mixingFrom(), nullptr);
    EXPECT_NEAR(ArmX(), -8.0f, 1e-4f);
}

TEST_F(AnimationStateTest, ReplacingAnEntryNeverShownDoesNotMixFromIt) {
    state.SetAnimation(0, "move", true);
    state.Update(0.5f);
    state.SetAnimation(0, "ease", false);  // replaced in the same frame, before any update
    TrackEntry* hold = state.SetAnimation(0, "hold", false);
    hold->mixDuration = 0.4f;
    state.Update(0.1f);
    ASSERT_TRUE(hold->mixingFrom());
    EXPECT_EQ(hold->mixingFrom()->animationName(), "move");
}

TEST_F(AnimationStateTest, TheCurrentEntryTellsWhatPlaysAndTheSameNameRestarts) {
    Watch();
    TrackEntry* first = state.SetAnimation(0, "move", false);
    EXPECT_TRUE(state.IsPlaying(0, "move"));
    EXPECT_FALSE(state.IsPlaying(0, "hold"));
    EXPECT_FALSE(state.IsPlaying(3, "move"));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "move");
    state.Update(0.3f);
    Ref<TrackEntry> old(first);
    TrackEntry* again = state.SetAnimation(0, "move", false);
    EXPECT_NE(again, first);
    EXPECT_FLOAT_EQ(again->trackTime(), 0.0f);
    EXPECT_TRUE(old);  // still mixing out
    state.Update(0.1f);
    EXPECT_FALSE(old);  // disposed once the (zero) mix is over
    EXPECT_EQ(journal, (std::vector<std::string>{"start:move", "end:move", "start:move"}));
}

TEST_F(AnimationStateTest, EmptyAnimationsFadeATrackOutAndLeaveItEmpty) {
    state.SetAnimation(0, "hold", true);
    state.Update(0.1f);
    EXPECT_NEAR(ArmX(), -8.0f, 1e-4f);
    TrackEntry* empty = state.SetEmptyAnimation(0, 0.2f);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    EXPECT_FALSE(state.IsPlaying(0, "hold"));
    state.Update(0.1f);
    EXPECT_NEAR(ArmX(), -8.0f + (2.0f + 8.0f) * 0.5f, 1e-3f);
    state.Update(0.15f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NEAR(ArmX(), 2.0f, 1e-5f);
}

TEST_F(AnimationStateTest, ClearingEndsCurrentAndQueuedEntriesAndRestoresTheBasePose) {
    Watch();
    state.SetAnimation(0, "move", false);
    state.AddAnimation(0, "steps", false, 0.0f);
    state.SetAnimation(1, "tint", true);
    state.Update(0.5f);
    journal.clear();
    state.ClearTracks();
    EXPECT_EQ(journal, (std::vector<std::string>{"end:move", "end:steps", "end:tint"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_FALSE(state.Apply(skeleton));
    EXPECT_NEAR(skeleton.FindBone("arm")->x, 2.0f, 1e-5f);
}

TEST_F(AnimationStateTest, CallbacksMaySetAnimations) {
    // As the mascot does: when the drop completes, go back to the idle loop.
    TrackEntry* drop = state.SetAnimation(0, "move", false);
    drop->onComplete = [this](TrackEntry&) { state.SetAnimation(0, "hold", true); };
    int ends = 0;
    drop->onEnd = [&](TrackEntry&) {
        ++ends;
        state.ClearTrack(2);  // harmless on an empty track
    };
    Run(1.2f);
    EXPECT_TRUE(state.IsPlaying(0, "hold"));
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    state.timeScale = 2.0f;
    TrackEntry* entry = state.SetAnimation(0, "move", true);
    entry->timeScale = 0.25f;
    state.Update(1.0f);
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-5f);
    entry->timeScale = 0.0f;
    state.Update(1.0f);
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-5f);
}

TEST_F(AnimationStateTest, HigherTracksLayerOverLowerOnesByAlpha) {
    auto layered = SkeletonJson::Parse(nlohmann::json::parse(R"({
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
        "animations": {
            "walk": {"bones": {"arm": {"translate": [{"time": 0, "x": 4, "y": 1}]}}},
            "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 30}],
                                       "translate": [{"time": 0, "x": 0, "y": 3}]}}}}
    })"),
                                       "layered");
    ASSERT_TRUE(layered);
    Skeleton s(layered);
    AnimationState layers(layered);
    layers.SetAnimation(0, "walk", true);
    layers.SetAnimation(1, "wave", true)->alpha = 0.5f;
    layers.Update(0.1f);
    layers.Apply(s);
    const Bone& arm = *s.FindBone("arm");
    EXPECT_NEAR(arm.x, 2.0f, 1e-5f);  // halfway from walk's 4 to wave's 0
    EXPECT_NEAR(arm.y, 2.0f, 1e-5f);
    EXPECT_NEAR(arm.rotation, 15.0f, 1e-5f);
}

TEST_F(AnimationStateTest, UnknownNamesLogAndChangeNothing) {
    LogCapture log;
    state.SetAnimation(0, "move", true);
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "swim", true, 0.0f), nullptr);
    EXPECT_TRUE(log.Has("Animation fly was not found"));
    EXPECT_TRUE(log.Has("Animation swim was not found"));
    EXPECT_TRUE(state.IsPlaying(0, "move"));
    EXPECT_EQ(state.GetCurrent(0)->next(), nullptr);
}

TEST_F(AnimationStateTest, DataSwapClearsTheTracks) {
    Watch();
    state.SetAnimation(0, "move", true);
    state.Update(0.1f);
    auto other = SkeletonJson::Parse(nlohmann::json::parse(R"({"bones": [{"name": "root"}],
        "animations": {"spin": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 360}]}}}}})"),
                                     "other");
    state.SetData(other);
    EXPECT_EQ(journal.back(), "end:move");
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_TRUE(state.SetAnimation(0, "spin", true));
    EXPECT_FALSE(state.SetAnimation(0, "move", true));
}

// A pose that stays the same (a finished entry held on its last frame) is applied again without being
// sampled; whatever else changed the skeleton in between must still show, or be undone as before.
TEST_F(AnimationStateTest, AHeldPoseStillAnswersChangesMadeInBetween) {
    state.SetAnimation(0, "move", false);
    Run(1.5f);  // held at x = 2 + 10
    EXPECT_FLOAT_EQ(ArmX(), 12.0f);
    EXPECT_FLOAT_EQ(ArmX(), 12.0f);

    // A bone moved by hand goes back to the pose, as on every apply.
    skeleton.FindBone("arm")->x = 99.0f;
    EXPECT_FLOAT_EQ(ArmX(), 12.0f);

    // Base values set by code show on the slots the animation leaves alone.
    skeleton.SetSlotColor("a", {0.25f, 0.5f, 0.75f, 1.0f});
    skeleton.SetSlotAttachment("a", "star");
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindSlot("a")->color.r, 0.25f);
    EXPECT_EQ(skeleton.FindSlot("a")->attachmentName, "star");
    ASSERT_TRUE(skeleton.FindSlot("a")->attachment);
    EXPECT_EQ(skeleton.FindSlot("a")->attachment->shape, AttachmentShape::Polygon);

    // Another state posing the same skeleton, then this one again: this one's pose comes back whole.
    AnimationState other(data);
    other.SetAnimation(0, "tint", false)->SetTrackTime(0.6f);
    other.Apply(skeleton);
    EXPECT_TRUE(skeleton.FindSlot("a")->attachmentName.empty());
    EXPECT_FLOAT_EQ(skeleton.FindSlot("b")->color.r, 0.4f);
    EXPECT_FLOAT_EQ(ArmX(), 12.0f);
    EXPECT_EQ(skeleton.FindSlot("a")->attachmentName, "star");
    EXPECT_FLOAT_EQ(skeleton.FindSlot("b")->color.r, 1.0f);

    // A second skeleton gets the pose too; a new entry or weight is sampled anew.
    Skeleton second(data);
    state.Apply(second);
    EXPECT_FLOAT_EQ(second.FindBone("arm")->x, 12.0f);
    state.GetCurrent(0)->alpha = 0.5f;
    EXPECT_FLOAT_EQ(ArmX(), 7.0f);
    state.SetAnimation(0, "hold", false)->mixDuration = 0.0f;
    Run(0.1f);
    EXPECT_FLOAT_EQ(ArmX(), -8.0f);
}

TEST_F(AnimationStateTest, AOneShotHeldAtItsEndKeepsItsPoseAndClocksAndPlaysAgainWhenSetBack) {
    Watch();
    TrackEntry* entry = state.SetAnimation(0, "move", false);
    Run(1.5f);
    // The arm stands at x = 2 and the animation moves it 10 further.
    EXPECT_NEAR(ArmX(), 12.0f, 1e-4f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start:move", "event:half", "complete:move"}));
    // Held: the clocks go on, nothing more is told, the pose stays.
    Run(1.0f);
    EXPECT_NEAR(entry->trackTime(), 2.5f, 1e-4f);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_NEAR(ArmX(), 12.0f, 1e-4f);
    // Bones set from outside are put back by the next pose.
    skeleton.FindBone("arm")->x = 3.0f;
    EXPECT_NEAR(ArmX(), 12.0f, 1e-4f);
    // Set back before its event, it plays it again and moves.
    entry->SetTrackTime(0.25f);
    Run(0.5f);
    EXPECT_EQ(journal.back(), "event:half");
    EXPECT_NEAR(ArmX(), 9.5f, 1e-3f);
}

namespace {
// What a skeleton renderer does each frame: the held shortcut, else a full update and pose.
bool Step(AnimationState& state, Skeleton& skeleton, float seconds) {
    if (state.AdvanceHeld(seconds, skeleton)) return true;
    state.Update(seconds);
    state.Apply(skeleton);
    return false;
}

// A state stepped with the shortcut and one always updated and posed in full, on skeletons of their own.
struct HeldPair {
    std::shared_ptr<const SkeletonData> data = AnimFixture::Arm();
    Skeleton fastSkeleton{data}, fullSkeleton{data};
    AnimationState fast{data}, full{data};

    int Run(int frames) {
        int held = 0;
        for (int i = 0; i < frames; ++i) {
            held += Step(fast, fastSkeleton, 1.0f / 60.0f) ? 1 : 0;
            full.Update(1.0f / 60.0f);
            full.Apply(fullSkeleton);
        }
        return held;
    }
    void ExpectSame(const std::string& what) {
        SCOPED_TRACE(what);
        for (size_t b = 0; b < fullSkeleton.bones().size(); ++b) {
            const Bone& f = std::as_const(fastSkeleton).bones()[b];
            const Bone& r = std::as_const(fullSkeleton).bones()[b];
            EXPECT_EQ(f.x, r.x);
            EXPECT_EQ(f.y, r.y);
            EXPECT_EQ(f.rotation, r.rotation);
        }
        for (size_t s = 0; s < fullSkeleton.slots().size(); ++s) {
            const Slot& f = fastSkeleton.slots()[s];
            const Slot& r = fullSkeleton.slots()[s];
            EXPECT_EQ(f.color.r, r.color.r);
            EXPECT_EQ(f.color.a, r.color.a);
            EXPECT_EQ(f.attachmentName, r.attachmentName);
        }
        ASSERT_EQ(fast.TrackCount(), full.TrackCount());
        for (int t = 0; t < full.TrackCount(); ++t) {
            TrackEntry* f = fast.GetCurrent(t);
            TrackEntry* r = full.GetCurrent(t);
            ASSERT_EQ(f == nullptr, r == nullptr);
            if (!r) continue;
            EXPECT_EQ(f->animationName(), r->animationName());
            EXPECT_EQ(f->trackTime(), r->trackTime());  // the very same float sums
            EXPECT_EQ(f->mixTime(), r->mixTime());
        }
    }
};
}  // namespace

// A state whose entries all hold their last frame skips sampling and posing, and its clocks still move
// exactly as a full update moves them; anything that changes the pose ends the shortcut.
TEST(AnimationStateHeldTest, AHeldStateMovesOnlyItsClocksUntilThePoseWouldChange) {
    struct Case {
        const char* name;
        void (*change)(AnimationState& state, Skeleton& skeleton);
    };
    const Case cases[] = {
        {"a weight changed", [](AnimationState& s, Skeleton&) { s.GetCurrent(0)->alpha = 0.5f; }},
        {"a bone moved by hand", [](AnimationState&, Skeleton& k) { k.FindBone("arm")->x = 99.0f; }},
        {"a slot's base colour set",
         [](AnimationState&, Skeleton& k) {
             k.SetSlotColor("a", {0.25f, 0.5f, 0.75f, 1.0f});
         }},
        {"a new entry", [](AnimationState& s, Skeleton&) { s.SetAnimation(0, "hold", false); }},
        {"an entry queued", [](AnimationState& s, Skeleton&) { s.AddAnimation(0, "tint", false, 0.1f); }},
        {"set back in time", [](AnimationState& s, Skeleton&) { s.GetCurrent(0)->SetTrackTime(0.25f); }},
        {"a second track", [](AnimationState& s, Skeleton&) { s.SetAnimation(1, "tint", false); }},
        {"a track cleared", [](AnimationState& s, Skeleton&) { s.ClearTrack(0); }},
        {"another state posed the skeleton",
         [](AnimationState& s, Skeleton& k) {
             AnimationState other(s.data());
             other.SetAnimation(0, "tint", false)->SetTrackTime(0.6f);
             other.Apply(k);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldPair pair;
        pair.fast.SetAnimation(0, "move", false);
        pair.full.SetAnimation(0, "move", false);
        // Playing, nothing is held; once past its end, every frame is.
        EXPECT_EQ(pair.Run(60), 0);
        EXPECT_GT(pair.Run(120), 100);
        pair.ExpectSame("held");

        c.change(pair.fast, pair.fastSkeleton);
        c.change(pair.full, pair.fullSkeleton);
        EXPECT_FALSE(Step(pair.fast, pair.fastSkeleton, 1.0f / 60.0f));
        pair.full.Update(1.0f / 60.0f);
        pair.full.Apply(pair.fullSkeleton);
        pair.ExpectSame("the frame after the change");
        pair.Run(90);
        pair.ExpectSame("a while later");
    }
}
