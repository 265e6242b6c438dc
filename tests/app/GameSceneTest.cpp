/*
 * Runs the game scene inside the test process, headless and without rendering, and steps it frame
 * by frame. The fixture starts the engine on a temporary data folder, loads the scene and presses
 * play on the home screen, so the test begins with a board in play. The test then injects pointer
 * events and compares the cloud's position with the camera's view.
 */
#include <filesystem>

#include "TestSupport.h"
#include "app/GameScene.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "gameplay/board/LevelController.h"
#include "ui/home/HomeMenu.h"

using namespace Ombrix::Engine;

namespace {

// The game scene as the app builds it, with a game started from the home screen.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-scene");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The data folder and device id are set before Engine::Init, so whatever reads them during
        // start-up sees the test's values.
        DataFolder::SetPath(folder.string());
        setenv("ORCHARD_DEVICE_ID", "scene-test", 1);
        EngineOptions options;
        options.headless = true;
        options.render = false;
        options.seed = 7;
        options.contentDir = ORCHARD_CONTENT_DIR;
        ASSERT_TRUE(Engine::Init(options));
        GameScene::Register();
        ASSERT_TRUE(SceneManager::LoadScene(GameScene::kSceneName));
        // The home screen has to exist before play can be pressed on it, so the start gets 600
        // frames first.
        Engine::RunFrames(600);
        GameData::Instance()->SetShowTutorial(true);
        HomeMenu::Instance()->PlayClick(true);
        Engine::RunFrames(30);
    }
    void TearDown() override {
        // The engine stops before its data folder is deleted. GoogleTest also calls TearDown after
        // a failed ASSERT in SetUp, so this can run when Init did not succeed.
        Engine::Shutdown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

}  // namespace

// Aimed at either wall, the mascot's cloud stays whole on screen.
TEST_F(GameSceneTest, TheCloudStaysOnScreenAtBothWalls) {
    LevelController* board = LevelController::Instance();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->aimed.Current(), nullptr);
    Camera* camera = board->myCamera.Get();
    ASSERT_NE(camera, nullptr);
    const float halfView = camera->worldWidth() / 2, cloudHalf = 1.5f;
    for (float screenX : {0.0f, 5000.0f}) {
        SCOPED_TRACE(screenX);
        Input::Inject({PointerEventType::Down, {270.0f, 480.0f}});
        Engine::RunFrames(1);
        Input::Inject({PointerEventType::Move, {screenX, 480.0f}});
        Engine::RunFrames(1);
        // Measured from the camera's centre, so one absolute value covers both sides: with a half
        // view of 5, the cloud's centre may be at most 3.5 away.
        float x = board->mascotCloudObj->transform()->position().x - camera->transform()->position().x;
        EXPECT_LE(std::fabs(x) + cloudHalf, halfView);
        Input::Inject({PointerEventType::Up, {screenX, 480.0f}});
        Engine::RunFrames(40);
    }
}
