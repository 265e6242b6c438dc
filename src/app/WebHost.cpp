#include "app/WebHost.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <chrono>

#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/render/RenderSystem.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"

std::unique_ptr<Application> WebHost::app_;
bool WebHost::fast_ = false;
bool WebHost::firstFrameShown_ = false;

namespace {
// A bot run steps this long per browser tick before letting the page draw and breathe.
constexpr double kFastSliceMs = 30.0;
}  // namespace

bool WebHost::Start(const LaunchOptions& options) {
    app_ = std::make_unique<Application>(options);
    const int status = app_->Start();
    if (status != Application::kRunning) {
        EM_ASM(
            {
                if (Module.orchardFinished) Module.orchardFinished($0);
            },
            status);
        app_.reset();
        return false;
    }
    fast_ = options.pageBot;
    emscripten_set_main_loop(&WebHost::Tick, 0, false);
    return true;
}

void WebHost::Tick() {
    if (!app_) return;
    // A bot run lets the tuning fetch end before the game's time runs, as a headless start does, so that the
    // run does not depend on the network's speed.
    if (fast_ && Ombrix::Engine::RemoteConfig::Get().IsFetchPending()) return;
    const double start = emscripten_get_now();
    bool running = true;
    do {
        running = app_->Frame();
    } while (running && fast_ && emscripten_get_now() - start < kFastSliceMs);
    // A bot run draws only the last frame of each slice.
    if (fast_) Ombrix::Engine::RenderSystem::Get().DrawFrame();
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        EM_ASM({
            if (Module.orchardFirstFrame) Module.orchardFirstFrame();
        });
    }
    if (running) return;
    emscripten_cancel_main_loop();
    const int status = app_->Finish();
    app_.reset();
    EM_ASM(
        {
            if (Module.orchardFinished) Module.orchardFinished($0);
        },
        status);
}

int WebHost::BestScore() {
    if (!GameData::IsInstanceValid()) return -1;
    const auto& ranks = GameData::Instance()->ListScoreRank();
    return ranks.empty() ? 0 : ranks.front();
}

int WebHost::Drops() {
    return LevelController::IsInstanceValid() ? LevelController::Instance()->stats.drops : -1;
}

int WebHost::Score() {
    if (!LevelController::IsInstanceValid() || !GameWatermelonManager::IsInstanceValid()) return -1;
    return GameWatermelonManager::Instance()->Score;
}

int WebHost::Fruits() {
    if (!LevelController::IsInstanceValid()) return -1;
    return int(LevelController::Instance()->fruits.fruitList.size());
}

int WebHost::SavedScore() {
    return GameData::IsInstanceValid() ? GameData::Instance()->Score() : -1;
}

int WebHost::SavedFruits() {
    return GameData::IsInstanceValid() ? int(GameData::Instance()->SavedFruitList().size()) : -1;
}

void WebHost::PageHidden(bool hidden) {
    using Ombrix::Engine::Engine;
    if (!app_ || !Engine::IsInitialized()) return;
    // As a phone app sent to the background: the board is kept on losing focus, the rest on the pause.
    Engine::SendApplicationFocus(!hidden);
    Engine::SendApplicationPause(hidden);
}

#endif
