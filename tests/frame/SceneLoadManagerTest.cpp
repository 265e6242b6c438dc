/*
 * Checks how scene loads are recorded, held back, activated and cleaned up. A load leaves a record
 * in listSceneInfo; its condition decides whether the scene may activate, its callbacks mark start
 * and end, and the record goes once the load has ended. The tests drive this by starting a load,
 * running frames and then setting the condition, either through the manager, which also posts
 * ResetTime, or directly on the record, which does not. The counter `resets` tells the two ways
 * apart.
 */
#include <string>
#include <vector>

#include "TestSupport.h"
#include "data/GameDataFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "frame/EventDispatcher.h"
#include "frame/scenes/SceneLoadManager.h"

using namespace Ombrix::Engine;

namespace {

// A persistent SceneLoadManager, a save folder for GameData, the ResetTime posts counted, and two scenes
// to load: "GamePlay" (one object named "Board") and "Home".
class SceneLoadManagerTest : public SaveTest::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        SceneManager::Register("GamePlay", [](Scene&) { SceneObject::Create("Board"); });
        SceneManager::Register("Home", [](Scene&) { SceneObject::Create("Home Menu"); });
        SceneObject* object = SceneObject::Create("SceneLoadManager");
        // The loads here replace the active scene, so the manager must live outside it for
        // `manager` to stay valid after the switch.
        SceneObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<SceneLoadManager>();
        Ombrix::EventDispatcher::RegisterListener(
            EventID::ResetTime,
            Ombrix::EventHandler::FromFunction(&resets, [this](auto*, const auto*) { ++resets; }));
    }
    void TearDown() override {
        // The address of `resets` identifies the listener, so the same address with an empty
        // function is enough to remove it. This has to happen while the fixture exists, because
        // the registered lambda holds `this`.
        Ombrix::EventDispatcher::RemoveListener(EventID::ResetTime,
                                                Ombrix::EventHandler::FromFunction(&resets, {}));
        GameDataFixture::TearDown();
    }

    std::string ActiveScene() const {
        Scene* scene = SceneManager::ActiveScene();
        return scene ? scene->name : "";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& info : manager->listSceneInfo) names.push_back(info->sceneName);
        return names;
    }
    // Compares whole texts, so a longer message that merely contains `text` is not counted.
    int CountLogged(const std::string& text) const {
        int n = 0;
        for (const auto& l : logs)
            if (l.text == text) ++n;
        return n;
    }

    SceneLoadManager* manager = nullptr;
    int resets = 0;
};

TEST_F(SceneLoadManagerTest, RecordsAreFoundByAnyPartOfTheirName) {
    // The order of these calls matters below: "Play" occurs in both "GamePlay" and
    // "GamePlayLevel", so the results show from which end of the list a search starts.
    manager->SetConditionActiveScene("GamePlay", false);
    manager->SetConditionActiveScene("GamePlayLevel", false);
    manager->SetConditionActiveScene("SPL", false);
    EXPECT_EQ(resets, 0);  // a false condition runs no activation steps

    struct Case {
        const char* query;
        const char* found;  // "" for none
    };
    // Matching is by substring and respects case: "Level" skips the first record and finds the
    // second, while "gameplay" finds nothing.
    for (const Case& c :
         {Case{"GamePlay", "GamePlay"}, Case{"Play", "GamePlay"}, Case{"Level", "GamePlayLevel"},
          Case{"SP", "SPL"}, Case{"Home", ""}, Case{"gameplay", ""}}) {
        SceneInfo* info = manager->GetSceneInfo(c.query);
        EXPECT_EQ(info ? info->sceneName : "", c.found) << c.query;
    }

    // The first match takes the condition; nothing is appended.
    manager->SetConditionActiveScene("Play", true);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(manager->listSceneInfo[0]->conditionActiveScene);
    EXPECT_TRUE(manager->listSceneInfo[0]->callbackEndLoadScene);
    EXPECT_FALSE(manager->listSceneInfo[1]->conditionActiveScene);
    EXPECT_EQ(Names(), (std::vector<std::string>{"GamePlay", "GamePlayLevel", "SPL"}));

    // Removal takes the last match.
    manager->RemoveSceneInfo("Play");
    // "Play" fits the first two records; the later one, "GamePlayLevel", is the one removed.
    EXPECT_EQ(Names(), (std::vector<std::string>{"GamePlay", "SPL"}));
    manager->RemoveSceneInfo("Home");
    // A name that fits no record removes nothing.
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(SceneLoadManagerTest, AHeldSceneWaitsAtNinetyPercentUntilActivated) {
    GameData* data = Start();
    data->SetCoin(120);
    // Leaves the shown coins 120 behind the real ones, so the catch-up at activation can be seen.
    data->CoinFake = 0;
    Frames(1);

    int started = 0;
    // Creates the record before the load, so there is something to hang the start callback on. The
    // load then reuses it, which is why the list still has one entry afterwards.
    manager->SetConditionActiveScene("GamePlay", false);
    manager->GetSceneInfo("GamePlay")->callbackStartLoadScene = [&started] { ++started; };
    manager->LoadSceneWithName("GamePlay", false);
    manager->LoadSceneWithName("GamePlay", false);  // already loading: ignored
    EXPECT_EQ(CountLogged("Scene GamePlay is loading..."), 1);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(manager->listSceneInfo.size(), 1u);
    // Kept in a local because the manager drops the record when the load ends, while isDone is
    // still read after activation.
    auto operation = manager->listSceneInfo[0]->loadingOperation;
    ASSERT_TRUE(operation);

    Frames(30);
    EXPECT_EQ(ActiveScene(), "Test");
    // A held load stops at 0.9 and is not done, however many frames pass; the rest comes with
    // activation.
    EXPECT_NEAR(operation->progress, 0.9f, 1e-4f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(resets, 0);

    manager->SetActiveScene("Home");  // not being loaded: nothing happens
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(manager->listSceneInfo.size(), 1u);

    manager->SetActiveScene("GamePlay");
    // The steps before activation run at once: time reset, shown coins caught up.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(data->CoinFake, 120);
    // SetActiveScene only gives permission; the switch itself needs the next frame.
    EXPECT_EQ(ActiveScene(), "Test");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(SceneManager::ActiveScene()->RootObjects().front()->name, "Board");
    Frames(2);
    EXPECT_TRUE(manager->listSceneInfo.empty());
    // Still 1: finishing the load does not run the activation steps a second time.
    EXPECT_EQ(resets, 1);
}

TEST_F(SceneLoadManagerTest, TheEndCallbackWaitsTheDelayInRealTime) {
    // The last argument is the delay, 0.5 s, between activation and the end callback.
    manager->LoadSceneWithName("Home", false, LoadSceneMode::Single, false, 0.5f);
    int ended = 0;
    manager->GetSceneInfo("Home")->callbackEndLoadScene = [&ended] { ++ended; };
    Time::timeScale = 0.0f;  // a paused game still finishes loading
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Test");
    // Allowed without the activation steps: the condition alone lets it through.
    manager->GetSceneInfo("Home")->conditionActiveScene = true;
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Home");
    // The delay is measured from the first frame that shows the new scene. The 2 s limit in the
    // loop ends the wait if the callback does not come, and the 0.05 s tolerance below leaves room
    // for whole frames.
    float activatedAt = Time::unscaledTime;
    while (ended == 0 && Time::unscaledTime < activatedAt + 2.0f) Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(Time::unscaledTime - activatedAt, 0.5f, 0.05f);
    EXPECT_TRUE(manager->listSceneInfo.empty());
    EXPECT_EQ(resets, 0);
    Time::timeScale = 1.0f;
}

TEST_F(SceneLoadManagerTest, AnUnknownSceneLogsAndKeepsItsRecord) {
    manager->LoadSceneWithName("Nowhere", true);
    EXPECT_TRUE(Logged("Scene Nowhere is loading..."));
    EXPECT_TRUE(Logged("Scene Nowhere is Null"));
    Frames(5);
    // The failed load keeps its record, but without an operation. An ASSERT, because the next line
    // dereferences the result.
    ASSERT_NE(manager->GetSceneInfo("Nowhere"), nullptr);
    EXPECT_FALSE(manager->GetSceneInfo("Nowhere")->loadingOperation);
    EXPECT_EQ(ActiveScene(), "Test");

    // A transition load loads nothing but records the condition.
    manager->LoadSceneWithName("Home", false, LoadSceneMode::Single, true);
    Frames(5);
    ASSERT_NE(manager->GetSceneInfo("Home"), nullptr);
    EXPECT_FALSE(manager->GetSceneInfo("Home")->loadingOperation);
    EXPECT_FALSE(Logged("Scene Home is loading..."));
}

}  // namespace
