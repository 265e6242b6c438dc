#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

// The four booster buttons of the bottom bar.
enum class HudBooster { Knife, Fork, Shuffle, DestroyType };

// What the gameplay HUD needs from the board, the game flow and the player data, as hooks the game's
// set-up fills in. A hook left empty reads as a neutral default (score 0, endless mode, no skin...).
struct GameplayMenuHost {
    // The game flow controller's Score.
    std::function<int()> score;
    // The first entry of ListScoreRank.
    std::function<int()> bestScore;
    // Before a popup opens from the HUD: the board's isShowPopup set and the game status paused.
    std::function<void()> pauseForPopup;
    // After a popup opened from the HUD closes: the board's resume after a pause (it posts ContinueGame);
    // without it the popup posts ContinueGame itself.
    std::function<void()> resumeFromPopup;
    // Catalogue data of a fruit kind: numberScaleUI and the skeleton's content path.
    std::function<float(int)> fruitScaleUI;
    std::function<std::string(int)> fruitSkeletonPath;
    // SkinSelectedID of the player data.
    std::function<int()> selectedSkinId;
    // The game runs in level mode.
    std::function<bool()> isLevelMode;
    // LevelUnlockedInModeLevel and CurrentLevelInModeLevel of the player data.
    std::function<int()> levelUnlockedInModeLevel;
    std::function<int()> currentLevelInModeLevel;
    // The board snapshot (SaveSprite of the snapshot service).
    std::function<Ombrix::Engine::Texture()> snapshotSprite;
    // The orders of the current level: (fruit id, number) per slot.
    std::function<std::vector<std::pair<int, int>>()> levelOrders;
    // The fruits made so far for each order slot (the board's listCompleteFruit).
    std::function<std::vector<int>()> levelProgress;
    // Whether a booster's tutorial was shown (IsShowTutorialItem...) and, when it was not and the board is
    // not spawning it yet, starting it: the button's tutorial state and the board's tutorial fruits.
    std::function<bool(HudBooster)> boosterTutorialShown;
    std::function<void(HudBooster)> startBoosterTutorial;

    int Score() const { return score ? score() : 0; }
    int BestScore() const { return bestScore ? bestScore() : 0; }
    bool IsLevelMode() const { return isLevelMode && isLevelMode(); }
    int SelectedSkinId() const { return selectedSkinId ? selectedSkinId() : 0; }
    int LevelUnlocked() const { return levelUnlockedInModeLevel ? levelUnlockedInModeLevel() : 1; }
    int CurrentLevel() const { return currentLevelInModeLevel ? currentLevelInModeLevel() : 1; }
};
