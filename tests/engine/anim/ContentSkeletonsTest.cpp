/*
 * Loads the shipped skeleton files from the content directory and holds them to what the tests
 * list: names of animations and skins, attachments that resolve, body size, looks per skin, and
 * loops without a seam. Loading goes through a helper that fails the test on a logged line, so a
 * file that loads with complaints does not pass. Poses are sampled on a fresh skeleton and
 * animation state by setting the track's clock and applying it, with no frames stepped, so samples
 * do not influence one another. The content root and the skeleton cache are shared by the whole
 * process, which is why the fixture sets and restores them around each test.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/platform/Content.h"

using namespace Ombrix::Engine;

// The skeletons the game ships: every name the game asks for is there, and every skin can show every
// attachment its animations switch to.
namespace {
// Order matters only to the messages of the look comparison, where an index into the looks is also
// an index into this list.
const std::vector<std::string> kSkins = {"S0", "S1", "S2", "S3", "S4", "S5"};

class ContentSkeletonsTest : public ::testing::Test {
protected:
    // Skeleton paths are relative to the content root, so a cached skeleton from another root
    // would answer for the same path. Clearing the cache makes the first load of a test read from
    // the directory set here.
    void SetUp() override {
        previousRoot = Content::Root();
        Content::SetRoot(ORCHARD_CONTENT_DIR);
        SkeletonData::ClearCache();
    }
    // The cache is emptied again so that later tests, which may use the same relative paths under
    // another root, do not receive the shipped skeletons.
    void TearDown() override {
        Content::SetRoot(previousRoot);
        SkeletonData::ClearCache();
    }

    // The log is captured only while the file loads. The result is returned even when something
    // was logged and may be null, so callers assert it before use.
    std::shared_ptr<const SkeletonData> Load(const std::string& path) {
        AnimFixture::LogCapture log;
        auto data = SkeletonData::Load(path);
        EXPECT_TRUE(log.lines.empty()) << path << ": " << (log.lines.empty() ? "" : log.lines.front());
        return data;
    }

    // Non-fatal checks, so one run lists the missing names together. Names beyond the given ones
    // pass unnoticed.
    void ExpectNames(const SkeletonData& data, const std::vector<std::string>& animations,
                     const std::vector<std::string>& skins) {
        for (const auto& a : animations) EXPECT_TRUE(data.FindAnimation(a)) << data.name << " lacks " << a;
        for (const auto& s : skins) EXPECT_TRUE(data.FindSkin(s)) << data.name << " lacks skin " << s;
    }

    // Every attachment an animation keys resolves in every skin.
    void ExpectAttachmentsResolve(const std::shared_ptr<const SkeletonData>& data,
                                  const std::vector<std::string>& skins) {
        for (const std::string& skin : skins) {
            Skeleton skeleton(data);
            // An empty name skips the call and checks the skeleton as its constructor leaves it.
            if (!skin.empty()) {
                // A fatal failure here returns from this helper only: the remaining skins go
                // unchecked while the calling test carries on.
                ASSERT_TRUE(skeleton.SetSkins({skin}));
            }
            for (const Animation& animation : data->animations) {
                for (const AnimationTimeline& timeline : animation.timelines) {
                    // The target is used below as an index into the slots, so timelines of other
                    // kinds must be dropped first.
                    if (timeline.kind != TimelineKind::Attachment) continue;
                    for (const TimelineKey& key : timeline.keys) {
                        // A key that hides the slot's attachment has nothing to resolve.
                        if (key.hideAttachment) continue;
                        EXPECT_TRUE(skeleton.GetAttachment(timeline.target, key.attachment))
                            << data->name << " " << skin << " " << animation.name << " "
                            << data->slots[size_t(timeline.target)].name << "/" << key.attachment;
                    }
                }
            }
        }
    }

    // Returns the attachment names of the left eye and the mouth, which stand for the face. The
    // skeleton must have both slots, as the lookups are dereferenced directly.
    static std::vector<std::string> FaceAt(const std::shared_ptr<const SkeletonData>& data,
                                           const std::string& animation, float time) {
        Skeleton skeleton(data);
        AnimationState state(data);
        // Playing it once rather than looped lets a time equal to the duration show the last
        // moment instead of the first. Without an animation name the track stays empty and the
        // result is the face at rest.
        if (!animation.empty()) state.SetAnimation(0, animation, false)->SetTrackTime(time);
        state.Apply(skeleton);
        return {skeleton.FindSlot("eye_l")->attachmentName, skeleton.FindSlot("mouth")->attachmentName};
    }

    std::string previousRoot;
};
}  // namespace

TEST_F(ContentSkeletonsTest, FruitsHaveTheGamesAnimationsSkinsAndAUnitBody) {
    for (int kind = 0; kind <= 10; ++kind) {
        std::string path = "skeletons/fruit_" + std::to_string(kind) + ".json";
        auto data = Load(path);
        ASSERT_TRUE(data) << path;
        ExpectNames(*data, {"idle", "drop", "happy", "sad", "suprise", "satisfy", "die"}, kSkins);
        ExpectAttachmentsResolve(data, kSkins);

        // The body fills the unit circle: it stays inside it and covers most of it.
        Skeleton skeleton(data);
        const Slot* body = skeleton.FindSlot("body_outline");
        ASSERT_TRUE(body && body->attachment) << path;
        const SkeletonAttachment& shape = *body->attachment;
        // The polygon branch sums half the cross product of each edge's ends, the modulo joining
        // the last point to the first. The sign depends on the winding, hence the absolute value
        // below. The farthest point of a polygon from the origin is one of its corners, so corners
        // suffice for the reach.
        float area = 0.0f, reach = 0.0f;
        if (shape.shape == AttachmentShape::Polygon) {
            for (size_t i = 0; i < shape.points.size(); ++i) {
                Vector2 a = shape.points[i], b = shape.points[(i + 1) % shape.points.size()];
                area += 0.5f * (a.x * b.y - b.x * a.y);
                reach = std::max(reach, a.Length());
            }
        } else {
            // Ellipse area. The larger radius plus the centre's offset is an upper bound on the
            // reach: a circle of radius 0.9 shifted by 0.1 reaches 1.0.
            area = kPi * shape.radii.x * shape.radii.y;
            reach = std::max(shape.radii.x, shape.radii.y) + shape.centre.Length();
        }
        // The slack of 0.001 absorbs rounding. The area is measured against the unit circle's: a
        // diamond with corners at distance 1 has area 2, a share of 0.64, and would fail the 0.7
        // below.
        EXPECT_LE(reach, 1.001f) << path;
        EXPECT_GE(std::fabs(area) / kPi, 0.7f) << path;

        // Every expression shows a face of its own at its end, and the idle loop closes on itself.
        auto rest = FaceAt(data, "", 0.0f);
        for (const char* expression : {"happy", "sad", "suprise", "satisfy", "die", "drop"}) {
            auto start = FaceAt(data, expression, 0.05f);
            EXPECT_NE(start, rest) << path << " " << expression;
        }
        EXPECT_EQ(FaceAt(data, "idle", data->FindAnimation("idle")->duration), rest) << path;
    }
}

TEST_F(ContentSkeletonsTest, EachThemeChangesTheLook) {
    auto data = Load("skeletons/fruit_5.json");
    ASSERT_TRUE(data);
    // Flattens the drawn items into numbers, in drawing order. Skins that draw a different number
    // of items also compare as different, since the lists then differ in length.
    auto look = [&](const std::string& skin) {
        Skeleton skeleton(data);
        skeleton.SetSkins({skin});
        skeleton.UpdateWorldTransform();
        SkeletonDrawList list;
        skeleton.BuildDrawList(list);
        std::vector<float> values;
        for (const auto& item : list.items)
            values.insert(values.end(), {item.fill.r, item.fill.g, item.radii.x});
        return values;
    };
    std::vector<std::vector<float>> looks;
    for (const auto& skin : kSkins) looks.push_back(look(skin));
    // Compares each unordered pair once: six skins make 15 comparisons.
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_NE(looks[i], looks[j]) << kSkins[i] << " " << kSkins[j];
}

TEST_F(ContentSkeletonsTest, MascotAndPlateHaveTheirAnimations) {
    auto mascot = Load("skeletons/mascot.json");
    ASSERT_TRUE(mascot);
    std::vector<std::string> names = {"idle", "drop", "happy", "sad", "die"};
    // Each skin gets its own idle and a change to the next skin, wrapping at the end: 0 gives
    // idle_S0 and S0_S1, 5 gives idle_S5 and S5_S0.
    for (int k = 0; k < 6; ++k) {
        names.push_back(FormatText("idle_S{0}", k));
        names.push_back(FormatText("S{0}_S{1}", k, (k + 1) % 6));
    }
    ExpectNames(*mascot, names, kSkins);
    ExpectAttachmentsResolve(mascot, kSkins);

    auto plate = Load("skeletons/plate.json");
    ASSERT_TRUE(plate);
    ExpectNames(*plate, {"idle", "animation"}, {});
    ExpectAttachmentsResolve(plate, {""});
}

// The characters of the other screens: the names their screens play, and loops that close on themselves
// (the pose at the end of a loop is the pose it starts from, so the motion shows no jump).
TEST_F(ContentSkeletonsTest, ScreenCharactersHaveTheirAnimationsAndSeamlessLoops) {
    // Names under "loops" must exist and close on themselves; those under "once" need only exist.
    struct Case {
        const char* path;
        std::vector<std::string> loops;
        std::vector<std::string> once;
    };
    const Case cases[] = {
        {"skeletons/loading.json", {"idle"}, {"ready"}},
        {"skeletons/hippo.json", {"idle", "dance", "dance2", "dance3"}, {}},
        {"skeletons/capybara.json", {"idle", "dance", "dance2", "dance3", "dance4"}, {}},
        {"skeletons/victory_title.json", {"idle"}, {"animation"}},
    };
    // Returns five numbers per bone (x, y, rotation, two scales), then one alpha per slot, and
    // separately the attachment names. The comparison below finds the rotations by this layout, so
    // the two must change together.
    auto pose = [](const std::shared_ptr<const SkeletonData>& data, const std::string& animation,
                   float time) {
        Skeleton skeleton(data);
        AnimationState state(data);
        state.SetAnimation(0, animation, false)->SetTrackTime(time);
        state.Apply(skeleton);
        std::vector<float> values;
        for (const Bone& b : skeleton.bones())
            values.insert(values.end(), {b.x, b.y, b.rotation, b.scaleX, b.scaleY});
        for (const Slot& s : skeleton.slots()) values.push_back(s.color.a);
        std::vector<std::string> shown;
        for (const Slot& s : skeleton.slots()) shown.push_back(s.attachmentName);
        return std::pair{values, shown};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto data = Load(c.path);
        ASSERT_TRUE(data);
        std::vector<std::string> all = c.loops;
        all.insert(all.end(), c.once.begin(), c.once.end());
        ExpectNames(*data, all, {});
        ExpectAttachmentsResolve(data, {""});
        for (const std::string& loop : c.loops) {
            float end = data->FindAnimation(loop)->duration;
            auto [first, firstShown] = pose(data, loop, 0.0f);
            auto [last, lastShown] = pose(data, loop, end);
            ASSERT_EQ(first.size(), last.size());
            for (size_t i = 0; i < first.size(); ++i) {
                float a = first[i], b = last[i];
                // With 3 bones, value 7 is the second bone's rotation (7 % 5 is 2), while value 17
                // lies past the 15 bone numbers and is a slot's alpha, compared as it stands.
                if (i % 5 == 2 && i < data->bones.size() * 5) {  // rotations: a whole turn is no jump
                    // Brings the angle into -180 to 180 degrees, so that a loop ending at 360
                    // equals its start at 0.
                    a = std::remainder(a, 360.0f);
                    b = std::remainder(b, 360.0f);
                }
                EXPECT_NEAR(a, b, 1e-3f) << loop << " value " << i;
            }
            // A dance may switch faces as it starts over; an idle loop shows the same face throughout its
            // seam.
            if (loop == "idle") {
                EXPECT_EQ(firstShown, lastShown);
            }
        }
    }
}
