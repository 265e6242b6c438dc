// The cross-promotion through the binary, with a tuning document and pictures served from a loopback server:
// the first launch shows the win screen's row of games but no full-screen promotion; the next launch takes
// the icons from its cache without a request and shows the promotion as the home screen loads; the bot
// closes it once its close button is up and plays on.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "engine/net/ImageServer.h"
#include "engine/render/Image.h"

using Ombrix::Engine::Color32;
using TestSupport::ImageServer;

namespace {

class PromoRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-promo-run");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The shipped tuning with the row turned on and three games to promote, the second featured.
    std::string TuningDocument() const {
        std::ifstream in(std::string(ORCHARD_CONTENT_DIR) + "/tuning/defaults.json");
        nlohmann::json defaults = nlohmann::json::parse(in);
        nlohmann::json remote = defaults["GameRemote"];
        remote["ShowMoregameVictory"] = true;
        nlohmann::json games = nlohmann::json::array();
        for (const char* name : {"apple", "berry", "cherry"}) {
            games.push_back({{"GameName", name},
                             {"IconLink", server.Url(std::string("/") + name + "-icon.png")},
                             {"GameLink", std::string("com.test.") + name},
                             {"FullLink", ""},
                             {"FullPortraitLink", ""},
                             {"Feature", false},
                             {"Portrait", false}});
        }
        games[1]["Feature"] = true;
        games[1]["Portrait"] = true;
        games[1]["FullLink"] = server.Url("/full-wide.png");
        games[1]["FullPortraitLink"] = server.Url("/full-tall.png");
        nlohmann::json document = {{"GameRemote", remote.dump()},
                                   {"moregameInfor", nlohmann::json{{"Moregames", games}}.dump()}};
        return document.dump();
    }

    std::vector<std::filesystem::path> Shots(const std::filesystem::path& shots,
                                             const std::string& screen) const {
        std::vector<std::filesystem::path> found;
        if (!std::filesystem::is_directory(shots)) return found;
        for (const auto& entry : std::filesystem::directory_iterator(shots))
            if (entry.path().filename().string().find("-" + screen) != std::string::npos)
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    // With ORCHARD_UI_SHOTS=<folder> the pictures are kept there.
    static void Keep(const std::filesystem::path& picture, const std::string& name) {
        const char* keep = std::getenv("ORCHARD_UI_SHOTS");
        if (!keep) return;
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(picture, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    static bool HasColour(const std::filesystem::path& picture, Color32 colour) {
        auto image = Ombrix::Engine::Image::LoadPng(picture.string());
        if (!image) return false;
        auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
        for (int y = 0; y < image->height(); y += 2)
            for (int x = 0; x < image->width(); x += 2) {
                Color32 c = image->GetPixel(x, y);
                if (near(c.r, colour.r) && near(c.g, colour.g) && near(c.b, colour.b)) return true;
            }
        return false;
    }

    std::string Run(const std::filesystem::path& shots) const {
        return "--headless --autoplay --mode level --games 5 --seed 3 --data-dir " +
               (folder / "data").string() + " --tuning-url " + server.Url("/tuning.json") + " --shots " +
               shots.string();
    }

    // Colours found nowhere else on the screens.
    static constexpr Color32 kApple{201, 17, 143, 255}, kBerry{17, 201, 190, 255}, kCherry{143, 91, 211, 255},
        kFull{31, 97, 233, 255};
    ImageServer server;
    std::filesystem::path folder;
};

TEST_F(PromoRunTest, TheRowShowsOnTheWinScreenAndTheNextLaunchShowsTheFullPromotionFromItsCache) {
    server.Serve("/tuning.json", {TuningDocument(), 200, "application/json"});
    server.Serve("/apple-icon.png", {ImageServer::Png(128, 128, kApple)});
    server.Serve("/berry-icon.png", {ImageServer::Png(128, 128, kBerry)});
    server.Serve("/cherry-icon.png", {ImageServer::Png(128, 128, kCherry)});
    server.Serve("/full-tall.png", {ImageServer::Png(540, 960, kFull)});

    const auto firstShots = folder / "first";
    auto first = TestSupport::RunBinary(Run(firstShots));
    ASSERT_EQ(first.status, 0);
    // The tuning, three icons and the full picture.
    EXPECT_EQ(server.requests(), 5) << ::testing::PrintToString(server.paths());
    ASSERT_LT(server.requests(), 10);
    auto wins = Shots(firstShots, "WinPopup");
    ASSERT_FALSE(wins.empty()) << "the bot won no level";
    Keep(wins.front(), "run_win_row.png");
    for (Color32 icon : {kApple, kBerry, kCherry}) EXPECT_TRUE(HasColour(wins.front(), icon));
    // The first launch after installing shows no full-screen promotion (it would cover the loading home).
    auto homes = Shots(firstShots, "HomeLoading");
    ASSERT_FALSE(homes.empty());
    EXPECT_FALSE(HasColour(homes.front(), kFull));

    const auto nextShots = folder / "next";
    auto next = TestSupport::RunBinary(Run(nextShots));
    ASSERT_EQ(next.status, 0);
    // Only the tuning is asked for again: every picture comes from the cache.
    EXPECT_EQ(server.requests(), 6);
    homes = Shots(nextShots, "HomeLoading");
    ASSERT_FALSE(homes.empty());
    Keep(homes.front(), "run_home_full_promotion.png");
    EXPECT_TRUE(HasColour(homes.front(), kFull));
}

}  // namespace
