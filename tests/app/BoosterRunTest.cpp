// The bot's use of boosters and coins, read from the binary's report.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json RunReport(const std::string& args) {
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return nlohmann::json::parse(out, nullptr, false);
}

}  // namespace

TEST(BoosterRunTest, FiveBotGamesUseEveryBoosterAndTheCoinsAddUp) {
    nlohmann::json r = RunReport("--headless --autoplay --games 5 --seed 9 --report");
    ASSERT_TRUE(r.is_object());
    ASSERT_TRUE(r.contains("boostersUsed"));
    for (const char* kind : {"knife", "fork", "shuffle", "destroyBase"}) {
        SCOPED_TRACE(kind);
        EXPECT_GE(r["boostersUsed"][kind].get<int>(), 1);
    }
    const int64_t start = r["coinsAtStart"], earned = r["coinsEarned"], spent = r["coinsSpent"],
                  end = r["coins"];
    EXPECT_EQ(end, start + earned - spent);
    // The bot paid for boosters with coins it won from the shop's videos.
    EXPECT_GT(spent, 0);
    EXPECT_GT(earned, 0);
    EXPECT_GT(r["adsWatched"].get<int>(), 0);
    EXPECT_TRUE(r["lost"].get<bool>());
}
