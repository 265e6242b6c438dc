/*
 * Tests which drop hint the board shows and when the HUD's boosters bar takes its place. The
 * fixture joins a real board, both forms of the hint, the HUD canvas and a camera. In endless mode
 * one form shows until the first drop, picked to fit the camera's size, and the bar shows
 * afterwards. Level mode has the bar from the start and neither hint. The tests imitate a turn of
 * the device by changing the camera size and posting ChangeCamera.
 */
#include "engine/locale/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/BoardFixture.h"
#include "gameplay/camera/CameraController.h"
#include "presentation/boardart/DropHintArt.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/stack/UIPrefabs.h"

using namespace Ombrix::Engine;

namespace {

// The board with the real drop hint art under it, the HUD over it and the board's camera.
class DropHintTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Localization::Load();
        UIPrefabs::Register();
        // Needs the prefabs registered above. Screens in the start list are pushed when the scene
        // starts, so Instance is asked for only after the frames at the end of this method.
        UIPrefabs::CreateCanvas({Ombrix::UIManager::eUIName::GamePlayMenu});
        SceneObject* cam = SceneObject::Create("Camera");
        cam->transform()->SetPosition({0.0f, -0.3f, 0.0f});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 11.0f;
        cam->AddComponent<CameraController>()->mainCamera = Ref<Camera>(camera);
        board->myCamera = Ref<Camera>(camera);
        SceneObject* start = SceneObject::Create("Start");
        start->transform()->SetPosition({0.0f, 7.0f, 0.0f});
        board->startPosition = Ref<Transform>(start->transform());
        straight = DropHintArt::BuildStraight(nullptr, -8.5f);
        curved = DropHintArt::BuildCurved(nullptr, -8.5f);
        // The board gets references to both forms and switches them itself; the tests just watch
        // their active flags.
        board->hint.gameplayTutStraight = Ref<SceneObject>(straight);
        board->hint.gameplayTutCurved = Ref<SceneObject>(curved);
        Frames(2);
        menu = GameplayMenu::Instance();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // The host, the event system, the prefab registry and the loaded texts are static and
        // would otherwise reach the next test.
        GameplayMenu::Host() = {};
        UI::EventSystem::Reset();
        BoardFixture::TearDown();
        PrefabRegistry::Clear();
        Localization::Clear();
    }
    bool BarShown() const { return menu->bottomObj->sceneObject()->activeSelf(); }
    // Setting the size alone announces nothing; the event tells the listeners that the camera has
    // changed.
    void ScreenTurns(float orthographicSize) {
        camera->orthographicSize = orthographicSize;
        Ombrix::EventDispatcherExtension::PostEvent(board, EventID::ChangeCamera);
    }
    Camera* camera = nullptr;
    SceneObject *straight = nullptr, *curved = nullptr;
    GameplayMenu* menu = nullptr;
};

TEST_F(DropHintTest, EndlessShowsTheHintThatFitsTheScreenUntilTheFirstDropThenTheBoostersBar) {
    // In German the shown text must differ from the key, which reads as plain English. A label
    // that merely echoed its key would fail the second text check.
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    board->StartGame();
    Frames(30);
    EXPECT_TRUE(straight->activeSelf());
    EXPECT_FALSE(curved->activeSelf());
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(straight->GetComponentInChildren<TextRenderer>()->text,
              Localization::Translate("DRAG FINGER TO MOVE FRUIT"));
    EXPECT_NE(straight->GetComponentInChildren<TextRenderer>()->text, "DRAG FINGER TO MOVE FRUIT");

    // The hand slides along the path while the hint shows.
    Transform* hand = straight->transform()->Find("Hand");
    ASSERT_NE(hand, nullptr);
    const float x0 = hand->localPosition().x;
    // Any change of x is enough here; neither the distance nor the direction is checked.
    Frames(20);
    EXPECT_NE(hand->localPosition().x, x0);

    // A taller screen puts its bottom edge far below: the curved form instead, exactly one of the two.
    ScreenTurns(14.0f);
    EXPECT_FALSE(straight->activeSelf());
    EXPECT_TRUE(curved->activeSelf());
    ScreenTurns(11.0f);
    EXPECT_TRUE(straight->activeSelf());
    EXPECT_FALSE(curved->activeSelf());

    board->DropFruit();
    EXPECT_FALSE(straight->activeSelf());
    EXPECT_FALSE(curved->activeSelf());
    EXPECT_TRUE(BarShown());
    ScreenTurns(14.0f);  // a turn of the screen later in the game brings nothing back
    EXPECT_FALSE(curved->activeSelf());
    EXPECT_TRUE(BarShown());

    // The next game shows it again.
    board->ResetDataLevel(true);
    // The camera size is still 14 from the last turn, so the curved form is the one that returns.
    EXPECT_TRUE(curved->activeSelf());
    EXPECT_FALSE(BarShown());
}

TEST_F(DropHintTest, LevelModeShowsNeitherFormAndKeepsTheBoostersBar) {
    // Mode and level are set before StartGame so that the game begins in level mode.
    flow->SetMode(GameManager::GameModeName::Level);
    data->SetCurrentLevelInModeLevel(6);
    board->StartGame();
    Frames(5);
    EXPECT_FALSE(straight->activeSelf());
    EXPECT_FALSE(curved->activeSelf());
    EXPECT_TRUE(BarShown());
    // The same turn swaps the two forms in endless mode; here it must not bring up a hint.
    ScreenTurns(14.0f);
    EXPECT_FALSE(curved->activeSelf());
    EXPECT_TRUE(BarShown());
}

}  // namespace
