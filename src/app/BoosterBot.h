#pragma once

#include <array>
#include <cstdint>

#include "data/ItemResourceType.h"
#include "engine/core/Math.h"

class LevelController;
class Fruit;

// The bot's use of boosters, as a person would once the game is familiar (from its fourth game on, the first
// three being plain drops): when the pile nears the dead line it taps a booster it owns
// (the one it has used least), or opens the offer and buys one when the coins allow, or watches a video for
// one; it sends the plate to the highest fruit and aims the knife at the highest column. Taps go through the
// same input as a finger.
class BoosterBot {
public:
    // Drops between two boosters, so the bot plays mostly by dropping.
    static constexpr int kDropsBetweenBoosters = 6;
    // The pile counts as near the line this far below it (world units).
    static constexpr float kDangerMargin = 3.0f;
    // Games lost before the bot starts using boosters.
    static constexpr int kPlainGames = 3;

    // One frame of the bot's booster play; frames to wait when it acted, 0 when it left the turn to aiming.
    int Step();
    // Where the knife is dropped: above the highest fruit.
    static float KnifeX(LevelController& board, float fallback);

private:
    int Tap(Ombrix::Engine::Vector2 screen);
    int OfferStep();
    int ShopStep();
    static Fruit* HighestFruit(LevelController& board);
    ItemResourceType Choose(LevelController& board) const;

    bool tapDown_ = false;
    Ombrix::Engine::Vector2 tapAt_;
    int lastBoosterDrop_ = -1000;
    // The offer's steps: 0 opened (buy or watch), 1 bought or watched (close).
    int offerStage_ = 0;
    int offerFrames_ = 0;
    bool shopVisited_ = false;
    int shopFrames_ = 0;
    bool shopWatched_ = false;
    std::array<int, 4> taps_{};
    int gamesLost_ = 0;
    bool sawLoss_ = false;
};
