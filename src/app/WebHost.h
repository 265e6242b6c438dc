#pragma once

#include <memory>

#include "app/Application.h"

// Runs the game in a browser page: the page's frame callback drives Application's frames, so the tab never
// blocks. A bot run (autoplay), or a script's, steps as fast as the page allows, each frame still 1/60 s of
// game time.
class WebHost {
public:
    // Starts the run and hands the frames to the browser; false when the start failed.
    static bool Start(const LaunchOptions& options);
    // The best score kept in the player data, or -1 before the data is loaded.
    static int BestScore();
    // Fruits dropped in this run, or -1 before the board exists.
    static int Drops();
    // The game's score and the fruits that have landed on the board, or -1 before the board exists.
    static int Score();
    static int Fruits();
    // The endless board and score kept in the player data (what the next game resumes), or -1 before the
    // data is loaded.
    static int SavedScore();
    static int SavedFruits();
    // The page is being hidden or left (or shown again): the game hears focus and pause now, as the page
    // draws no more frames while hidden.
    static void PageHidden(bool hidden);

private:
    static void Tick();
    static std::unique_ptr<Application> app_;
    static bool fast_;
    static bool firstFrameShown_;
};
