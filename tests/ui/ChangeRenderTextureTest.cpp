/*
 * Tests the picture taken after a loss. ChangeRenderTexture reacts to the Lose event and takes its
 * picture about a second of unscaled time later; SnapTexture's capture is also tested directly.
 * The fixture builds a blue background with a red disc in the middle and a camera whose object is
 * inactive. The tests check the timing, the pixels and the cases where no picture is made, and
 * that the camera's object is inactive again afterwards.
 */
#include "TestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "frame/EventDispatcher.h"
#include "ui/lose/ChangeRenderTexture.h"
#include "ui/lose/SnapTexture.h"

using namespace Ombrix::Engine;

namespace {
class ChangeRenderTextureTest : public TestSupport::EngineTest {
protected:
    // Set in the constructor, which runs before SetUp, so the base setup already sees it.
    ChangeRenderTextureTest() { renderFrames = true; }
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before the component below is made, or its Lose listener would be wiped as
        // well.
        Ombrix::EventDispatcher::ClearAllListener();
        auto* cameraObject = SceneObject::Create("Board Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = Color::FromHex(0x336699);
        cameraObject->SetActive(false);
        // Something for the camera to see in the middle.
        auto* disc = SceneObject::Create("Disc")->AddComponent<ShapeRenderer>();
        disc->shape = ShapeKind2D::Circle;
        disc->radius = 1.0f;
        disc->color = Color::FromHex(0xFF0000);
        snapshot = SceneObject::Create("Snapshot")->AddComponent<ChangeRenderTexture>();
        snapshot->_cam = Ref<Camera>(camera);
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Ombrix::EventDispatcher::ClearAllListener();
    }
    void Lose() { Ombrix::EventDispatcher::PostEvent(EventID::Lose, nullptr, nullptr); }

    Camera* camera = nullptr;
    ChangeRenderTexture* snapshot = nullptr;
};
}  // namespace

TEST_F(ChangeRenderTextureTest, TwoCloseLossesMakeOnePictureASecondOfRealTimeAfterTheLast) {
    Time::timeScale = 0.0f;  // the wait is real time: a paused game does not hold it
    float first = Time::unscaledTime;
    Lose();
    Engine::RunFor(first + 0.6f);
    Lose();
    float second = Time::unscaledTime;
    // Counted from the first loss, the first wait would end at 1.0, but the second loss at about
    // 0.6 moves the end to about 1.6. At 1.3 there must still be no picture; by about 1.65 there
    // must be one.
    Engine::RunFor(first + 1.3f);
    EXPECT_FALSE(snapshot->screenshot.valid());  // the first wait was started again
    Engine::RunFor(second + 1.05f);
    // timeScale is static. It is restored before the assertion, which leaves the test early when
    // it fails.
    Time::timeScale = 1.0f;
    ASSERT_TRUE(snapshot->screenshot.valid());
    EXPECT_EQ(snapshot->screenshot.width(), 644);
    EXPECT_EQ(snapshot->screenshot.height(), 744);
    EXPECT_EQ(snapshot->SaveSprite, snapshot->screenshot);
    // The board camera is used for the picture only.
    EXPECT_FALSE(camera->sceneObject()->activeSelf());
    snapshot->DestroySS();
    EXPECT_FALSE(snapshot->screenshot.valid());
    EXPECT_FALSE(snapshot->SaveSprite.valid());
}

TEST_F(ChangeRenderTextureTest, APictureShowsWhatTheCameraSees) {
    // Fractional sizes are cut, not rounded up: 200.9 by 100.2 gives 200 by 100. Pixel (100, 50)
    // is then the middle, where the disc is, and (3, 3) lies in the background near a corner.
    Image picture = SnapTexture::CaptureImage(camera, {200.9f, 100.2f}, true);
    ASSERT_EQ(picture.width(), 200);
    ASSERT_EQ(picture.height(), 100);
    EXPECT_EQ(picture.GetPixel(100, 50), Color32::From(Color::FromHex(0xFF0000)));
    EXPECT_EQ(picture.GetPixel(3, 3), Color32::From(Color::FromHex(0x336699)));
    EXPECT_FALSE(camera->sceneObject()->activeSelf());
    // Without the board camera nothing is taken, and the main camera is left alone.
    snapshot->_cam = {};
    snapshot->Snap();
    EXPECT_TRUE(Logged("_cam is null"));
    EXPECT_FALSE(snapshot->screenshot.valid());
}

TEST_F(ChangeRenderTextureTest, ARunThatDrawsNothingTakesNoPicture) {
    ChangeRenderTexture::takePictures = false;
    Lose();
    // 1.2 seconds is past the wait, so a picture would exist by now if the flag had allowed one.
    Engine::RunFor(Time::unscaledTime + 1.2f);
    ChangeRenderTexture::takePictures = true;
    EXPECT_FALSE(snapshot->screenshot.valid());
    EXPECT_FALSE(snapshot->SaveSprite.valid());
    EXPECT_FALSE(camera->sceneObject()->activeSelf());
    // The next loss of a run that draws has its picture again.
    Lose();
    Engine::RunFor(Time::unscaledTime + 1.2f);
    EXPECT_TRUE(snapshot->screenshot.valid());
}
