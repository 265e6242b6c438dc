#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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

// The eased fraction of a bezier key is the plain bisection's, to the bit, over curves and fractions.
TEST(BezierEaseTest, MatchesOneHalvingAfterAnother) {
    auto cubic = [](float p1, float p2, float s) {
        float u = 1.0f - s;
        return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
    };
    auto plain = [&](const TimelineKey& key, float t) {
        float x1 = std::clamp(key.bezier[0], 0.0f, 1.0f), x2 = std::clamp(key.bezier[2], 0.0f, 1.0f);
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 24; ++i) {
            float s = 0.5f * (lo + hi);
            if (cubic(x1, x2, s) < t)
                lo = s;
            else
                hi = s;
        }
        return cubic(key.bezier[1], key.bezier[3], 0.5f * (lo + hi));
    };
    const std::array<float, 4> curves[] = {{0.42f, 0.0f, 0.58f, 1.0f}, {0.25f, 0.1f, 0.25f, 1.0f},
                                           {0.0f, 0.0f, 1.0f, 1.0f},   {0.9f, -0.4f, 0.1f, 1.6f},
                                           {1.2f, 0.5f, -0.3f, 0.5f},  {0.5f, 0.5f, 0.5f, 0.5f}};
    for (const auto& c : curves) {
        TimelineKey key;
        key.curve = CurveKind::Bezier;
        key.bezier = c;
        for (int i = -2; i <= 1002; ++i) {
            float t = float(i) / 1000.0f;
            EXPECT_EQ(std::bit_cast<uint32_t>(AnimationTimeline::Ease(key, t)),
                      std::bit_cast<uint32_t>(plain(key, t)))
                << "curve " << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " at " << t;
        }
    }
}
