#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Ombrix::UIManager {
class BaseUI;
}

// Pictures of what a player sees: one each time the top screen changes, once the new screen has come in
// (its open animation over, its buttons in), and one at exit, named by frame and view
// ("000452-LosePopup.png").
class ScreenShots {
public:
    // Frames a new top screen must stay on top, and stay still, before it is taken.
    static constexpr int kSettleFrames = 20;
    // A screen that never stops coming in is taken after this many frames all the same.
    static constexpr int kMostFrames = 900;

    explicit ScreenShots(std::string folder);

    // Makes the folder; false with a message when it cannot be made.
    bool Prepare(std::string& error);
    // After each frame.
    void AfterFrame();
    void AtExit();
    int written() const { return written_; }
    // A new top screen is still to be taken.
    bool Waiting() const;

    // The screen on top: the uppermost shown screen of the canvas, else the active scene's name.
    static std::string TopScreen();
    // The uppermost shown screen of the canvas; null when there is none.
    static Ombrix::UIManager::BaseUI* TopUI();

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
    int64_t stillSince_ = 0;
    int64_t lastTaken_ = -1;
    Ombrix::Engine::Ref<Ombrix::UIManager::BaseUI> pendingUI_;
    int written_ = 0;
};
