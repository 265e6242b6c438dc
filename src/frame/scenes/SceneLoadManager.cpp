/*
 * Each scene load runs as a routine that holds the scene back until its record allows activation.
 * LoadSceneWithName writes the record first, then starts LoadSceneAsync, which attaches the
 * engine's operation to it and reads its condition again every frame. SetActiveScene changes that
 * condition from outside, so the shared record links callers to a running load. A finished load
 * runs its end callback and then takes its own record off the list.
 */
#include "frame/scenes/SceneLoadManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "frame/EventDispatcherExtension.h"

using Ombrix::Engine::Log;
using Ombrix::Engine::NextFrame;
using Ombrix::Engine::Routine;
using Ombrix::Engine::SceneManager;
using Ombrix::Engine::WaitForSecondsRealtime;

namespace {
// An empty name is contained in every string, so it matches every record.
bool Matches(const SceneInfo& info, const std::string& name) {
    return info.sceneName.find(name) != std::string::npos;
}

// The engine reports a loaded, held-back scene at 0.9.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

void SceneLoadManager::LoadSceneWithName(const std::string& name, bool conditionActiveScene,
                                         LoadSceneMode loadSceneMode, bool useTransitionFX,
                                         float delayTimeCallbackEndLoadScene) {
    // The record has to exist before the routine starts, because LoadSceneAsync gives up without
    // one. It is updated even when a return below skips the load, so a repeated call can still let
    // a running load activate.
    SetConditionActiveScene(name, conditionActiveScene);
    // No transition is wired to scene loads.
    if (useTransitionFX) return;
    if (IsLoading(name)) return;
    StartRoutine(LoadSceneAsync(this, name, loadSceneMode, delayTimeCallbackEndLoadScene));
}

void SceneLoadManager::SetActiveScene(const std::string& name) {
    if (!GetSceneInfo(name)) return;
    SetConditionActiveScene(name, true);
}

// Allowing activation replaces the end callback with an empty one, so a callback that should run
// must be set after this call.
void SceneLoadManager::SetConditionActiveScene(const std::string& name, bool condition) {
    if (condition) SetBeforeActiveScene();
    if (std::shared_ptr<SceneInfo> info = FindSceneInfo(name)) {
        info->conditionActiveScene = condition;
        if (condition) info->callbackEndLoadScene = [] {};
        return;
    }
    auto info = std::make_shared<SceneInfo>();
    info->sceneName = name;
    info->conditionActiveScene = condition;
    if (condition) info->callbackEndLoadScene = [] {};
    listSceneInfo.push_back(std::move(info));
}

SceneInfo* SceneLoadManager::GetSceneInfo(const std::string& name) const {
    return FindSceneInfo(name).get();
}

void SceneLoadManager::RemoveSceneInfo(const std::string& name) {
    auto last = std::find_if(listSceneInfo.rbegin(), listSceneInfo.rend(),
                             [&](const auto& info) { return Matches(*info, name); });
    // base() of a reverse iterator points one element further on, hence the std::next: with the
    // match at index 2 of three records, std::next(last).base() is index 2, while last.base()
    // would be the end.
    if (last != listSceneInfo.rend()) listSceneInfo.erase(std::next(last).base());
}

void SceneLoadManager::SetBeforeActiveScene() {
    Ombrix::EventDispatcherExtension::PostEvent(this, EventID::ResetTime);
}

std::shared_ptr<SceneInfo> SceneLoadManager::FindSceneInfo(const std::string& name) const {
    for (const auto& info : listSceneInfo)
        if (Matches(*info, name)) return info;
    return nullptr;
}

bool SceneLoadManager::IsLoading(const std::string& name) const {
    for (const auto& info : listSceneInfo)
        if (info->sceneName == name && info->loadingOperation && !info->loadingOperation->isDone) return true;
    return false;
}

Routine SceneLoadManager::LoadSceneAsync(SceneLoadManager* self, std::string name,
                                         LoadSceneMode loadSceneMode, float delay) {
    // Holding the shared pointer keeps the record alive across the waits, even if RemoveSceneInfo
    // takes it off the list meanwhile.
    std::shared_ptr<SceneInfo> info = self->FindSceneInfo(name);
    Log::Info("Scene " + name + " is loading...");
    if (loadSceneMode == LoadSceneMode::Additive)
        Log::Warning("SceneLoadManager: scenes load one at a time; " + name + " replaces the loaded scenes");
    std::shared_ptr<Ombrix::Engine::AsyncOperation> operation;
    if (SceneManager::IsRegistered(name)) operation = SceneManager::LoadSceneAsync(name);
    if (!operation || !info) {
        Log::Error("Scene " + name + " is Null");
        co_return;
    }
    info->loadingOperation = operation;
    operation->allowSceneActivation = false;
    if (info->callbackStartLoadScene) info->callbackStartLoadScene();
    while (!operation->isDone) {
        // Held back at 0.9 until activation is allowed.
        if (operation->progress + 1e-4f >= kLoadedProgress && info->conditionActiveScene)
            operation->allowSceneActivation = true;
        co_await NextFrame{};
    }
    co_await WaitForSecondsRealtime{delay};
    if (info->callbackEndLoadScene) info->callbackEndLoadScene();
    // Comparing pointers removes this load's own record and not one with a similar name; if it has
    // already been removed, nothing happens.
    auto& list = self->listSceneInfo;
    list.erase(std::remove(list.begin(), list.end(), info), list.end());
}
