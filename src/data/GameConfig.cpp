/*
 * Loads the level, theme and language assets when the component wakes, then starts a routine that
 * waits for remote tuning and may swap the level list in place.
 */
#include "data/GameConfig.h"

#include "data/LanguageResources.h"
#include "data/ThemeInfo.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Log.h"

namespace {
Ombrix::Engine::Routine TakeRemoteLevelList(GameConfig* config) {
    co_await Ombrix::Engine::WaitUntil{[] { return RemoteTuning::IsRemoteGetDataCompleted(); }};
    // The instance is looked up only after the wait, and a missing instance or record leaves the
    // shipped list alone.
    if (RemoteTuning* tuning = RemoteTuning::Instance())
        if (auto remote = tuning->GetLevelDataRemote()) config->UseRemoteLevelList(*remote);
}
}  // namespace

void GameConfig::Awake() {
    SingletonComponent::Awake();
    if (isDuplicate()) return;
    levelData = LevelData::Load();
    themeInfo = std::make_shared<ThemeInfo>(ThemeInfo::Load());
    // The leading :: picks the class, because the member of the same name hides it here.
    LanguageResources = std::make_shared<::LanguageResources>(::LanguageResources::Load());
}

void GameConfig::Start() {
    StartRoutine(TakeRemoteLevelList(this));
}

bool GameConfig::UseRemoteLevelList(const LevelDataRemote& remote) {
    if (remote.listLevelDataFruit.empty()) return false;
    levelData.listLevelDataFruit = remote.listLevelDataFruit;
    Ombrix::Engine::Log::Info("GameConfig: the level list comes from remote tuning (" +
                              std::to_string(remote.listLevelDataFruit.size()) + " levels)");
    return true;
}
