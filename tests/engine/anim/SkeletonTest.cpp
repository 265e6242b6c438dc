/*
 * Checks the skeleton runtime against one small arm rig: bone transforms, the list of shapes to
 * draw, skins, slot colours and swapping the data. Local bone values, position and scale reach
 * world space when UpdateWorldTransform runs, so the tests call it after changing them and before
 * reading positions. BuildDrawList then turns bones, slot attachments and colours into draw items,
 * which the tests look at by slot. Skins decide which attachment a slot's name stands for, and
 * they take effect on the slots without a transform update.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Skin.h"

using namespace Ombrix::Engine;
using AnimFixture::LogCapture;

namespace {
void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// The result points into the list itself, so it is good only until the list is cleared, rebuilt or
// destroyed. A slot that drew nothing gives null, which is why callers assert on it before reading
// it.
const SkeletonDrawItem* ItemOfSlot(const SkeletonDrawList& list, int slot) {
    for (const auto& item : list.items)
        if (item.slot == slot) return &item;
    return nullptr;
}

// Angles of an axis, compared modulo 180 degrees.
float AxisDelta(float a, float b) {
    // An axis has no direction, so 180 degrees apart counts as equal: 270 against 90 gives 180,
    // which fmod turns into 0. The min below covers the wrap from the other side: 179 against 1
    // gives 178, and 180 - 178 leaves the true gap of 2.
    float d = std::fmod(std::fabs(a - b), 180.0f);
    return std::min(d, 180.0f - d);
}

class SkeletonTest : public ::testing::Test {
protected:
    std::shared_ptr<const SkeletonData> data = AnimFixture::Arm();
    Skeleton skeleton{data};
};
}  // namespace

TEST_F(SkeletonTest, BoneWorldTransformsFollowTheHierarchy) {
    skeleton.UpdateWorldTransform();
    const Bone& arm = *skeleton.FindBone("arm");
    const Bone& hand = *skeleton.FindBone("hand");
    ExpectNear(arm.WorldPosition(), {2, 0});
    EXPECT_NEAR(arm.WorldRotation(), 90.0f, 1e-4f);
    // The hand sits one unit along the arm's x axis, which points up, and stretches that axis twice.
    ExpectNear(hand.WorldPosition(), {2, 1});
    ExpectNear(hand.LocalToWorld({1, 0}), {2, 3});
    // The hand's y axis is not stretched and points left after the arm's quarter turn, so (0, 1)
    // lands one unit left of (2, 1).
    ExpectNear(hand.LocalToWorld({0, 1}), {1, 1});
    ExpectNear(hand.WorldToLocal({2, 3}), {1, 0});

    // Placed in the world, and with the skeleton's own offset and scale.
    skeleton.position = {1, 0};
    skeleton.scale = {1, -1};
    // The skeleton's own scale and position apply first and the outer transform last. The hand at
    // (2, 1) is mirrored to (2, -1), moved to (3, -1), doubled to (6, -2) and shifted by 10 to
    // (16, -2).
    skeleton.UpdateWorldTransform(Affine2D::TRS({10, 0}, 0.0f, {2, 2}));
    ExpectNear(skeleton.FindBone("hand")->WorldPosition(), {10 + 2 * 3, -2});

    // Local changes show after the next update.
    skeleton.position = {};
    skeleton.scale = {1, 1};
    skeleton.FindBone("arm")->rotation = 0.0f;
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.FindBone("hand")->WorldPosition(), {3, 0});
    skeleton.SetBonesToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 90.0f);
}

TEST_F(SkeletonTest, DrawListPlacesShapesInWorldSpaceInSlotOrder) {
    skeleton.SetSlotAttachment("c", "ring");
    skeleton.UpdateWorldTransform();
    SkeletonDrawList list;
    skeleton.BuildDrawList(list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].slot, 0);
    EXPECT_EQ(list.items[2].slot, 2);

    const SkeletonDrawItem& dot = list.items[0];
    EXPECT_EQ(dot.shape, SkeletonDrawShape::Circle);
    ExpectNear(dot.centre, {2, 0});
    EXPECT_NEAR(dot.radii.x, 0.5f, 1e-5f);

    // The box on the stretched hand: twice as long along the hand's axis, which points up.
    const SkeletonDrawItem& box = list.items[1];
    EXPECT_EQ(box.shape, SkeletonDrawShape::RoundedRect);
    ExpectNear(box.centre, {2, 1});
    EXPECT_NEAR(AxisDelta(box.rotation, 90.0f), 0.0f, 1e-3f);
    ExpectNear(box.radii, {1.0f, 0.5f});
    // The slot's half alpha reaches the colour.
    EXPECT_FLOAT_EQ(box.fill.g, 1.0f);
    EXPECT_NEAR(box.fill.a, 128.0f / 255.0f, 1e-5f);

    // A circle on a bone turned 30 degrees and stretched twice along x becomes an ellipse.
    const SkeletonDrawItem& ring = list.items[2];
    EXPECT_EQ(ring.shape, SkeletonDrawShape::Ellipse);
    ExpectNear(ring.radii, {2.0f, 1.0f});
    EXPECT_NEAR(AxisDelta(ring.rotation, 30.0f), 0.0f, 1e-3f);
    EXPECT_FALSE(ring.HasFill());
    // The stroke has one width although the two axes scale differently, so the expected factor is
    // the geometric mean of 2 and 1, the square root of 2.
    EXPECT_NEAR(ring.strokeWidth, 0.1f * std::sqrt(2.0f), 1e-5f);

    // Polygons carry their transformed points.
    skeleton.SetSlotAttachment("a", "star");
    skeleton.UpdateWorldTransform();
    list.Clear();
    skeleton.BuildDrawList(list);
    const SkeletonDrawItem* star = ItemOfSlot(list, 0);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->shape, SkeletonDrawShape::Polygon);
    ASSERT_EQ(star->pointCount, 3u);
    ExpectNear(list.PointsOf(*star)[1], {2, 1});  // (1, 0) on the upright arm
    ExpectNear(list.PointsOf(*star)[2], {1, 0});

    // A transparent skeleton draws nothing.
    skeleton.color.a = 0.0f;
    list.Clear();
    skeleton.BuildDrawList(list);
    EXPECT_TRUE(list.items.empty());
}

TEST_F(SkeletonTest, SkinsOverrideTheDefaultSkinAndMissingNamesLog) {
    EXPECT_FLOAT_EQ(skeleton.slots()[0].attachment->radii.x, 0.5f);
    ASSERT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(skeleton.skinName(), "red");
    EXPECT_FLOAT_EQ(skeleton.slots()[0].attachment->radii.x, 0.25f);
    // What the skin lacks comes from the default skin.
    EXPECT_FLOAT_EQ(skeleton.slots()[1].attachment->radii.x, 0.5f);

    LogCapture log;
    EXPECT_FALSE(skeleton.SetSkin("gold"));
    EXPECT_TRUE(log.Has("Name skin gold is null"));
    EXPECT_EQ(skeleton.skinName(), "red");
}

TEST_F(SkeletonTest, CompositeSkinsLetLaterNamesWinAndSkipMissingOnes) {
    LogCapture log;
    ASSERT_TRUE(skeleton.SetSkins({"big", "nothing", "red"}));
    EXPECT_TRUE(log.Has("Name skin nothing is null"));
    EXPECT_EQ(skeleton.skinName(), "big");                            // named after the first name
    EXPECT_FLOAT_EQ(skeleton.slots()[0].attachment->radii.x, 0.25f);  // red covers big
    EXPECT_FLOAT_EQ(skeleton.slots()[1].attachment->radii.x, 1.5f);   // only big has it
    EXPECT_FLOAT_EQ(skeleton.slots()[0].attachment->fill.r, 1.0f);

    // With the order turned round, big covers red in slot 0, so the radius goes from 0.25 to 2.
    ASSERT_TRUE(skeleton.SetSkins({"red", "big"}));
    EXPECT_FLOAT_EQ(skeleton.slots()[0].attachment->radii.x, 2.0f);

    // No name found: nothing changes.
    EXPECT_FALSE(skeleton.SetSkins({"gold", "silver"}));
    EXPECT_EQ(skeleton.skinName(), "red");
    EXPECT_FLOAT_EQ(skeleton.slots()[0].attachment->radii.x, 2.0f);
    // The data's own skins are untouched by composites.
    EXPECT_EQ(data->FindSkin("red")->size(), 1u);
}

TEST_F(SkeletonTest, OneSkinIsWornAsItIsAndPutsTheSlotsBackToTheSetupPose) {
    // The star is put on by hand first, so finding dot again below shows that SetSkins resets the
    // attachments and does not only look up the current name in the new skin.
    ASSERT_TRUE(skeleton.SetSlotAttachment("a", "star"));
    ASSERT_TRUE(skeleton.SetSkins({"red"}));
    EXPECT_EQ(skeleton.skin(), data->FindSkin("red"));  // no copy of it
    EXPECT_EQ(skeleton.slots()[0].attachmentName, "dot");
    EXPECT_FLOAT_EQ(skeleton.slots()[0].attachment->radii.x, 0.25f);
    EXPECT_FLOAT_EQ(skeleton.slots()[1].attachment->radii.x, 0.5f);  // from the default skin

    LogCapture log;
    EXPECT_FALSE(skeleton.SetSkins({"gold"}));
    EXPECT_TRUE(log.Has("Name skin gold is null"));
    EXPECT_EQ(skeleton.skinName(), "red");
}

TEST(SkinTest, AttachmentsAreFoundBySlotAndNameAndANameSetAgainReplacesItsEntry) {
    // The radius serves as a tag that tells which SetAttachment call an entry came from.
    auto attachment = [](float radius) {
        auto a = std::make_shared<SkeletonAttachment>();
        a->radii = {radius, radius};
        return a;
    };
    Skin skin("s");
    skin.SetAttachment(0, "dot", attachment(1));
    skin.SetAttachment(2, "dot", attachment(2));
    skin.SetAttachment(0, "ring", attachment(3));
    skin.SetAttachment(0, "dot", attachment(4));
    Skin over("over");
    over.SetAttachment(2, "dot", attachment(5));
    over.SetAttachment(3, "star", attachment(6));
    Skin both("both");
    both.AddSkin(skin);
    both.AddSkin(over);
    struct Case {
        const Skin* skin;
        int slot;
        const char* name;
        float radius;  // 0: not found
    };
    // A name counts only together with its slot: ring is in slot 0 and not in slot 2. Slots
    // without entries, such as 9 and even -1, give null rather than an error. The last row shows
    // that merging into both left over as it was.
    const Case cases[] = {
        {&skin, 0, "dot", 4},  {&skin, 2, "dot", 2}, {&skin, 0, "ring", 3}, {&skin, 1, "dot", 0},
        {&skin, 2, "ring", 0}, {&skin, 9, "dot", 0}, {&skin, -1, "dot", 0}, {&skin, 0, "", 0},
        {&both, 0, "dot", 4},  {&both, 2, "dot", 5}, {&both, 3, "star", 6}, {&both, 0, "ring", 3},
        {&over, 0, "dot", 0},
    };
    for (const Case& c : cases) {
        const SkeletonAttachment* found = c.skin->GetAttachment(c.slot, c.name);
        SCOPED_TRACE(c.skin->name() + " slot " + std::to_string(c.slot) + " " + c.name);
        if (c.radius == 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_FLOAT_EQ(found->radii.x, c.radius);
        }
    }
    EXPECT_EQ(skin.size(), 3u);
    EXPECT_EQ(over.size(), 2u);
    // 3 from skin plus 2 from over is 5, less the slot 2 dot that both of them have.
    EXPECT_EQ(both.size(), 4u);
}

TEST_F(SkeletonTest, SlotColoursTintTheirShapesAndMissingSlotsLog) {
    LogCapture log;
    EXPECT_TRUE(skeleton.SetSlotColor("a", {0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(skeleton.SetSlotColor("zz", Color::White()));
    EXPECT_TRUE(log.Has("Slot zz was not found"));
    // Slot and skeleton colours multiply channel by channel on top of the shape's fill: red 0.5 x
    // 1 = 0.5, green 0.5 x 0 = 0, alpha 1 x 0.5 = 0.5.
    skeleton.color = {1.0f, 0.0f, 1.0f, 0.5f};
    skeleton.UpdateWorldTransform();
    SkeletonDrawList list;
    skeleton.BuildDrawList(list);
    const SkeletonDrawItem* dot = ItemOfSlot(list, 0);
    ASSERT_TRUE(dot);
    EXPECT_FLOAT_EQ(dot->fill.r, 0.5f);
    EXPECT_FLOAT_EQ(dot->fill.g, 0.0f);
    EXPECT_FLOAT_EQ(dot->fill.a, 0.5f);
    // The setup pose brings the data's colour back.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.slots()[0].color, Color::White());
}

TEST_F(SkeletonTest, DataSwapRebuildsBonesAndSlotsAndKeepsPlacement) {
    skeleton.SetSkin("red");
    skeleton.color = {1, 1, 1, 0.3f};
    skeleton.scale = {2, 2};
    auto other = SkeletonJson::Parse(nlohmann::json::parse(R"({
        "bones": [{"name": "root"}, {"name": "leg", "parent": "root", "y": -1}],
        "slots": [{"name": "foot", "bone": "leg", "attachment": "shoe"}],
        "skins": {"default": {"foot": {"shoe": {"type": "ellipse", "rx": 0.3, "ry": 0.1, "fill": "884400"}}}}
    })"),
                                     "leg.json");
    ASSERT_TRUE(other);
    skeleton.SetData(other);
    EXPECT_EQ(skeleton.data(), other);
    EXPECT_EQ(skeleton.bones().size(), 2u);
    EXPECT_FALSE(skeleton.FindBone("arm"));
    EXPECT_FALSE(skeleton.FindSlot("a"));
    // The red skin belongs to the old data, so the swap drops it.
    EXPECT_EQ(skeleton.skin(), nullptr);
    EXPECT_FLOAT_EQ(skeleton.color.a, 0.3f);
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.FindBone("leg")->WorldPosition(), {0, -2});
    // The swap alone resolves the slot's shoe through the default skin, as no SetSkin call is made
    // for the new data.
    ASSERT_TRUE(skeleton.FindSlot("foot")->attachment);
    EXPECT_FLOAT_EQ(skeleton.FindSlot("foot")->attachment->radii.x, 0.3f);
    skeleton.SetData(nullptr);  // ignored
    EXPECT_EQ(skeleton.data(), other);
}
