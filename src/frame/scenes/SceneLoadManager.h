#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "frame/SingletonComponent.h"
#include "frame/scenes/LoadSceneMode.h"
#include "frame/scenes/SceneInfo.h"

// Loads scenes in the background and holds each one back until it is told to activate it. Records are
// found by name with a substring match: "Play" finds the record of "GamePlay".
class SceneLoadManager : public Ombrix::SingletonComponent<SceneLoadManager> {
public:
    static inline const std::string nameSceneSpl = "SPL";
    static inline const std::string nameSceneGamePlay = "GamePlay";

    // One record per scene being loaded (or told about before its load starts).
    std::vector<std::shared_ptr<SceneInfo>> listSceneInfo;

    // Records `conditionActiveScene` for `name` and starts its background load, unless one runs already.
    // `useTransitionFX` loads nothing (there is no transition hook). `delayTimeCallbackEndLoadScene`: real
    // seconds between the activation and the record's end callback.
    void LoadSceneWithName(const std::string& name, bool conditionActiveScene,
                           LoadSceneMode loadSceneMode = LoadSceneMode::Single, bool useTransitionFX = false,
                           float delayTimeCallbackEndLoadScene = 0.0f);
    // With a record for `name`: the steps before activation, then activation allowed. Else nothing.
    void SetActiveScene(const std::string& name);
    // Sets the condition on the first matching record, or appends a new record. True runs the steps
    // before activation first.
    void SetConditionActiveScene(const std::string& name, bool condition);
    // The first record whose name contains `name`, or null.
    SceneInfo* GetSceneInfo(const std::string& name) const;
    // Removes the last record whose name contains `name`.
    void RemoveSceneInfo(const std::string& name);
    // Just before a scene activates: the shown coins and diamonds catch up with the stored ones, and time
    // runs at normal speed again.
    void SetBeforeActiveScene();

private:
    std::shared_ptr<SceneInfo> FindSceneInfo(const std::string& name) const;
    // True while a background load of exactly `name` runs.
    bool IsLoading(const std::string& name) const;
    static Ombrix::Engine::Routine LoadSceneAsync(SceneLoadManager* self, std::string name,
                                                  LoadSceneMode loadSceneMode, float delay);
};
