#include <gtest/gtest.h>

#include <cstdint>

#include "PhysicsTestScene.h"
#include "engine/physics/FixtureTag.h"
#include "engine/physics/Physics2D.h"

using namespace Ombrix::Engine;
using namespace PhysicsTest;

namespace {

// The tag must survive a trip through user data of 32 bits (wasm32 and other 32-bit targets) as well as 64.
template <class Storage>
class FixtureTagTest : public ::testing::Test {};
using Storages = ::testing::Types<uint32_t, uint64_t>;
TYPED_TEST_SUITE(FixtureTagTest, Storages);

TYPED_TEST(FixtureTagTest, EverySlotSurvivesTheUserData) {
    using Tag = FixtureTag<TypeParam>;
    for (uint32_t slot : {0u, 1u, 2u, 4095u, 4096u, 0x000FFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu}) {
        TypeParam stored = Tag::Encode(slot);
        EXPECT_NE(stored, TypeParam(0)) << slot;
        EXPECT_LE(uint64_t(stored), uint64_t(UINT32_MAX)) << slot;
        EXPECT_EQ(Tag::Decode(stored), slot) << slot;
    }
}

TYPED_TEST(FixtureTagTest, ForeignUserDataNamesNoRecord) {
    using Tag = FixtureTag<TypeParam>;
    EXPECT_EQ(Tag::Decode(0), Tag::kNone);
    EXPECT_EQ(Tag::Encode(Tag::kNone), TypeParam(0));
    if constexpr (sizeof(TypeParam) > sizeof(uint32_t)) {
        EXPECT_EQ(Tag::Decode(TypeParam(1) << 40), Tag::kNone);
    }
}

class FixtureSlotReuseTest : public PhysicsTestBase {};

// Slots come back with a new generation each time a collider is removed and another added; contacts and
// queries must still find the newcomer, and never the one that left.
TEST_F(FixtureSlotReuseTest, RecycledSlotsStillCollideAndAnswerQueries) {
    PhysicsWorld::Get().settings.gravity = {0, 0};
    for (int round = 0; round < 5; ++round) {
        SceneObject* gone = Ball("gone", {20.0f, 0.0f}, 0.5f);
        Engine::RunFrames(1);
        SceneObject::Destroy(gone);
        Engine::RunFrames(1);
    }
    EXPECT_EQ(Physics2D::OverlapPoint({20.0f, 0.0f}), nullptr);

    SceneObject* left = Ball("left", {-1.0f, 0.0f}, 0.5f);
    SceneObject* right = Ball("right", {1.0f, 0.0f}, 0.5f);
    left->AddComponent<ContactProbe>();
    right->AddComponent<ContactProbe>();
    left->GetComponent<RigidBody2D>()->SetVelocity({2, 0});
    Collider2D* found = Physics2D::OverlapPoint({1.0f, 0.0f});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "right");
    ASSERT_TRUE(RunUntil([] { return Count("left", "begin") + Count("right", "begin") >= 2; }, 120));
    EXPECT_EQ(Count("left", "begin"), 1);
    EXPECT_EQ(Count("right", "begin"), 1);
}

}  // namespace
