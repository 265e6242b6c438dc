/*
 * Checks how touches move and release the aimed fruit. The fixture adds a camera and a start point
 * to the playable board and starts a game; tests then give touches in world x, which are turned
 * into screen points, injected as input and handled in the following frame. The results are read
 * from the aimed fruit and the drop count.
 */
#include "BoardFixture.h"
#include "engine/render/Camera.h"

using namespace Ombrix::Engine;

namespace {
class BoardInputTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        SceneObject* cam = SceneObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 11.0f;
        board->myCamera = Ref<Camera>(camera);
        SceneObject* start = SceneObject::Create("Start");
        start->transform()->SetPosition({0.0f, 7.0f, 0.0f});
        board->startPosition = Ref<Transform>(start->transform());
        // The camera and start point are assigned first, so the game has them from its first aimed
        // fruit on.
        board->StartGame();
        Frames(2);
    }
    Vector2 Screen(float worldX) {
        Vector3 s = camera->WorldToScreenPoint({worldX, 0.0f, 0.0f});
        return {s.x, s.y};
    }
    // One frame per event, so each is handled before the next arrives.
    void Touch(PointerEventType type, float worldX) {
        Input::Inject({type, Screen(worldX)});
        Frames(1);
    }
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(BoardInputTest, TheAimedFruitStaysBetweenTheWalls) {
    Fruit* aimed = board->aimed.currentFruit.Get();
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ(aimed->id, 0);  // every game starts with the smallest kind
    float r = aimed->radiusFruit;
    Touch(PointerEventType::Down, -50.0f);
    // The fruit's edge, not its centre, stops 0.02 short of the wall: a radius of 0.4 would give
    // -5.5 + 0.4 + 0.02 = -5.08, and 5.08 on the other side.
    EXPECT_NEAR(aimed->transform()->position().x, -5.5f + r + 0.02f, 1e-4f);
    Touch(PointerEventType::Move, 50.0f);
    EXPECT_NEAR(aimed->transform()->position().x, 5.5f - r - 0.02f, 1e-4f);
    Touch(PointerEventType::Up, 50.0f);
    EXPECT_EQ(board->stats.drops, 1);
    EXPECT_TRUE(aimed->isDown);
}

TEST_F(BoardInputTest, ATouchThatBeganOverTheUiIsIgnoredThroughItsRelease) {
    Fruit* aimed = board->aimed.currentFruit.Get();
    ASSERT_NE(aimed, nullptr);
    float x0 = aimed->transform()->position().x;
    Input::SetPointerOverUiHook([](Vector2) { return true; });
    Touch(PointerEventType::Down, 3.0f);
    // The hook covers only the press. Move and release are no longer over the UI, yet must be
    // ignored because the touch began there.
    Input::SetPointerOverUiHook(nullptr);
    Touch(PointerEventType::Move, 3.0f);
    Touch(PointerEventType::Up, 3.0f);
    EXPECT_EQ(board->stats.drops, 0);
    EXPECT_FLOAT_EQ(aimed->transform()->position().x, x0);
    // The next touch works.
    Touch(PointerEventType::Down, 2.0f);
    Touch(PointerEventType::Up, 2.0f);
    EXPECT_EQ(board->stats.drops, 1);
}

TEST_F(BoardInputTest, TheNextAimedFruitComesAfterTheSpawnDelay) {
    Touch(PointerEventType::Down, 0.0f);
    Touch(PointerEventType::Up, 0.0f);
    EXPECT_EQ(board->aimed.currentFruit.Get(), nullptr);
    // Still empty after 0.25 s and filled after another 0.1 s, which places the spawn delay
    // between about 0.25 and 0.35 s.
    Engine::RunFor(Time::unscaledTime + 0.25f);
    EXPECT_EQ(board->aimed.currentFruit.Get(), nullptr);
    Engine::RunFor(Time::unscaledTime + 0.1f);
    EXPECT_NE(board->aimed.currentFruit.Get(), nullptr);
}
