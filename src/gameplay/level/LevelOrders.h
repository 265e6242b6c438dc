#pragma once

#include <cstdint>
#include <vector>

#include "data/LevelData.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine {
class Component;
}
struct BoardHud;
struct BoardSetup;

// Level mode's customer order: per entry of the current level's order, the fruits made so far by merges.
// When every entry has its number the level is won: the aim line hides and the victory is posted, once.
class LevelOrders {
public:
    // `sender` posts the victory; `setup` holds the aim line; `hud` shows each delivery.
    LevelOrders(Ombrix::Engine::Component& sender, BoardSetup& setup, BoardHud& hud)
        : sender_(sender), setup_(setup), hud_(hud) {}

    // Saved with the level board; an entry may pass its number.
    std::vector<int32_t> listCompleteFruit;

    // The level list in force: the shipped one, or the non-empty remote one that replaced it (the remote
    // one alone where no shipped list is loaded).
    static std::vector<FruitOrder> Levels();
    static int LevelCount() { return int(Levels().size()); }
    // The entries of the current level's order; empty without one.
    static std::vector<AFruitOrder> CurrentOrder();

    // Fresh progress for the current level's order.
    void InitListCompleteMissionFruit();
    // Restored progress, padded with zeros to the order's length.
    void SetProgress(std::vector<int32_t> progress);
    // A merge made a fruit of `idFruit` at `position`: every entry of that kind counts it, with a trail.
    void CheckFruitMission(int32_t idFruit, Ombrix::Engine::Vector3 position);
    // Every entry has its number (an order without entries is never complete).
    bool IsComplete() const;
    // The victory of this order was posted.
    bool VictoryPosted() const { return victoryPosted_; }

private:
    Ombrix::Engine::Component& sender_;
    BoardSetup& setup_;
    BoardHud& hud_;
    bool victoryPosted_ = false;
};
