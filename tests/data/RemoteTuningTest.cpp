/*
 * Follows tuning values from their source to the records the game reads. Shipped defaults come
 * first, values fetched from a server or kept from an earlier run go over them key by key, and a
 * value that cannot be used leaves the earlier record in place. The usual path is to serve a
 * document, start the component, wait for the fetch and let two frames pass, after which the
 * records and the ad limits in GameData are compared. NewProcess between two starts drops what is
 * in memory but not the kept file, which is how the tests tell stored values from fetched ones.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RemoteTuningFixture.h"
#include "data/GameData.h"
#include "engine/platform/Content.h"

using namespace Ombrix::Engine;
using TestSupport::LoopbackServer;

namespace {

// Records compare by their JSON form.
template <class Record>
nlohmann::json Json(const std::shared_ptr<Record>& record) {
    // Compares contents, so two separate objects with equal members match. The pointer is followed
    // unchecked and must not be null.
    return nlohmann::json(*record);
}

class RemoteTuningTest : public TuningTest::RemoteTuningFixture {};

// A tuning document in which every key but GameRemote differs from the shipped defaults.
const std::map<std::string, std::string> kRemote = {
    {"GameRemote", R"({"ShowMoregameVictory":true,"ListPercentRandomSpawnFruit":[50,100]})"},
    {"SkinConfig", R"({"ListPriceCoin":[0,10,20],"UnlockSkinThemeWithAds":false})"},
    {"IAPConfig", R"({"CoinAdsAmount":7,"LimitAdsCoinAdsAmount":1,"LimitAdsItemBoosterAmount":2})"},
};

TEST_F(RemoteTuningTest, OfflineStartServesTheShippedDefaults) {
    RemoteTuning* t = Start("");
    // Completed means the fetch has ended, not that it succeeded; here it ended with an error.
    EXPECT_TRUE(t->IsRemoteFetchCompleted());
    EXPECT_TRUE(Logged("Tag Ombrix log Fetch encountered an error."));
    EXPECT_TRUE(Logged("Tag Ombrix log Fetch failed for unknown reason"));
    // Every live record reads as its shipped default, with real values from content.
    EXPECT_EQ(Json(t->GetGameRemote()), Json(t->gameRemoteDF));
    EXPECT_EQ(Json(t->GetLevelDataRemote()), Json(t->levelDataRemoteDF));
    EXPECT_FALSE(t->GetGameRemote()->ListPercentRandomSpawnFruit.empty());
    EXPECT_GT(t->GetAdsConfig()->IdFruitToShowPopupNewFruit, 0);
    EXPECT_GT(t->GetItemBoosterConfig()->PriceItemKnife, 0);
    // The shipped level list lives in the level asset; the remote one is empty until the service sends one.
    EXPECT_TRUE(t->GetLevelDataRemote()->listLevelDataFruit.empty());
    // An empty URL keeps the run offline, so the loopback server is not contacted.
    EXPECT_EQ(server.requests(), 0);
    // The limits are handed on to GameData on an offline start too, where they come from the
    // default record.
    EXPECT_EQ(GameData::adLimits.limitAdsCoinAdsAmount, t->iAPConfigDF->LimitAdsCoinAdsAmount);
    EXPECT_EQ(GameData::adLimits.limitAdsItemBoosterAmount, t->iAPConfigDF->LimitAdsItemBoosterAmount);
}

TEST_F(RemoteTuningTest, SubscribersExtendTheDefaults) {
    // Subscribers can add to the map of defaults while it is being set up, so they have to be in
    // the list before the component starts.
    RemoteTuning::OnSetDefault.push_back(
        [](std::map<std::string, std::string>& d) { d["moregameInfor"] = "{}"; });
    Start("");
    EXPECT_EQ(RemoteConfig::Get().GetString("moregameInfor"), std::optional<std::string>("{}"));
}

TEST_F(RemoteTuningTest, EachKeyIsTakenOnItsOwnAndABadOneKeepsItsDefault) {
    // One document mixes usable and broken values, so a key that fails must not stop the others
    // from being read.
    server.ServeValues({
        {"ApiInfor", R"({"IsEnableDebug":false,"BannerPosition":9})"},
        {"GameRemote", "{\"ShowMoregameVictory\":tru"},  // not JSON
        {"SkinConfig",
         "{\r\n  \"ListPriceCoin\": [0, 10, 20],\r\n  \"UnlockSkinThemeWithAds\": false\r\n}\r\n"},
        {"IAPConfig", R"({"CoinAdsAmount":7,"Unknown":1})"},  // the limits are missing
        {"AdsConfig", R"({"IdFruitToShowPopupNewFruit":9,"IsShowRewardInNewFruitPopup":true})"},
        {"StoreConfig", ""},                                      // empty: absent
        {"ItemBoosterConfig", "[150,200]"},                       // JSON, not a record
        {"VictoryConfig", R"({"LevelStartShowInter":"three"})"},  // a member of the wrong type
        {"LevelDataRemote", R"({"listLevelDataFruit":[]})"},
    });
    // Set up by hand instead of through Start, which returns only after the values are read; this
    // test has to look at the records before that.
    RemoteTuning::SetTuningUrl(server.Url());
    RemoteTuning* t = SceneObject::Create("tuning")->AddComponent<RemoteTuning>();
    tuning = t;
    // Until the values are read, readers get the default objects; one that keeps its object keeps it.
    auto keptSkins = t->GetSkinConfig();
    // Compares pointers: until the values are read the getter returns the default object itself.
    EXPECT_EQ(keptSkins, t->skinConfigDF);
    ASSERT_TRUE(RemoteConfig::Get().WaitForPendingFetch());
    Frames(2);
    ASSERT_TRUE(RemoteTuning::IsRemoteGetDataCompleted());
    EXPECT_TRUE(Logged("Tag Ombrix log Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Tag Ombrix log Remote data loaded and ready (last fetch time 12/22/2026 10:00:00)."));

    EXPECT_FALSE(t->GetApiInfor()->IsEnableDebug);
    EXPECT_EQ(t->GetApiInfor()->BannerPosition, 9);
    // A fetched record replaces the whole default record. Members are not merged, so one the
    // document leaves out is zero even where the default has another value.
    EXPECT_EQ(t->GetApiInfor()->InterstitialInterval, 0.0f);  // missing: zero, not the default's value
    EXPECT_EQ(Json(t->GetGameRemote()), Json(t->gameRemoteDF));
    EXPECT_EQ(t->GetSkinConfig()->ListPriceCoin, (std::vector<int32_t>{0, 10, 20}));
    EXPECT_FALSE(t->GetSkinConfig()->UnlockSkinThemeWithAds);
    // The getter now returns a different object, and the default one is still there for a reader
    // that kept it.
    EXPECT_EQ(keptSkins, t->skinConfigDF);
    EXPECT_EQ(t->GetIAPConfig()->CoinAdsAmount, 7);
    // The limits left out of the document become 0, which GameData counts as no limit, rather than
    // falling back to the shipped limits.
    EXPECT_EQ(t->GetIAPConfig()->LimitAdsCoinAdsAmount, 0);
    EXPECT_EQ(t->GetIAPConfig()->LimitAdsItemBoosterAmount, 0);
    EXPECT_EQ(t->GetAdsConfig()->IdFruitToShowPopupNewFruit, 9);
    EXPECT_FALSE(t->GetAdsConfig()->IsShowInterInNewFruitPopup);
    // An empty text, a JSON array in place of a record and a text in place of a number each leave
    // that one key at its default.
    EXPECT_EQ(Json(t->GetStoreConfig()), Json(t->storeConfigDF));
    EXPECT_EQ(Json(t->GetItemBoosterConfig()), Json(t->itemBoosterConfigDF));
    EXPECT_EQ(Json(t->GetVictoryConfig()), Json(t->victoryConfigDF));
    EXPECT_TRUE(t->GetLevelDataRemote()->listLevelDataFruit.empty());
    // Keys the document leaves out read as their defaults.
    EXPECT_EQ(Json(t->GetLoseConfig()), Json(t->loseConfigDF));
    EXPECT_EQ(Json(t->GetListTimeResourceStats()), Json(t->listTimeResourceStatsDF));
}

TEST_F(RemoteTuningTest, ACarriageReturnChangesNothing) {
    const std::string plain = R"({"ListPriceCoin":[0,10,20],"UnlockSkinThemeWithAds":false})";
    std::string withReturns;
    // The returns go in after commas, colons and opening brackets, where JSON allows white space.
    // No text in this document contains those characters, so its values stay the same.
    for (char c : plain) {
        withReturns += c;
        if (c == ',' || c == ':' || c == '[') withReturns += "\r";
    }
    server.ServeValues({{"SkinConfig", "\r" + withReturns + "\r\n"}});
    RemoteTuning* t = Start(server.Url());
    EXPECT_EQ(t->GetSkinConfig()->ListPriceCoin, (std::vector<int32_t>{0, 10, 20}));
    EXPECT_FALSE(t->GetSkinConfig()->UnlockSkinThemeWithAds);
    // The logged text equals the plain one, which shows that the returns were removed and not just
    // skipped as white space by the parser.
    EXPECT_TRUE(Logged("Tag Ombrix log SkinConfig : " + plain));
}

TEST_F(RemoteTuningTest, AFailedFetchEndsWithTheDefaultsOrTheValuesKeptFromBefore) {
    struct Case {
        const char* name;
        int status;
        // In seconds. The fixture gives up after 0.3 s, so an answer delayed by 1.0 s comes too
        // late.
        double delay;
        bool unreachable;
    };
    const std::vector<Case> cases = {
        {"nothing listens", 200, 0.0, true},
        {"answer after the time limit", 200, 1.0, false},
        {"server error", 500, 0.0, false},
    };
    for (bool kept : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kept ? ", values kept from before" : ", first start"));
            // The cases share one folder, so the kept file of an earlier case has to go before a
            // first start can be tested.
            std::filesystem::remove(folder + "/" + RemoteConfig::kCacheFile);
            if (kept) {
                server.ServeValues(kRemote);
                Start(server.Url());
                // Drops the fetched values from memory, so the ones found further down can only
                // come from the kept file.
                NewProcess();
            }
            // The late answer has status 200 and a usable body. Were it taken, ShowMoregameVictory
            // would be missing from the new record and read as false, which the kept case would
            // notice.
            server.Serve(R"({"GameRemote":"{\"FirstOpenPlayMode\":1}"})", c.status, c.delay);
            // Without this the error line of an earlier case would satisfy the check below.
            logs.clear();
            RemoteTuning* t = Start(c.unreachable ? LoopbackServer::UnreachableUrl() : server.Url());
            EXPECT_TRUE(Logged("Tag Ombrix log Fetch encountered an error."));
            if (kept) {
                EXPECT_TRUE(t->GetGameRemote()->ShowMoregameVictory);
                EXPECT_EQ(t->GetGameRemote()->ListPercentRandomSpawnFruit, (std::vector<int32_t>{50, 100}));
                EXPECT_EQ(t->GetIAPConfig()->CoinAdsAmount, 7);
            } else {
                EXPECT_EQ(Json(t->GetGameRemote()), Json(t->gameRemoteDF));
                EXPECT_EQ(Json(t->GetIAPConfig()), Json(t->iAPConfigDF));
            }
            // StoreConfig is not in the kept document, so it reads as its default in both rounds.
            EXPECT_EQ(Json(t->GetStoreConfig()), Json(t->storeConfigDF));
            // Start does not destroy an earlier component, so this has to happen before the next
            // case makes another.
            NewProcess();
        }
    }
}

TEST_F(RemoteTuningTest, AnOfflineSecondStartReadsTheValuesOfTheLastOne) {
    server.ServeValues(kRemote);
    Start(server.Url());
    NewProcess();

    logs.clear();
    RemoteTuning* t = Start("");
    EXPECT_TRUE(Logged("Tag Ombrix log Fetch failed for unknown reason"));
    EXPECT_TRUE(t->GetGameRemote()->ShowMoregameVictory);
    EXPECT_FALSE(t->GetSkinConfig()->UnlockSkinThemeWithAds);
    EXPECT_EQ(t->GetIAPConfig()->LimitAdsItemBoosterAmount, 2);
    // Kept values reach the limits in GameData just as fetched ones do.
    EXPECT_EQ(GameData::adLimits.limitAdsCoinAdsAmount, 1);
    EXPECT_EQ(GameData::adLimits.limitAdsItemBoosterAmount, 2);
    // A key the kept document does not have still falls back to the shipped default.
    EXPECT_EQ(Json(t->GetAdsConfig()), Json(t->adsConfigDF));
    EXPECT_EQ(RemoteConfig::Get().lastFetchTime(), *WallClock::Parse("2026-12-22 10:00:00"));
}

TEST_F(RemoteTuningTest, AThrottledFetchSaysUntilWhen) {
    // A wait of 120 seconds from 10:00:00 ends at 10:02:00, the time in the log line.
    server.Serve(R"({"GameRemote":"{}"})", 429, 0.0, {{"Retry-After", "120"}});
    RemoteTuning* t = Start(server.Url());
    EXPECT_TRUE(Logged("Tag Ombrix log Fetch throttled until 12/22/2026 10:02:00"));
    // The body of a throttled answer is not used: taken as a value, its empty record would have
    // set the members of GameRemote to zero.
    EXPECT_EQ(Json(t->GetGameRemote()), Json(t->gameRemoteDF));
}

TEST_F(RemoteTuningTest, TheSettingsAssetNamesTheUrlAndTheFlagOverridesIt) {
    // A content folder with the shipped tuning defaults and settings that point at the loopback server.
    const std::string content = folder + "/content";
    std::filesystem::create_directories(content);
    // Linking the tuning folder keeps the shipped defaults available under the new root, while the
    // settings file beside it belongs to the test.
    std::filesystem::create_directory_symlink(std::filesystem::path(ORCHARD_CONTENT_DIR) / "tuning",
                                              content + "/tuning");
    std::ofstream(content + "/" + RemoteTuning::kSettingsFile)
        << R"({"tuningUrl":")" << server.Url() << R"("})";
    Content::SetRoot(content);
    EXPECT_EQ(RemoteTuning::TuningUrl(), server.Url());

    server.ServeValues(kRemote);
    tuning = SceneObject::Create("tuning")->AddComponent<RemoteTuning>();
    ASSERT_TRUE(RemoteConfig::Get().WaitForPendingFetch());
    Frames(2);
    // One start makes exactly one request, to the address found in the settings.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(tuning->GetIAPConfig()->CoinAdsAmount, 7);

    // An empty URL set explicitly still wins over the asset. It counts as a choice to stay
    // offline, not as a missing value.
    RemoteTuning::SetTuningUrl("");
    EXPECT_EQ(RemoteTuning::TuningUrl(), "");

    // Settings of the wrong shape keep the run offline, with a message.
    RemoteTuning::ResetToStart();
    std::ofstream(content + "/" + RemoteTuning::kSettingsFile) << R"({"tuningUrl":5})";
    EXPECT_EQ(RemoteTuning::TuningUrl(), "");
    EXPECT_TRUE(Logged("tuningUrl in 'OmbrixSettings.json' is not a text"));
    std::filesystem::remove(content + "/" + RemoteTuning::kSettingsFile);
    // No reset is needed here: the file is looked up again after the bad value, so its removal is
    // noticed.
    EXPECT_EQ(RemoteTuning::TuningUrl(), "");
    EXPECT_TRUE(Logged("Settings asset 'OmbrixSettings.json' is missing"));
}

}  // namespace

namespace {

// The live records of every key, as JSON.
std::map<std::string, nlohmann::json> LiveRecords(RemoteTuning* t) {
    // Holds the same keys as the good document of the next test. A key added there belongs here
    // too, or its record goes unchecked.
    return {{"ApiInfor", Json(t->GetApiInfor())},
            {"StoreConfig", Json(t->GetStoreConfig())},
            {"GameRemote", Json(t->GetGameRemote())},
            {"SkinConfig", Json(t->GetSkinConfig())},
            {"IAPConfig", Json(t->GetIAPConfig())},
            {"ListTimeResourceStats", Json(t->GetListTimeResourceStats())},
            {"LevelDataRemote", Json(t->GetLevelDataRemote())}};
}

// A record that would stop play, or whose numbers do not fit 32 bits, is refused on its own: the record
// taken before serves, now and on the next offline start, and the refusal is logged.
TEST_F(RemoteTuningTest, ARecordThatWouldStopPlayIsRefusedAndTheLastGoodOneServes) {
    const std::map<std::string, std::string> good = {
        {"ApiInfor", R"({"TimeLoading":2.0,"InterstitialInterval":30.0})"},
        {"StoreConfig", R"({"CountShowRate":4})"},
        {"GameRemote", R"({"ListPercentRandomSpawnFruit":[5,10],"PercentIncreaseRandomFruitFirstTime":2})"},
        {"SkinConfig", R"({"ListPriceCoin":[0,10]})"},
        {"IAPConfig", R"({"CoinAdsAmount":7})"},
        {"ListTimeResourceStats",
         R"({"listAllTimeResourceStats":[{"itemResourceType":5,"canRestoreValue":true,"restoreDuration":60}]})"},
        {"LevelDataRemote",
         R"({"listLevelDataFruit":[{"level":"1","listFruitOrder":[{"idFruit":2,"number":3}]}]})"},
    };
    struct Case {
        const char* what;
        const char* key;
        std::string value;
        // A piece of the logged reason, so that a case does not pass because its value was refused
        // for something else.
        const char* reason;
    };
    // Some values fit their type and are refused for their size: 2e9 is below 2147483647 yet too
    // many coins, and 1e6 seconds is about 11.6 days of waiting. Others, such as 1e10 and
    // 3000000000, do not fit 32 bits at all. 1e400 is too large even for a double, so the parser
    // already rejects the text.
    const Case cases[] = {
        {"odds increase at the 32-bit limit", "GameRemote",
         R"({"ListPercentRandomSpawnFruit":[5],"PercentIncreaseRandomFruitFirstTime":2147483647})",
         "PercentIncreaseRandomFruitFirstTime is 2147483647"},
        {"odds beyond 32 bits", "GameRemote", R"({"ListPercentRandomSpawnFruit":[1e10]})",
         "does not fit a 32-bit integer"},
        {"two billion coins per combo step", "GameRemote", R"({"CoinEarnCombo":2e9})", "CoinEarnCombo is"},
        {"an ad cover of eleven days", "ApiInfor", R"({"TimeLoading":1e6})", "TimeLoading is"},
        {"a restore every 0 s", "ListTimeResourceStats",
         R"({"listAllTimeResourceStats":[{"canRestoreValue":true,"restoreDuration":0}]})",
         "restoreDuration is 0"},
        {"an order of a kind that does not exist", "LevelDataRemote",
         R"({"listLevelDataFruit":[{"level":"1","listFruitOrder":[{"idFruit":50,"number":3}]}]})",
         "idFruit is 50"},
        {"a negative price", "SkinConfig", R"({"ListPriceCoin":[0,-5]})", "is -5"},
        {"an amount beyond 32 bits", "IAPConfig", R"({"CoinAdsAmount":3000000000})", "does not fit"},
        {"a number beyond a double", "StoreConfig", R"({"CountShowRate":1e400})", "not valid JSON"},
    };
    server.ServeValues(good);
    // Kept as JSON, so the comparison does not depend on records that go away with their
    // component.
    const auto taken = LiveRecords(Start(server.Url()));
    EXPECT_EQ(taken.at("GameRemote")["PercentIncreaseRandomFruitFirstTime"], 2);
    EXPECT_EQ(taken.at("ApiInfor")["TimeLoading"], 2.0);
    EXPECT_EQ(taken.at("LevelDataRemote")["listLevelDataFruit"].size(), 1u);

    std::map<std::string, std::string> bad = good;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One key is bad at a time and the others keep their good values.
        bad[c.key] = c.value;
        server.ServeValues(bad);
        // With memory cleared, the good record for the refused key has to come from the kept file,
        // not from the last run's objects.
        NewProcess();
        logs.clear();
        EXPECT_EQ(LiveRecords(Start(server.Url())), taken);
        EXPECT_TRUE(Logged("the value of '" + std::string(c.key) + "' is refused (")) << c.key;
        EXPECT_TRUE(Logged(c.reason)) << c.reason;
        // Offline, the kept values are the good ones.
        NewProcess();
        // Shows that the refused value did not replace the good one in the kept file.
        EXPECT_EQ(LiveRecords(Start("")), taken);
        // Puts the good value back so that the next case again has a single bad key.
        bad[c.key] = good.at(c.key);
    }
}

// A shipped default that would stop play is refused like a remote one: logged, and the record is a fresh
// one (every number 0, so one kind always spawns) while the other defaults stand.
TEST_F(RemoteTuningTest, AShippedDefaultThatWouldStopPlayIsRefused) {
    const std::string content = folder + "/content";
    // A real folder, not a link as in the settings test: the altered defaults are written into it,
    // and through a link they would land in the shipped content.
    std::filesystem::create_directories(content + "/tuning");
    auto defaults = nlohmann::json::parse(
        std::ifstream(std::string(ORCHARD_CONTENT_DIR) + "/" + RemoteTuning::kDefaultsFile));
    // Taken before the document is altered, to show that a sound default still loads beside two
    // refused ones.
    const auto shippedSkins = defaults["SkinConfig"];
    defaults["GameRemote"]["PercentIncreaseRandomFruitFirstTime"] = 2147483647;
    // Far above 2147483647, so it fails on reading the number, while the value for GameRemote fits
    // 32 bits and is refused as unusable.
    defaults["ApiInfor"]["LevelStartShowInter"] = 1e12;
    std::ofstream(content + "/" + RemoteTuning::kDefaultsFile) << defaults.dump();
    Content::SetRoot(content);
    RemoteTuning* t = Start("");
    EXPECT_EQ(Json(t->GetGameRemote()), nlohmann::json(GameRemote{}));
    EXPECT_EQ(Json(t->GetApiInfor()), nlohmann::json(ApiInfor{}));
    EXPECT_EQ(Json(t->GetSkinConfig()), shippedSkins);
    EXPECT_TRUE(Logged("Tuning default for GameRemote is malformed: PercentIncreaseRandomFruitFirstTime is"));
    // JSON writes the parsed 1e12 out in full as a floating-point number, so the message has this
    // form.
    EXPECT_TRUE(Logged("Tuning default for ApiInfor is malformed: 1000000000000.0 does not fit"));
    // The content root outlives the test and would send later ones to a folder that belongs to
    // this one.
    Content::SetRoot(ORCHARD_CONTENT_DIR);
}

}  // namespace
