// The bot's use of boosters and coins, read from the binary's report.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"

namespace {
nlohmann::json RunReport(const std::string& args) {
    return TestSupport::ReportOf(TestSupport::RunBinary(args).out);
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
