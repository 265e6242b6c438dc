#include <string>

#include "TestSupport.h"
#include "app/GameScene.h"
#include "app/SplashScene.h"
#include "app/SplashSceneManager.h"
#include "data/GameData.h"
#include "data/SaveFolderFixture.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/DontDestroy.h"
#include "frame/EventDispatcher.h"
#include "frame/TimeManager.h"
#include "frame/scenes/LoadingTransitionFX.h"
#include "frame/scenes/SceneLoadManager.h"
#include "gameplay/board/LevelController.h"
#include "services/ads/API.h"
#include "services/ads/APIStartup.h"

using namespace Ombrix::Engine;

namespace {

// A fresh save folder, the languages, and every start-up flag as a new process has it.
class SplashFixture : public TestSupport::EngineTest, protected SaveTest::SaveFolder {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenSaveFolder();
        Localization::Load();
        RemoteTuning::ResetToStart();
        RemoteTuning::SetTuningUrl("");
        APIStartup::ResetToStart();
        GameData::allDataLoaded = false;
        TimeManager::isPause = false;
    }
    void TearDown() override {
        // timeScale is static and some tests set it to 0, which would stop game time in the tests
        // that follow.
        Time::timeScale = 1.0f;
        EngineTest::TearDown();
        // The statics are reset after the engine's own teardown, so whatever that changes in them
        // is undone too.
        RemoteTuning::ResetToStart();
        APIStartup::ResetToStart();
        GameData::allDataLoaded = false;
        Ombrix::EventDispatcher::ClearAllListener();
        CloseSaveFolder();
    }

    // Frames until `done` or `limit` real seconds.
    template <class F>
    void RunUntil(F done, float limit) {
        while (!done() && Time::unscaledTime < limit) Frames(1);
    }
};

// The splash screen alone, with the start-up managers and a stand-in game scene that notes when it comes.
class SplashSceneTest : public SplashFixture {
protected:
    void SetUp() override {
        SplashFixture::SetUp();
        // The callback runs when the game scene is built, and the time it notes is the moment the
        // tests measure as activation.
        SceneManager::Register("GamePlay", [this](Scene&) {
            activatedAt = Time::unscaledTime;
            SceneObject::Create("Board");
        });
    }

    void Build(bool withTuning) {
        // The batch stays in scope until Build returns. The splash manager is added before its
        // label and skeleton exist, and its references to them are filled in further down, still
        // within the batch.
        ActivationBatch batch;
        SceneObject* root = SceneObject::Create("DontDestroy");
        // Managers placed under this root outlive the change of scene; the splash canvas is
        // created outside it and goes.
        root->AddComponent<DontDestroy>();
        auto under = [root](const char* name) { return SceneObject::Create(name, root->transform()); };
        under("TimeManager")->AddComponent<TimeManager>();
        under("GameData")->AddComponent<GameData>();
        // Without the tuning component remote tuning never answers, as offline with a slow service.
        if (withTuning) under("RemoteTuning")->AddComponent<RemoteTuning>();
        SceneObject* api = under("API");
        api->AddComponent<API>();
        api->AddComponent<APIStartup>();
        under("SceneLoadManager")->AddComponent<SceneLoadManager>();

        auto* canvas = UI::RectTransform::Create("Splash");
        canvas->sceneObject()->AddComponent<UI::Canvas>();
        splash = canvas->sceneObject()->AddComponent<SplashSceneManager>();
        auto* label = UI::RectTransform::Create("Loading", canvas);
        splash->loadingText = Ref<UI::Text>(label->sceneObject()->AddComponent<UI::Text>());
        label->sceneObject()->AddComponent<UI::Localize>();
        auto* character = UI::RectTransform::Create("Character", canvas);
        auto* skeleton = character->sceneObject()->AddComponent<SkeletonGraphic>("skeletons/loading.json");
        skeleton->startingAnimation = "idle";
        splash->skeletonGraphic = Ref<SkeletonGraphic>(skeleton);
        labelObject = Ref<SceneObject>(label->sceneObject());
        characterRef = Ref<SkeletonGraphic>(skeleton);
    }

    // The start of the load is seen only through this log line, so the text must match the logged
    // one exactly.
    bool LoadStarted() const { return Logged("Scene GamePlay is loading..."); }

    SplashSceneManager* splash = nullptr;
    Ref<SceneObject> labelObject;
    Ref<SkeletonGraphic> characterRef;
    // Negative means the game scene has not come yet; the waits below test for zero or more.
    float activatedAt = -1.0f;
};

TEST_F(SplashSceneTest, TheLabelCountsDotsInRealTimeThenReadsReady) {
    Build(true);
    Time::timeScale = 0.0f;  // a paused game does not hold the label back
    struct Sample {
        float at;
        const char* text;
    };
    // The times must ascend, as all samples are taken in one run of the clock. Between 0.6 s and
    // 1.8 s the label moves on one step every 0.4 s.
    for (const Sample& s : {Sample{0.1f, "Loading"}, Sample{0.6f, "Loading."}, Sample{1.0f, "Loading.."},
                            Sample{1.4f, "Loading..."}, Sample{1.8f, "READY"}, Sample{2.2f, "READY"}}) {
        // The condition is never met, so this runs up to s.at, which is a point on the unscaled
        // clock and not a duration.
        RunUntil([] { return false; }, s.at);
        ASSERT_TRUE(labelObject);
        EXPECT_EQ(labelObject->GetComponent<UI::Text>()->text, s.text) << "at " << s.at << " s";
    }
}

TEST_F(SplashSceneTest, TheGameSceneComesTwoAndAHalfSecondsAfterTheWait) {
    struct Case {
        const char* name;
        bool withTuning;
        float loadFrom, loadTo;  // when the background load starts, real seconds
    };
    // If tuning answers, the load starts at once; if not, the splash gives up waiting after about
    // a second. The rest is counted from the load: with a start at 1.0 s, "ready" plays at about
    // 3.0 s and the scene comes at about 3.5 s.
    for (const Case& c :
         {Case{"tuning in at once", true, 0.0f, 0.1f}, Case{"tuning never answers", false, 0.98f, 1.05f}}) {
        SCOPED_TRACE(c.name);
        Build(c.withTuning);
        Time::timeScale = 0.0f;
        // The second case may begin with the clock already advanced, so its times are taken
        // relative to this.
        float start = Time::unscaledTime;
        RunUntil([this] { return LoadStarted(); }, start + 3.0f);
        float loadAt = Time::unscaledTime - start;
        EXPECT_GE(loadAt, c.loadFrom);
        EXPECT_LE(loadAt, c.loadTo);
        EXPECT_TRUE(characterRef->IsCurrentAnimation("idle"));
        EXPECT_TRUE(API::apiStarted);
        EXPECT_EQ(RemoteTuning::IsRemoteGetDataCompleted(), c.withTuning);

        RunUntil([this] { return characterRef->IsCurrentAnimation("ready"); }, start + 6.0f);
        EXPECT_NEAR(Time::unscaledTime - start - loadAt, 2.0f, 0.05f);

        // The label is hidden by the time the activation steps run.
        bool labelShown = true;
        // labelShown starts as true, so the check below also fails if the ResetTime event never
        // comes.
        Ombrix::EventDispatcher::RegisterListener(
            EventID::ResetTime, Ombrix::EventHandler::FromFunction(this, [&](auto*, const auto*) {
                // A label already destroyed counts as hidden.
                labelShown = labelObject && labelObject->activeSelf();
            }));
        RunUntil([&] { return activatedAt >= 0.0f; }, start + 6.0f);
        // The listener holds a reference to labelShown, which ends with this pass of the loop, so
        // it must be removed before then.
        Ombrix::EventDispatcher::RemoveListener(EventID::ResetTime,
                                                Ombrix::EventHandler::FromFunction(this, {}));
        EXPECT_FALSE(labelShown);
        EXPECT_NEAR(activatedAt - start - loadAt, 2.5f, 0.05f);
        EXPECT_EQ(SceneManager::ActiveScene()->name, "GamePlay");
        // The scale was set to 0 above, so a 1 here can only come from the hand-over.
        EXPECT_EQ(Time::timeScale, 1.0f);  // time reset just before activation
        Frames(2);
        // The splash is gone; what sits under the persistent root stays.
        EXPECT_FALSE(SplashSceneManager::IsInstanceValid());
        EXPECT_TRUE(GameData::IsInstanceValid());
        EXPECT_TRUE(SceneLoadManager::IsInstanceValid());
        EXPECT_TRUE(SceneLoadManager::Instance()->listSceneInfo.empty());

        // The next case starts a new process.
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Test");
        // The first case leaves tuning marked as completed. Without the reset the second, which
        // has no tuning component, would seem to have its answer already.
        RemoteTuning::ResetToStart();
        APIStartup::ResetToStart();
        GameData::allDataLoaded = false;
        activatedAt = -1.0f;
        // An old loading line would make LoadStarted true at once in the next case.
        logs.clear();
    }
}

// The real scenes: the splash hands over to the game with one set of persistent managers.
class SplashToGameTest : public SplashFixture {};

TEST_F(SplashToGameTest, TheGameSceneKeepsTheSplashManagers) {
    SplashScene::Register();
    GameScene::Register();
    ASSERT_NE(SceneManager::LoadScene(SplashScene::kSceneName), nullptr);
    Frames(1);
    // The pointer is kept to show later that the game scene still uses this very object and not a
    // new one.
    GameData* data = GameData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(SplashSceneManager::IsInstanceValid());
    EXPECT_TRUE(LoadingTransitionFX::IsInstanceValid());
    // The level controller is missing during the splash, so its appearance marks the arrival of
    // the game scene.
    EXPECT_FALSE(LevelController::IsInstanceValid());

    RunUntil([] { return LevelController::IsInstanceValid(); }, 5.0f);
    EXPECT_TRUE(LevelController::IsInstanceValid());
    // This is the 2.5 s from the start of the load plus a few frames. Had the splash waited in
    // vain for tuning, it would be about 3.5 s, far outside the tolerance.
    EXPECT_NEAR(Time::unscaledTime, 2.55f, 0.1f);
    EXPECT_EQ(SceneManager::ActiveScene()->name, GameScene::kSceneName);
    Frames(2);
    EXPECT_EQ(GameData::Instance(), data);
    // Counting the objects reveals a second set of managers, which Instance() alone would not
    // show.
    EXPECT_EQ(SceneManager::FindObjectsOfType<DontDestroy>(true).size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<GameData>(true).size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<RemoteTuning>(true).size(), 1u);
    EXPECT_TRUE(API::IsInstanceValid());
    EXPECT_TRUE(API::apiStarted);
    EXPECT_TRUE(API::isFirstOpenTime);
    EXPECT_TRUE(LoadingTransitionFX::IsInstanceValid());
    EXPECT_FALSE(SplashSceneManager::IsInstanceValid());
}

}  // namespace
