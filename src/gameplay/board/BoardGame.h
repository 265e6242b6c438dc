#pragma once

#include <cstdint>

// What the board asks of the game being played and reports to it. The game flow answers while it exists;
// with none, the board stands still.
class BoardGame {
public:
    virtual ~BoardGame() = default;

    // The game flow registered, or null.
    static BoardGame* Current() { return current_; }

    virtual bool IsPlaying() const = 0;
    virtual bool IsLost() const = 0;
    virtual bool IsWon() const = 0;
    virtual bool IsLevelMode() const = 0;
    // A game was started from home; the board takes input and spawns only then.
    virtual bool HasStarted() const = 0;
    // A merge made `points`.
    virtual void AddMergeScore(int32_t points) = 0;
    // A restored board brings its score back.
    virtual void RestoreScore(int32_t score) = 0;
    // Play goes on after a popup closed.
    virtual void ResumePlaying() = 0;
    // A popup the board opened pauses play.
    virtual void PauseForPopup() = 0;

protected:
    static void Register(BoardGame* game) { current_ = game; }
    static void Unregister(BoardGame* game) {
        if (current_ == game) current_ = nullptr;
    }

private:
    static inline BoardGame* current_ = nullptr;
};
