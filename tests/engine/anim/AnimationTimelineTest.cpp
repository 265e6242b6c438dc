#include <string>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

using namespace Ombrix::Engine;

namespace {
// Poses a fresh skeleton with one animation held at `time`.
struct Posed {
    std::shared_ptr<const SkeletonData> data = AnimFixture::Arm();
    Skeleton skeleton{data};

    Posed(const std::string& animation, float time) {
        AnimationState state(data);
        state.SetAnimation(0, animation, false)->SetTrackTime(time);
        state.Apply(skeleton);
    }
    const Bone& arm() { return *skeleton.FindBone("arm"); }
};

struct ValueCase {
    const char* animation;
    float time;
    float expected;
};

class BoneTimelineTest : public ::testing::TestWithParam<ValueCase> {};
}  // namespace

// Translate keys are offsets from the setup x (2); rotate keys add to the setup rotation (90); scale keys
// multiply the setup scale (1). The first key holds before it and the last after it.
TEST_P(BoneTimelineTest, ValueAtTime) {
    const ValueCase& c = GetParam();
    Posed posed(c.animation, c.time);
    std::string name = c.animation;
    float value = name == "move"    ? posed.arm().x
                  : name == "steps" ? posed.arm().rotation
                                    : posed.arm().scaleX;
    EXPECT_NEAR(value, c.expected, 1e-3f) << c.animation << " at " << c.time;
}

INSTANTIATE_TEST_SUITE_P(Keys, BoneTimelineTest,
                         ::testing::Values(ValueCase{"move", 0.0f, 2.0f},   // linear
                                           ValueCase{"move", 0.25f, 4.5f},  //
                                           ValueCase{"move", 1.0f, 12.0f},  //
                                           ValueCase{"move", 3.0f, 12.0f},  // held at the end
                                           ValueCase{"steps", 0.25f,
                                                     90.0f},  // stepped: no change until next key
                                           ValueCase{"steps", 0.49f, 90.0f},   //
                                           ValueCase{"steps", 0.5f, 130.0f},   // then linear
                                           ValueCase{"steps", 0.75f, 150.0f},  //
                                           ValueCase{"ease", 0.5f, 2.0f},      // bezier ease in-out
                                           ValueCase{"ease", 0.25f, 1.0f + 2.0f * 0.12916f},
                                           ValueCase{"ease", 0.75f, 1.0f + 2.0f * 0.87084f}));

TEST(SlotTimelineTest, ColoursBlendAndAttachmentsSwitch) {
    Posed start("tint", 0.0f);
    EXPECT_EQ(start.skeleton.FindSlot("a")->attachmentName, "dot");
    EXPECT_EQ(start.skeleton.FindSlot("c")->attachmentName, "ring");  // a slot with nothing at setup

    Posed mid("tint", 0.5f);
    const Slot& b = *mid.skeleton.FindSlot("b");
    EXPECT_NEAR(b.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(b.color.a, 1.0f, 1e-5f);  // the key's alpha replaces the slot's
    EXPECT_TRUE(mid.skeleton.FindSlot("a")->attachmentName.empty());
    EXPECT_EQ(mid.skeleton.FindSlot("a")->attachment, nullptr);

    Posed late("tint", 0.9f);
    const Slot& a = *late.skeleton.FindSlot("a");
    EXPECT_EQ(a.attachmentName, "star");
    ASSERT_TRUE(a.attachment);
    EXPECT_EQ(a.attachment->shape, AttachmentShape::Polygon);
}

TEST(SlotTimelineTest, UnkeyedSlotsShowTheirBaseValuesAgain) {
    auto data = AnimFixture::Arm();
    Skeleton skeleton(data);
    AnimationState state(data);
    skeleton.SetSlotColor("b", {0.2f, 0.4f, 0.6f, 1.0f});
    state.SetAnimation(0, "tint", false)->SetTrackTime(0.6f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindSlot("b")->color.r, 0.4f, 1e-5f);  // the animation rules while it plays
    state.ClearTracks();
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindSlot("b")->color.r, 0.2f, 1e-5f);  // then the colour code set returns
    EXPECT_EQ(skeleton.FindSlot("a")->attachmentName, "dot");
    EXPECT_TRUE(skeleton.FindSlot("c")->attachmentName.empty());
}
