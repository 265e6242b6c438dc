#pragma once

#include <string>

struct BoardSetup;

// The mascot on the cloud: its animations, the worn skin, and its leaving when the game is lost.
class BoardMascot {
public:
    explicit BoardMascot(const BoardSetup& setup) : setup_(setup) {}

    // Plays `name`; with `thenIdle`, "idle" loops once it completes.
    void Play(const std::string& name, bool loop, bool thenIdle = false);
    void PlayIdle();
    // Drops the fruit, then idles.
    void PlayDrop();
    // Wears the player's skin.
    void SetSkinMascot();
    // Gone in a puff (lost), or back on its cloud.
    void SetGone(bool gone);

private:
    const BoardSetup& setup_;
};
