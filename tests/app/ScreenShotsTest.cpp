/*
 * Checks that ScreenShots photographs the loss popup only when its buttons are ready. A test posts
 * the Lose event, then alternates one game frame with one AfterFrame call until a picture of the
 * popup is written. Both tests share that loop and differ only in whether the score is a new best.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "../ui/LosePopupFixture.h"
#include "app/ScreenShots.h"

using namespace Ombrix::Engine;

namespace {
// The loss popup over a stand-in board, with the pictures taken after every frame as a --shots run does.
class ScreenShotsTest : public LosePopupFixture {
protected:
    ScreenShotsTest() { renderFrames = true; }
    void SetUp() override {
        LosePopupFixture::SetUp();
        folder = TestSupport::UniqueTempFolder("orchard-shots");
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        LosePopupFixture::TearDown();
    }
    std::vector<std::string> Pictures() const {
        std::vector<std::string> names;
        // SetUp only deletes the folder, and directory_iterator throws on a missing one.
        if (std::filesystem::is_directory(folder))
            for (auto& entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename());
        return names;
    }
    void ExpectTakenWithButtonsIn(bool newBest);
    std::filesystem::path folder;
};
}  // namespace

// The picture of a popup waits for its buttons: taken with every button of the row in, not as it opens.
void ScreenShotsTest::ExpectTakenWithButtonsIn(bool newBest) {
    ScreenShots shots(folder.string());
    std::string error;
    ASSERT_TRUE(shots.Prepare(error)) << error;
    if (newBest) {
        // With 10 as the best listed score, adding 11 makes a new best.
        data->SetListScoreRank({10, 0, 0});
        flow->AddScore(11);
    }
    Ombrix::EventDispatcher::PostEvent(EventID::Lose, nullptr, nullptr);
    LosePopup* popup = nullptr;
    bool readyWhenTaken = false;
    bool taken = false;
    // The limit of 900 frames ends the loop if no picture comes.
    for (int i = 0; i < 900 && !taken; ++i) {
        Frames(1);
        if (!popup) popup = dynamic_cast<LosePopup*>(screens->FindEnabling(eUIName::LosePopup));
        // A count that grows across AfterFrame shows that this very call wrote a picture.
        int before = shots.written();
        shots.AfterFrame();
        if (shots.written() > before && ScreenShots::TopScreen() == "LosePopup") {
            taken = true;
            // Readiness is read before the next frame runs, so it is the state the picture shows.
            readyWhenTaken = popup && popup->ButtonsReady();
        }
    }
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(taken) << "no picture of the loss popup";
    EXPECT_TRUE(readyWhenTaken);
    int named = 0;
    // Each matching name adds 1, so the sum counts the popup's pictures up to the frame that ended
    // the loop.
    for (const std::string& name : Pictures()) named += name.find("-LosePopup.png") != std::string::npos;
    EXPECT_EQ(named, 1);
}

TEST_F(ScreenShotsTest, TheLossPopupIsTakenOnceItsButtonsAreIn) {
    ExpectTakenWithButtonsIn(false);
}

TEST_F(ScreenShotsTest, ANewBestWaitsForItsLaterButtonsToo) {
    ExpectTakenWithButtonsIn(true);
}
