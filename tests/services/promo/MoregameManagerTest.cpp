/*
 * Drives the cross-promotion manager from a tuned list of games to the offers, pictures, links and
 * events that come of it. A typical test builds games, has the loopback server serve their
 * pictures, writes the list into the remote config defaults, then creates the manager and calls
 * LoadMoregame. Downloads are handed over as frames pass, so Settle usually stands between the
 * load and the checks on pictures. The fixture holds the installed packages, the server and a fake
 * full-screen view that records what it was asked to show.
 */
#include "services/promo/MoregameManager.h"

#include <algorithm>
#include <thread>

#include "PromoFixture.h"

using namespace Ombrix::Engine;
using PromoTest::PromoFixture;

namespace {

using Strings = std::vector<std::string>;

// Keeps the order of the list, so a test that compares a loaded list, which is shuffled, has to
// sort the names first.
Strings GameNames(const std::vector<MoregameInfor>& games) {
    Strings names;
    for (const auto& game : games) names.push_back(game.GameName);
    return names;
}

class MoregameManagerTest : public PromoFixture {};

TEST_F(MoregameManagerTest, GamesNotInstalledAreOfferedAndGetTheirIcons) {
    std::vector<MoregameInfor> games = {Game("apple"), Game("berry"), Game("cherry")};
    ServeIcons(games);
    // Holds bare package ids, as the fixture compares them with the id it is asked for: the game
    // "berry" links to the store prefix followed by com.test.berry.
    installed = {"com.test.berry"};
    SetList(games);
    MoregameManager* manager = MakeManager();
    manager->LoadMoregame();
    Settle(manager);
    Strings offered = GameNames(manager->_moregameCanUse);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (Strings{"apple", "cherry"}));
    // Two requests for three games: the icon of the installed berry is served too, but must not be
    // asked for.
    EXPECT_EQ(server.requests(), 2);
    EXPECT_TRUE(manager->GetTextureWithMoreGameInfor(games[0]));
    EXPECT_FALSE(manager->GetTextureWithMoreGameInfor(games[1]));
    EXPECT_TRUE(manager->GetTextureWithMoreGameInfor(games[2]));
}

TEST_F(MoregameManagerTest, EveryGameInstalledOffersThemAllWithoutDownloadingAnIcon) {
    std::vector<MoregameInfor> games = {Game("apple"), Game("berry")};
    ServeIcons(games);
    installed = {"com.test.apple", "com.test.berry"};
    SetList(games);
    MoregameManager* manager = MakeManager();
    manager->LoadMoregame();
    Settle(manager);
    // When leaving out installed games would leave nothing, the whole list is offered again. With
    // apple and berry both installed that gives 2 offers, not 0, and still no icon request.
    EXPECT_EQ(manager->_moregameCanUse.size(), 2u);
    EXPECT_TRUE(manager->MoregameLoaded.empty());
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(MoregameManagerTest, TheShuffleMovesEveryGameFromItsPlace) {
    std::vector<MoregameInfor> games;
    // Built without icons or full pictures, so a load starts no download and the rounds below need
    // no Settle.
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) games.push_back(Game(name, false));
    SetList(games);
    MoregameManager* manager = MakeManager();
    // One round would prove little: a plain random shuffle of six games leaves none in place about
    // 37% of the time (265 of 720 orders). Thirty such rounds in a row would pass by luck less
    // than once in a trillion runs.
    for (int round = 0; round < 30; ++round) {
        manager->LoadMoregame();
        // Stops the test on a wrong size because the loop below indexes both lists. It also shows
        // that a reload replaces the offers: if it appended, the second round would hold 12.
        ASSERT_EQ(manager->_moregameCanUse.size(), games.size());
        Strings sorted = GameNames(manager->_moregameCanUse);
        std::sort(sorted.begin(), sorted.end());
        // The source names a to f are already in alphabetical order, so only the shuffled side is
        // sorted; equality means no game was lost or doubled.
        EXPECT_EQ(sorted, GameNames(games));
        for (size_t i = 0; i < games.size(); ++i)
            EXPECT_NE(manager->_moregameCanUse[i].GameName, games[i].GameName);
    }
}

TEST_F(MoregameManagerTest, TheFeaturedGameIsTheFirstMarkedElseTheFirstWithAFullPicture) {
    struct Case {
        const char* name;
        // One pair for each game: whether it is marked as featured, then whether it has a link to
        // a full picture. The pair at index i makes the game "g" + i.
        std::vector<std::pair<bool, bool>> featureAndFull;
        const char* expected;  // nullptr: none
    };
    // In the first case g0 has a picture, g1 only the mark and g2 both. The answer g1 shows that a
    // mark beats an earlier picture and needs no picture of its own.
    const Case cases[] = {
        {"first marked wins", {{false, true}, {true, false}, {true, true}}, "g1"},
        {"no mark: first with a picture", {{false, false}, {false, true}, {false, true}}, "g1"},
        {"neither", {{false, false}, {false, false}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MoregameInfor> games;
        for (size_t i = 0; i < c.featureAndFull.size(); ++i) {
            MoregameInfor game = Game("g" + std::to_string(i), false);
            game.Feature = c.featureAndFull[i].first;
            // Nothing is served at this path. The choice depends on the link being present, not on
            // the picture arriving.
            if (c.featureAndFull[i].second) game.FullLink = server.Url("/missing-full.png");
            games.push_back(game);
        }
        SetList(games);
        MoregameManager* manager = MakeManager();
        manager->LoadMoregame();
        // The choice is made within LoadMoregame itself, so it is checked before any download has
        // settled.
        if (c.expected) {
            ASSERT_TRUE(manager->featureItem);
            EXPECT_EQ(manager->featureItem->GameName, c.expected);
        } else {
            EXPECT_FALSE(manager->featureItem);
        }
        Settle(manager);
        // A manager made while another is alive removes itself, so this one has to go, with a
        // frame to carry that out, before the next case makes its own.
        SceneObject::Destroy(manager->sceneObject());
        Frames(1);
    }
}

TEST_F(MoregameManagerTest, MalformedOrMissingListsAreLoggedAndOfferNothing) {
    // Three ways to fail: text that does not parse, the right key with a number in place of the
    // list, and valid JSON whose top level is an array instead of an object.
    for (const char* text : {"not json", "{\"Moregames\": 5}", "[1, 2]"}) {
        SCOPED_TRACE(text);
        // Without this, the message logged for the previous text would satisfy the check of the
        // next one.
        logs.clear();
        RemoteConfig::Get().SetDefaults({{MoregameManager::kTuningKey, text}});
        MoregameManager* manager = MakeManager();
        manager->LoadMoregame();
        EXPECT_TRUE(manager->_moregameCanUse.empty());
        EXPECT_TRUE(Logged("Cross-promotion list"));
        SceneObject::Destroy(manager->sceneObject());
        Frames(1);
    }
}

// The full-screen promotion of a later launch: its picture arrives, it is shown once and reported.
TEST_F(MoregameManagerTest, TheFullPromotionShowsOncePerLaunchAfterItsPictureArrives) {
    // The marker file has to exist before the manager is made, since openFirstTime is already
    // settled when MakeManager returns.
    NotTheFirstLaunch();
    MoregameInfor game = Game("apple", false);
    game.Feature = true;
    game.FullLink = server.Url("/full.png");
    server.Serve("/full.png", {TestSupport::ImageServer::Png(120, 60)});
    SetList({game});
    MoregameManager* manager = MakeManager();
    EXPECT_FALSE(manager->openFirstTime);
    manager->LoadMoregame();
    Settle(manager);
    // The test has not asked for the promotion yet: the arrival of the picture shows it.
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.texture.width(), 120);
    EXPECT_TRUE(manager->FullMoregameShowed);
    EXPECT_TRUE(Logged("Moregame full loaded"));
    bool called = false;
    // A repeat without force is dropped entirely: nothing is shown and the callback is not run. A
    // missing picture differs, as there the callback answers false.
    manager->ShowMoregameFull([&called](bool) { called = true; }, false);
    EXPECT_EQ(view.shown, 1);
    EXPECT_FALSE(called);
    EXPECT_EQ(EventsNamed("Moregame_Impression"), Strings{"apple"});
}

TEST_F(MoregameManagerTest, TheFirstLaunchShowsNoFullPromotionEvenWhenItsPictureArrives) {
    MoregameInfor game = Game("apple", false);
    game.Feature = true;
    game.FullLink = server.Url("/full.png");
    server.Serve("/full.png", {TestSupport::ImageServer::Png(120, 60)});
    SetList({game});
    MoregameManager* manager = MakeManager();
    EXPECT_TRUE(manager->openFirstTime);
    // Making the manager on a first launch leaves the marker behind, so the next launch counts as
    // a later one.
    EXPECT_TRUE(std::filesystem::exists(folder / MoregameManager::kFirstOpenSetting));
    manager->LoadMoregame();
    Settle(manager);
    // The picture is still downloaded and kept; the first launch only holds back showing it.
    EXPECT_TRUE(manager->featureImage);
    EXPECT_EQ(view.shown, 0);
    EXPECT_TRUE(EventsNamed("Moregame_Impression").empty());
    // Asked with force, it shows.
    manager->ShowMoregameFull({}, true);
    EXPECT_EQ(view.shown, 1);
}

TEST_F(MoregameManagerTest, APortraitGameDownloadsItsPortraitPicture) {
    NotTheFirstLaunch();
    MoregameInfor game = Game("apple", false);
    game.Feature = true;
    game.Portrait = true;
    // The wide link is set but not served, and the single request counted below shows that it is
    // not tried before the tall one.
    game.FullLink = server.Url("/wide.png");
    game.FullPortraitLink = server.Url("/tall.png");
    server.Serve("/tall.png", {TestSupport::ImageServer::Png(60, 120)});
    SetList({game});
    MoregameManager* manager = MakeManager();
    manager->LoadMoregame();
    Settle(manager);
    ASSERT_EQ(view.shown, 1);
    EXPECT_TRUE(view.portrait);
    EXPECT_EQ(view.texture.height(), 120);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(MoregameManagerTest, AFullPromotionWithoutAPictureAnswersFalse) {
    NotTheFirstLaunch();
    MoregameInfor game = Game("apple", false);
    game.Feature = true;
    game.FullLink = server.Url("/broken.png");
    // Status and content type both claim a good picture, so only the body can give it away.
    server.Serve("/broken.png", {"<html>oops</html>", 200, "image/png"});
    SetList({game});
    MoregameManager* manager = MakeManager();
    manager->LoadMoregame();
    Settle(manager);
    EXPECT_EQ(view.shown, 0);
    // A list rather than a single bool, so that a callback run twice would fail the check as well
    // as a wrong answer.
    std::vector<bool> answers;
    manager->ShowMoregameFull([&answers](bool shown) { answers.push_back(shown); }, false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Logged("ImageDownloader: refused"));
}

TEST_F(MoregameManagerTest, TheAttributionLinkWinsOverTheStorePage) {
    struct Case {
        std::string gameLink, attribution, expected;
    };
    const std::string store = MoregameManager::kStoreLinkPrefix;
    // A bare package id gets the store prefix, a full store link stays as it is, and an
    // attribution link replaces either. GetPackage must find the same id in both forms of the game
    // link.
    const Case cases[] = {
        {"com.test.apple", "", store + "com.test.apple"},
        {store + "com.test.apple", "", store + "com.test.apple"},
        {store + "com.test.apple", "https://track.example/click?id=7", "https://track.example/click?id=7"},
    };
    for (const auto& c : cases) {
        MoregameInfor game;
        game.GameLink = c.gameLink;
        game.attributionLink = c.attribution;
        EXPECT_EQ(MoregameManager::LinkOf(game), c.expected);
        EXPECT_EQ(MoregameManager::GetPackage(c.gameLink), "com.test.apple");
    }
    MoregameManager* manager = MakeManager();
    MoregameInfor game = Game("apple", false);
    game.attributionLink = "https://track.example/click?id=7";
    manager->OnClick(game);
    // The log line names the link that was chosen, which lets the test check it without a page
    // opening. The click is reported all the same.
    EXPECT_TRUE(Logged("not opening https://track.example/click?id=7"));
    EXPECT_EQ(EventsNamed("Moregame_Click"), Strings{"apple"});
}

TEST_F(MoregameManagerTest, TheShippedListIsAddedToTheTuningDefaultsAndFetchesNothing) {
    MoregameManager* manager = MakeManager();
    ASSERT_FALSE(manager->moregameInforsDF.Moregames.empty());
    std::map<std::string, std::string> defaults;
    // Raises the defaults event by hand. Subscribers write into the map, and the manager must have
    // added its list under its own key.
    for (auto& subscriber : RemoteTuning::OnSetDefault) subscriber(defaults);
    ASSERT_TRUE(defaults.count(MoregameManager::kTuningKey));
    RemoteConfig::Get().SetDefaults(defaults);
    manager->LoadMoregame();
    Settle(manager);
    EXPECT_EQ(manager->_moregameCanUse.size(), manager->moregameInforsDF.Moregames.size());
    EXPECT_EQ(manager->downloader.pending(), 0u);
    EXPECT_TRUE(manager->MoregameLoaded.empty());
    EXPECT_FALSE(manager->featureImage);
    EXPECT_EQ(view.shown, 0);
}

TEST_F(MoregameManagerTest, ASecondManagerRemovesItself) {
    MoregameManager* first = MakeManager();
    MoregameManager* second = MakeManager();
    Frames(1);
    // The second manager may already be destroyed after that frame, so its pointer is not read;
    // only the surviving instance is compared.
    EXPECT_EQ(MoregameManager::Instance(), first);
    (void)second;
}

}  // namespace

namespace {

// Headless runs hand the list's pictures over before the next frame, so that a run never races the server.
TEST_F(MoregameManagerTest, WaitingForDownloadsHandsEveryPictureOverAtOnce) {
    NotTheFirstLaunch();
    std::vector<MoregameInfor> games = {Game("apple"), Game("berry")};
    games[1].Feature = true;
    games[1].FullLink = server.Url("/full.png");
    server.Serve("/full.png", {TestSupport::ImageServer::Png(100, 50)});
    ServeIcons(games);
    SetList(games);
    MoregameManager* manager = MakeManager();
    // Has to be set before the load. The checks then follow LoadMoregame directly, with no frame
    // and no Settle between.
    manager->waitForDownloads = true;
    manager->LoadMoregame();
    EXPECT_EQ(manager->downloader.pending(), 0u);
    // Counts the two icons only; the full picture of berry was fetched as well, but goes to the
    // view.
    EXPECT_EQ(manager->MoregameLoaded.size(), 2u);
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.info.GameName, "berry");
}

}  // namespace
