#pragma once

#include <string>

// The app-open ad's placements; the name leads the placement's report names (app_open_resume_loaded).
enum class AppOpenPlacement { app_open_ads = 0, app_open_resume = 1, app_open_after_ads = 2 };

inline std::string AppOpenPlacementName(AppOpenPlacement placement) {
    switch (placement) {
        case AppOpenPlacement::app_open_ads:
            return "app_open_ads";
        case AppOpenPlacement::app_open_resume:
            return "app_open_resume";
        case AppOpenPlacement::app_open_after_ads:
            return "app_open_after_ads";
    }
    return "app_open_ads";
}
