#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Pictures of what a player sees: one each time the top screen changes (once the new screen has had a
// moment to open) and one at exit, named by frame and screen ("000452-LosePopup.png").
class ScreenShots {
public:
    // Frames a new top screen must stay on top before it is taken.
    static constexpr int kSettleFrames = 100;

    explicit ScreenShots(std::string folder);

    // Makes the folder; false with a message when it cannot be made.
    bool Prepare(std::string& error);
    // After each frame.
    void AfterFrame();
    void AtExit();
    int written() const { return written_; }

    // The screen on top: the uppermost shown screen of the canvas, else the active scene's name.
    static std::string TopScreen();

private:
    bool Take(const std::string& screen);

    std::string folder_;
    std::string shown_;
    std::string pending_;
    // Screens covered by a booster offer or the shop: coming back to one is no new picture.
    std::vector<std::string> covered_;
    // Booster moments pictured once each ("GamePlay-knife"), and the one waiting to settle.
    std::set<std::string> moments_;
    std::string moment_;
    int64_t momentSince_ = 0;
    int64_t pendingSince_ = 0;
    int written_ = 0;
};
