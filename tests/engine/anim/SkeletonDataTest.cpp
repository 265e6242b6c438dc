/*
 * Tests the way from JSON text to shared skeleton data in three stages: parsing good input,
 * refusing malformed input with a logged reason, and loading files through the cache. The loading
 * tests write files into a temporary content root and then delete them, so that a later load can
 * succeed only from the cache. Failures are remembered as well as successes, and both last until
 * the cache is cleared. The content root, the cache and the raised content fault are shared by the
 * whole process, so tests must reset what they touch.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "AnimFixture.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"

using namespace Ombrix::Engine;
using AnimFixture::LogCapture;

TEST(SkeletonDataTest, ParsesBonesSlotsSkinsAnimationsAndMixes) {
    auto data = AnimFixture::Arm();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->bones[2].name, "hand");
    // Parents and slots refer to bones by index, so this is the second bone in the list.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[1].bone, 2);
    // The alpha is a byte divided by 255, so 128 gives about 0.502 and not one half.
    EXPECT_NEAR(data->slots[1].color.a, 128.0f / 255.0f, 1e-6f);
    // A slot that shows nothing in the setup pose holds an empty name.
    EXPECT_TRUE(data->slots[2].attachment.empty());
    EXPECT_EQ(data->FindSlotIndex("b"), 1);
    EXPECT_EQ(data->FindBoneIndex("nope"), -1);

    ASSERT_TRUE(data->DefaultSkin());
    // Attachments are looked up by slot index and name; 1 is the slot "b" found above.
    const SkeletonAttachment* box = data->DefaultSkin()->GetAttachment(1, "box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->shape, AttachmentShape::RoundedRect);
    EXPECT_FLOAT_EQ(box->radii.x, 0.5f);
    EXPECT_FLOAT_EQ(box->cornerRadius, 0.1f);
    EXPECT_TRUE(data->FindSkin("red"));
    EXPECT_FALSE(data->FindSkin("blue"));

    const Animation* move = data->FindAnimation("move");
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(move->duration, 1.0f);  // from its last key
    ASSERT_EQ(move->events.size(), 1u);
    EXPECT_EQ(move->events[0].intValue, 7);
    EXPECT_FLOAT_EQ(data->FindAnimation("hold")->duration, 1.0f);  // given explicitly
    // The mix time is stored under a pair of animation names. A pair that is absent makes at()
    // throw, which fails the test instead of reading as zero.
    EXPECT_FLOAT_EQ(data->mixes.at({"move", "hold"}), 0.4f);
}

TEST(SkeletonDataTest, ArcsAreSampledAndFilledArcsClose) {
    // The first arc has only a stroke and must stay open; the second has a fill, which needs a
    // closed outline.
    auto data = SkeletonJson::Parse(nlohmann::json::parse(R"({
        "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "skins": {"default": {"s": {
            "smile": {"type": "arc", "radius": 1, "start": 180, "end": 360, "stroke": "000000", "strokeWidth": 0.1},
            "mouth": {"type": "arc", "rx": 2, "ry": 1, "start": 180, "end": 360, "fill": "000000"}}}}
    })"),
                                    "arcs");
    ASSERT_TRUE(data);
    const SkeletonAttachment* smile = data->DefaultSkin()->GetAttachment(0, "smile");
    const SkeletonAttachment* mouth = data->DefaultSkin()->GetAttachment(0, "mouth");
    ASSERT_TRUE(smile && mouth);
    EXPECT_FALSE(smile->closed);
    EXPECT_TRUE(mouth->closed);
    ASSERT_GE(smile->points.size(), 3u);
    // On the unit circle 180 degrees is (-1, 0) and 360 degrees is (1, 0), so the samples must
    // include both ends of the arc.
    EXPECT_NEAR(smile->points.front().x, -1.0f, 1e-5f);
    EXPECT_NEAR(smile->points.back().x, 1.0f, 1e-5f);
    for (Vector2 p : smile->points) EXPECT_NEAR(p.Length(), 1.0f, 1e-5f);
    // From 180 to 360 degrees the sine is never positive, so the whole arc lies at or below y = 0;
    // the allowance covers rounding at the ends.
    for (Vector2 p : mouth->points) EXPECT_LE(p.y, 1e-5f);
}

struct BadCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* label;
    // Must itself be well-formed JSON, since the test parses it before handing it to the skeleton
    // parser; the mistake belongs in its content.
    const char* json;
    const char* reason;  // part of the logged message
};

class MalformedSkeletonTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedSkeletonTest, LogsTheReasonAndYieldsNothing) {
    const BadCase& c = GetParam();
    LogCapture log;
    auto json = nlohmann::json::parse(c.json);
    EXPECT_FALSE(SkeletonJson::Parse(json, "bad.json"));
    // Fatal, because the messages below take the last logged line, which an empty log does not
    // have.
    ASSERT_FALSE(log.lines.empty());
    // The name given to the parser must appear in the message, so that a log line points to its
    // file.
    EXPECT_TRUE(log.Has("Skeleton data bad.json")) << log.lines.back();
    EXPECT_TRUE(log.Has(c.reason)) << log.lines.back();
}

// A row should break one rule and be valid up to that point, or an earlier check reports its own
// reason first. For "slot_bone" the bone list is sound and only the slot names a bone that is not
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSkeletonTest,
    ::testing::Values(
        BadCase{"not_object", R"([1, 2])", "not a JSON object"},
        BadCase{"no_bones", R"({})", "'bones' is missing"},
        BadCase{"empty_bones", R"({"bones": []})", "'bones' is missing or empty"},
        BadCase{"unknown_parent", R"({"bones": [{"name": "r"}, {"name": "b", "parent": "x"}]})",
                "parent 'x'"},
        BadCase{"two_roots", R"({"bones": [{"name": "r"}, {"name": "b"}]})", "only the first bone"},
        BadCase{"duplicate_bone", R"({"bones": [{"name": "r"}, {"name": "r", "parent": "r"}]})",
                "defined twice"},
        BadCase{"text_number", R"({"bones": [{"name": "r", "x": "1"}]})", "'x' is not a number"},
        BadCase{"slot_bone", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "q"}]})",
                "no bone 'q'"},
        BadCase{"bad_colour",
                R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "zz"}]})",
                "not a colour"},
        BadCase{"skin_slot", R"({"bones": [{"name": "r"}], "skins": {"default": {"s": {}}}})", "no slot 's'"},
        BadCase{"attachment_type",
                R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
                    "skins": {"default": {"s": {"a": {"type": "sprite"}}}}})",
                "unknown attachment type 'sprite'"},
        BadCase{"short_polygon",
                R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
                    "skins": {"default": {"s": {"a": {"type": "polygon", "points": [0, 0, 1, 1]}}}}})",
                "at least 3 points"},
        BadCase{"odd_points",
                R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
                    "skins": {"default": {"s": {"a": {"type": "polyline", "points": [0, 0, 1]}}}}})",
                "odd count"},
        BadCase{"anim_bone", R"({"bones": [{"name": "r"}], "animations": {"go": {"bones": {"q": {}}}}})",
                "no such bone"},
        BadCase{
            "anim_timeline",
            R"({"bones": [{"name": "r"}], "animations": {"go": {"bones": {"r": {"shear": [{"time": 0}]}}}}})",
            "unknown bone timeline 'shear'"},
        BadCase{
            "negative_time",
            R"({"bones": [{"name": "r"}], "animations": {"go": {"bones": {"r": {"rotate": [{"time": -1}]}}}}})",
            "negative time"},
        BadCase{"bad_curve",
                R"({"bones": [{"name": "r"}],
                    "animations": {"go": {"bones": {"r": {"rotate": [{"time": 0, "curve": [1, 2]}]}}}}})",
                "'curve'"},
        BadCase{"no_keys",
                R"({"bones": [{"name": "r"}], "animations": {"go": {"bones": {"r": {"rotate": []}}}}})",
                "not a list of keys"}),
    [](const auto& info) { return std::string(info.param.label); });

// Gives each test an empty content root of its own.
class SkeletonLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Content::Root();
        // The process id keeps test programs running side by side out of each other's directory.
        // Tests within one process reuse the name, which works because the directory is removed
        // after each.
        root = std::filesystem::temp_directory_path() / ("anim_load_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "skeletons");
        Content::SetRoot(root.string());
        // Tests reuse paths such as skeletons/arm.json, and a result remembered from an earlier
        // one would hide the file written here.
        SkeletonData::ClearCache();
    }
    void TearDown() override {
        Content::SetRoot(previousRoot);
        SkeletonData::ClearCache();
        std::filesystem::remove_all(root);
    }
    void WriteFile(const std::string& relative, const std::string& text) {
        // Binary mode writes the bytes unchanged. The stream is a temporary that closes at the end
        // of the statement, so the file is complete when the next line loads it. The folder must
        // already exist.
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    std::string previousRoot;
    std::filesystem::path root;
};

TEST_F(SkeletonLoadTest, LoadsOnceAndSharesTheData) {
    WriteFile("skeletons/arm.json", AnimFixture::kArmJson);
    auto first = SkeletonData::Load("skeletons/arm.json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "skeletons/arm.json");
    // With the file gone only the cache can answer, and equal pointers show that it hands out the
    // same object, not a copy.
    std::filesystem::remove(root / "skeletons/arm.json");
    EXPECT_EQ(SkeletonData::Load("skeletons/arm.json"), first);  // from the cache
}

TEST_F(SkeletonLoadTest, MissingDamagedAndTruncatedFilesLogAndYieldNothing) {
    WriteFile("skeletons/damaged.json", "{\"bones\": [ {\"name\": ");
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end: three escaped bytes and seven letters make ten.
    WriteFile("skeletons/binary.json", std::string("\x00\xff\x10garbage", 10));
    // Valid JSON, but the bones are an object instead of a list; this gets the same message as
    // having none.
    WriteFile("skeletons/wrong.json", R"({"bones": {"name": "root"}})");
    LogCapture log;
    EXPECT_FALSE(SkeletonData::Load("skeletons/none.json"));
    EXPECT_TRUE(log.Has("skeletons/none.json"));
    EXPECT_FALSE(SkeletonData::Load("skeletons/damaged.json"));
    EXPECT_TRUE(log.Has("not valid JSON"));
    EXPECT_FALSE(SkeletonData::Load("skeletons/binary.json"));
    EXPECT_FALSE(SkeletonData::Load("skeletons/wrong.json"));
    EXPECT_TRUE(log.Has("Skeleton data skeletons/wrong.json: 'bones' is missing or empty"));
    // The failure is remembered: asking again does not read or log again.
    size_t lines = log.lines.size();
    EXPECT_FALSE(SkeletonData::Load("skeletons/none.json"));
    EXPECT_EQ(log.lines.size(), lines);
}

// Loading many at once leaves what loading them one by one up to the first failure leaves: the same fault,
// the paths before it kept, the failing one remembered, the ones after it not read.
TEST_F(SkeletonLoadTest, LoadAllKeepsWhatLoadingInTurnKeeps) {
    // One batch: the paths in loading order, then those that must be in the cache afterwards and
    // those that must not have been tried.
    struct Case {
        const char* label;
        std::vector<std::string> paths;
        const char* fault;  // part of the fault's line; null for none
        std::vector<std::string> kept;
        std::vector<std::string> notRead;
    };
    // Of these, b is written damaged and d is never written, so it is missing in each case; the
    // others are good.
    const std::string a = "skeletons/a.json", b = "skeletons/b.json", c = "skeletons/c.json",
                      d = "skeletons/d.json", e = "skeletons/e.json";
    // In the last case a and e load, d is missing and ends the run. The damaged b comes after it,
    // so the fault must name d and b must stay untried.
    const Case cases[] = {
        {"all good", {a, c, e}, nullptr, {a, c, e}, {}},
        {"damaged in the middle", {a, b, c, e}, "skeletons/b.json' is not valid JSON", {a}, {c, e}},
        {"missing first", {d, a}, "skeletons/d.json' is missing", {}, {a}},
        {"two damaged", {a, e, d, b}, "skeletons/d.json' is missing", {a, e}, {b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        // Results and faults from the previous case would otherwise decide this one.
        SkeletonData::ClearCache();
        ContentFault::Clear();
        // Written anew for each case, since the checks at the end delete them.
        WriteFile(a, AnimFixture::kArmJson);
        WriteFile(b, "{\"bones\": [ {\"name\": ");
        WriteFile(c, AnimFixture::kArmJson);
        WriteFile(e, AnimFixture::kArmJson);
        SkeletonData::LoadAll(k.paths);
        if (k.fault) {
            EXPECT_NE(ContentFault::Message().find(k.fault), std::string::npos) << ContentFault::Message();
        } else {
            EXPECT_FALSE(ContentFault::Raised());
        }
        // The fault has been checked; it must not linger into the loads below.
        ContentFault::Clear();
        // With the files gone, only what the cache holds is found.
        for (const std::string& path : {a, b, c, e}) std::filesystem::remove(root / path);
        // These files are deleted, so a successful load proves the path was kept in the cache.
        for (const std::string& path : k.kept) EXPECT_TRUE(SkeletonData::Load(path)) << path;
        for (const std::string& path : k.notRead) {
            LogCapture log;
            EXPECT_FALSE(SkeletonData::Load(path)) << path;
            // A path that had been tried and had failed would be remembered and log nothing now.
            // The line about a missing file shows that this load is the first to look for it.
            EXPECT_TRUE(log.Has(path + "' is missing")) << path;
            ContentFault::Clear();
        }
        ContentFault::Clear();
    }
}

TEST_F(SkeletonLoadTest, LoadAllKeepsWhatIsAlreadyLoaded) {
    WriteFile("skeletons/arm.json", AnimFixture::kArmJson);
    WriteFile("skeletons/other.json", AnimFixture::kArmJson);
    auto first = SkeletonData::Load("skeletons/arm.json");
    ASSERT_TRUE(first);
    // The batch mixes a path already in the cache with a new one.
    SkeletonData::LoadAll({"skeletons/arm.json", "skeletons/other.json"});
    EXPECT_FALSE(ContentFault::Raised());
    // This file is still on disk, so only the equal pointer shows that the batch did not load it a
    // second time and replace the shared data.
    EXPECT_EQ(SkeletonData::Load("skeletons/arm.json"), first);
    // Unlike the first file, this one was loaded only by the batch; deleting it leaves the cache
    // as the one place it can come from.
    std::filesystem::remove(root / "skeletons/other.json");
    EXPECT_TRUE(SkeletonData::Load("skeletons/other.json"));
}
