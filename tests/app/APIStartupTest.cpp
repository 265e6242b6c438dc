/*
 * Checks when the ads facade starts, how it tells a device's first run from later ones, and when
 * push messages begin to reach it. A test adds GameData and API objects, runs a few frames, then
 * reads the static flags on API. Statics outlive the objects, so they are reset between runs and
 * after each test, while the saved files carry over from run to run.
 */
#include <string>
#include <vector>

#include "data/RemoteTuningFixture.h"
#include "engine/core/Log.h"
#include "frame/PushMessaging.h"
#include "services/ads/API.h"
#include "services/ads/APIStartup.h"

using namespace Ombrix::Engine;

namespace {

// Starts of the game with the player data, the ads facade and its start-up, and remote tuning against the
// loopback server.
class APIStartupTest : public TuningTest::RemoteTuningFixture {
protected:
    void SetUp() override {
        RemoteTuningFixture::SetUp();
        printing = Log::IsEnabled();
        NewRun();
    }
    // The hooks are static and the tests' lambdas capture local vectors by reference, so they must
    // be cleared before another test can trigger them.
    void TearDown() override {
        APIStartup::onTokenReceived = nullptr;
        APIStartup::onMessageReceived = nullptr;
        APIStartup::ResetToStart();
        GameData::allDataLoaded = false;
        Log::SetEnabled(printing);
        RemoteTuningFixture::TearDown();
    }

    // A new process: the start-up flags and the tuning forgotten, the objects gone; the files stay.
    void NewRun() {
        // Destroyed at once, not at the end of a frame, so nothing of the old run is left when the
        // flags are reset.
        for (SceneObject* o : objects) SceneObject::DestroyImmediate(o);
        objects.clear();
        NewProcess();
        APIStartup::ResetToStart();
        GameData::allDataLoaded = false;
    }
    GameData* AddGameData() {
        objects.push_back(SceneObject::Create("GameData"));
        return objects.back()->AddComponent<GameData>();
    }
    // Sets startup to the newest APIStartup; after NewRun that pointer is stale until this is
    // called again.
    API* AddApi() {
        objects.push_back(SceneObject::Create("API"));
        startup = objects.back()->AddComponent<APIStartup>();
        return objects.back()->AddComponent<API>();
    }

    std::vector<SceneObject*> objects;
    APIStartup* startup = nullptr;
    bool printing = true;
};

TEST_F(APIStartupTest, OnlyTheFirstRunOnADeviceIsTheFirstOpen) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run > 0) NewRun();
        GameData* data = AddGameData();
        EXPECT_EQ(data->FirstOpen(), run > 0);  // as stored by the run before
        AddApi();
        EXPECT_FALSE(API::apiStarted);
        Frames(2);
        EXPECT_TRUE(API::apiStarted);
        EXPECT_EQ(API::isFirstOpenTime, run == 0);
        EXPECT_TRUE(data->FirstOpen());
    }
}

// Twenty frames without GameData show that the start waits for the data and not for time; two
// frames with it are then enough.
TEST_F(APIStartupTest, TheAdsStartOnlyOncePlayerDataIsLoaded) {
    AddApi();
    Frames(20);
    EXPECT_FALSE(API::apiStarted);
    EXPECT_FALSE(API::isFirstOpenTime);
    GameData* data = AddGameData();
    Frames(2);
    EXPECT_TRUE(API::apiStarted);
    EXPECT_TRUE(API::isFirstOpenTime);
    EXPECT_TRUE(data->FirstOpen());
}

TEST_F(APIStartupTest, MessagingAndTheDebugLogFollowRemoteTuning) {
    AddGameData();
    API* api = AddApi();
    Frames(5);
    // Taken as a baseline, so the test counts only what this start-up adds: one subscriber for
    // tokens and one for messages.
    int subscribers = PushMessaging::SubscriberCount();
    std::vector<std::string> tokens, messages;
    APIStartup::onTokenReceived = [&tokens](const std::string& t) { tokens.push_back(t); };
    APIStartup::onMessageReceived = [&messages](const std::string& m) { messages.push_back(m); };

    // Nothing listens before tuning is in.
    PushMessaging::DeliverToken("early");
    EXPECT_EQ(api->MessagingToken, "");
    EXPECT_FALSE(startup->messagingSubscribed());

    // Switched on first, so that finding it off below can only come from the served IsEnableDebug.
    Log::SetEnabled(true);
    server.ServeValues({{"ApiInfor", R"({"IsEnableDebug":false})"}});
    Start(server.Url());
    Frames(1);
    EXPECT_TRUE(startup->messagingSubscribed());
    EXPECT_FALSE(Log::IsEnabled());
    EXPECT_EQ(PushMessaging::SubscriberCount(), subscribers + 2);

    PushMessaging::DeliverToken("token-1");
    PushMessaging::DeliverMessage("hello");
    PushMessaging::DeliverToken("token-2");
    EXPECT_EQ(api->MessagingToken, "token-2");
    EXPECT_EQ(tokens, (std::vector<std::string>{"token-1", "token-2"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"hello"}));

    // Gone with its object: the service holds nothing of it.
    NewRun();
    EXPECT_EQ(PushMessaging::SubscriberCount(), subscribers);
    PushMessaging::DeliverToken("late");
    // The token hook is still set here, so a count that stays at 2 shows the subscription itself
    // is gone.
    EXPECT_EQ(tokens.size(), 2u);
}

}  // namespace
