#pragma once

#include <memory>

#include "data/LevelData.h"
#include "data/tuning/LevelDataRemote.h"
#include "engine/routine/Routine.h"
#include "frame/SingletonComponent.h"

// Assets that come with the skins and language screens.
class ThemeInfo;
class LanguageResources;

// The game's static content assets and a few constants (the fruit catalogue is read by the fruits' own
// room, `FruitCatalog()`). Once remote tuning is in, a non-empty remote level
// list takes the place of the shipped one for the rest of the run.
class GameConfig : public Ombrix::SingletonComponent<GameConfig> {
public:
    // The level-mode level list.
    LevelData levelData;
    // The skin themes, in unlock order.
    std::shared_ptr<ThemeInfo> themeInfo;
    // The selectable languages.
    std::shared_ptr<::LanguageResources> LanguageResources;

    // Read by the home menu; nothing sets it.
    static inline bool IsFirstOpen = false;
    // One second of real time, shared by the timed-resource routines.
    static inline const Ombrix::Engine::WaitForSecondsRealtime WaitFor1sRealtime{1.0f};

    // Loads the content assets.
    void Awake() override;
    // Waits for remote tuning, then takes its level list when it has one.
    void Start() override;

    // Makes `remote`'s list the level list when it holds at least one level; true when it did.
    bool UseRemoteLevelList(const LevelDataRemote& remote);
};
