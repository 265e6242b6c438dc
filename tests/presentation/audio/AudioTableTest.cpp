/*
 * Parses a small audio table from inline JSON and checks which entries survive, which are dropped
 * and what is logged. The sound list mixes sound entries with broken ones, so a single parse
 * covers the error cases.
 */
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "presentation/audio/AudioTable.h"

using namespace Ombrix::Audio;

namespace {
using AudioTableTest = TestSupport::EngineTest;
}

TEST_F(AudioTableTest, ReadsEntriesAndSkipsMalformedOnes) {
    auto json = nlohmann::json::parse(R"({
        "musicTracksSerializers": [{"key": "BGM", "track": {"resourcePaths": ["sounds/a.wav", "sounds/b.ogg"]}}],
        "soundTracksSerializers": [
            {"key": "Tick", "track": {"resourcePaths": ["sounds/t1.wav", 5]}, "isFrequently": false},
            {"track": {"resourcePaths": ["sounds/nokey.wav"]}},
            "not an entry",
            {"key": "Win"},
            {"key": "Tick", "track": {"resourcePaths": ["sounds/second.wav"]}}
        ]})");
    AudioTable table = AudioTable::FromJson(json);
    ASSERT_TRUE(table.FindMusic("BGM"));
    EXPECT_EQ(table.FindMusic("BGM")->resourcePaths,
              (std::vector<std::string>{"sounds/a.wav", "sounds/b.ogg"}));
    // Of five entries, the one without a key and the bare string are dropped. Both Tick entries
    // and Win stay, since a repeated key or a missing track does not remove an entry.
    ASSERT_EQ(table.soundTracksSerializers.size(), 3u);
    // The first entry of a key is the one found; bad paths are dropped.
    EXPECT_EQ(table.FindSound("Tick")->resourcePaths, std::vector<std::string>{"sounds/t1.wav"});
    EXPECT_FALSE(table.soundTracksSerializers[0].isFrequently);
    // Index 2 is the second Tick, which does not set isFrequently and so shows that the default is
    // true.
    EXPECT_TRUE(table.soundTracksSerializers[2].isFrequently);
    ASSERT_TRUE(table.FindSound("Win"));
    EXPECT_TRUE(table.FindSound("Win")->resourcePaths.empty());
    EXPECT_EQ(table.FindSound("Pop1"), nullptr);
    // The number is the zero-based position in the JSON array, not in the resulting list.
    EXPECT_TRUE(Logged("entry 1 of soundTracksSerializers has no key"));
    EXPECT_TRUE(Logged("Tick lists a resource path that is not text"));
    EXPECT_TRUE(Logged("Win has no track resource paths"));

    // A root of the wrong type yields an empty table.
    EXPECT_TRUE(AudioTable::FromJson(nlohmann::json::array()).soundTracksSerializers.empty());
}
