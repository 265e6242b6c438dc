#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/PhysicsDemo.h"
#include "app/SplashScene.h"
#include "data/GameData.h"
#include "data/LanguageResources.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderSystem.h"
#include "frame/EventDispatcher.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/level/LevelOrders.h"
#include "ui/home/HomeMenu.h"
#include "ui/kit/LanguageChoice.h"
#include "ui/settings/SettingPopup.h"

using namespace Ombrix::Engine;

namespace {
// The content folder beside the binary, else ./content.
std::string DefaultContentDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
    }
    return "content";
}

// Frames to let a last drop land before a --drops run ends.
constexpr int kSettleFramesAfterLastDrop = 90;
// Frames the last lost game's popup stays up before a --games run ends (it opens and its buttons pop in).
constexpr int kFramesAfterLastLoss = 300;
}  // namespace

bool Application::PrepareDataFolder() {
    if (!options_.dataDir.empty()) {
        DataFolder::SetPath(options_.dataDir);
        return true;
    }
    if (!options_.headless) return true;
    // Headless runs start from a fresh player unless told where the data is, so a run repeats exactly.
    std::string pattern = (std::filesystem::temp_directory_path() / "orchard-tumble-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        Log::Error("Could not make a temporary data folder; use --data-dir DIR");
        return false;
    }
    temporaryData_ = pattern;
    DataFolder::SetPath(temporaryData_);
    return true;
}

bool Application::BuildStartScene() {
    if (options_.demo == "physics") {
        PhysicsDemo::Register();
        return SceneManager::LoadScene(PhysicsDemo::kSceneName) != nullptr;
    }
    if (!options_.tuningUrl.empty()) RemoteTuning::SetTuningUrl(options_.tuningUrl);
    Localization::Load();
    GameScene::Register();
    SplashScene::Register();
    // The splash loads the game scene once start-up is done.
    if (!SceneManager::LoadScene(SplashScene::kSceneName)) return false;
    if (!ApplyLanguage()) return false;
    Ombrix::EventDispatcher::RegisterListener(
        EventID::Lose,
        Ombrix::EventHandler::FromFunction(this, [this](Component*, const Ombrix::EventPayload*) {
            // Two fruits over the line in one game are still one lost game.
            if (lossCountedThisGame_) return;
            lossCountedThisGame_ = true;
            ++losses_;
        }));
    Ombrix::EventDispatcher::RegisterListener(
        EventID::Victory,
        Ombrix::EventHandler::FromFunction(this, [this](Component*, const Ombrix::EventPayload*) {
            // The board posts one victory per won level.
            ++levelsWon_;
        }));
    countingLosses_ = true;
    if (options_.autoplay) {
        // The bot outlives the splash and waits for the board.
        SceneObject* bot = SceneObject::Create("AutoPlayer");
        auto* player = bot->AddComponent<AutoPlayer>(options_.seed, options_.drops);
        player->levelMode = options_.mode == "level";
        player->visitSkins = player->levelMode;
        SceneObject::DontDestroyOnLoad(bot);
    }
    return true;
}

bool Application::ApplyLanguage() {
    if (options_.language.empty()) {
        LanguageChoice::ApplySaved();
        return true;
    }
    const LanguageResources resources = LanguageChoice::Resources();
    const int index = resources.GetIndexOfLanguage(options_.language);
    if (index < 0) {
        std::string known;
        for (const LanguageInfo& info : resources.listLanguage)
            known += (known.empty() ? "" : ", ") + info.language;
        std::fprintf(stderr, "orchard-tumble: unknown language '%s' (one of: %s)\n",
                     options_.language.c_str(), known.c_str());
        return false;
    }
    LanguageChoice::Choose(index);
    // A language chosen here is the player's: the first start does not take the system's instead.
    if (GameData::IsInstanceValid()) GameData::Instance()->SetFirstSetLanguage(true);
    return true;
}

bool Application::ShouldStop() const {
    float seconds = float(options_.seconds);
    if (seconds > 0.0f && Time::unscaledTime + 1e-6f >= seconds) return true;
    if (options_.drops > 0 && LevelController::IsInstanceValid()) {
        if (LevelController::Instance()->stats.drops >= options_.drops) {
            if (dropsReachedAt_ < 0) dropsReachedAt_ = Time::frameCount;
            return Time::frameCount - dropsReachedAt_ >= kSettleFramesAfterLastDrop;
        }
    }
    if (options_.games > 0 && losses_ + levelsWon_ >= options_.games) {
        if (gamesReachedAt_ < 0) gamesReachedAt_ = Time::frameCount;
        return Time::frameCount - gamesReachedAt_ >= kFramesAfterLastLoss;
    }
    return false;
}

void Application::ApplyStartMode() {
    if (!levelApplied_ && options_.level > 0 && GameData::IsInstanceValid()) {
        levelApplied_ = true;
        // Past the list's end the last level is played, as after winning it.
        int levels = LevelOrders::LevelCount();
        int level = levels > 0 ? std::min(options_.level, levels) : options_.level;
        GameData::Instance()->SetCurrentLevelInModeLevel(level);
    }
    if (!skinApplied_ && options_.skin >= 0 && GameData::IsInstanceValid()) {
        skinApplied_ = true;
        GameData::Instance()->UnlockSkin(options_.skin);
        GameData::Instance()->SetSkinSelectedID(options_.skin);
        Ombrix::EventDispatcher::PostEvent(EventID::UpdateSkin, nullptr, nullptr);
    }
    // A person starts level mode from home; without the bot the run does it for them, once home is up.
    if (modeApplied_ || options_.autoplay || options_.mode != "level") return;
    HomeMenu* home = HomeMenu::TryInstance();
    if (!home || !home->isActiveAndEnabled() || !GameWatermelonManager::IsInstanceValid()) return;
    modeApplied_ = true;
    home->PlayClick(false);
}

std::string Application::Report(double wallSeconds) const {
    nlohmann::ordered_json r;
    const BoardStats* stats =
        LevelController::IsInstanceValid() ? &LevelController::Instance()->stats : nullptr;
    r["drops"] = stats ? stats->drops : 0;
    r["merges"] = stats ? stats->merges : 0;
    r["maxKind"] = stats ? stats->maxKind : -1;
    r["score"] = GameWatermelonManager::IsInstanceValid() ? GameWatermelonManager::Instance()->Score : 0;
    r["lost"] = losses_ > 0;
    r["simSeconds"] = double(Time::unscaledTime);
    r["wallSeconds"] = wallSeconds;
    r["frames"] = Time::frameCount;
    if (GameData::IsInstanceValid()) {
        GameData* data = GameData::Instance();
        r["coins"] = data->Coin();
        r["bestScore"] = data->ListScoreRank().empty() ? 0 : data->ListScoreRank().front();
    }
    r["spawnedKinds"] = stats ? stats->spawnedKinds : std::vector<int>{};
    r["levelsWon"] = levelsWon_;
    if (GameData::IsInstanceValid()) {
        r["level"] = GameData::Instance()->CurrentLevelInModeLevel();
        r["skin"] = GameData::Instance()->SkinSelectedID();
    }
    r["newKinds"] = stats ? stats->newKinds : std::vector<int>{};
    return r.dump();
}

int Application::Run() {
    auto wallStart = std::chrono::steady_clock::now();
    EngineOptions engine;
    engine.headless = options_.headless;
    engine.seed = options_.seed;
    // Headless, only the pictures asked for are drawn.
    engine.drawEveryFrame = !options_.headless;
    engine.contentDir = options_.contentDir.empty() ? DefaultContentDir() : options_.contentDir;
    if (!std::filesystem::is_directory(engine.contentDir)) {
        Log::Error("Content folder '" + engine.contentDir + "' does not exist (use --content DIR)");
        return 1;
    }
    if (!options_.replayPath.empty()) {
        std::string error;
        if (!recording_.Load(options_.replayPath, error)) {
            std::fprintf(stderr, "orchard-tumble: %s\n", error.c_str());
            return 2;
        }
    }
    if (!PrepareDataFolder()) return 1;
    if (!options_.shotsDir.empty()) {
        shots_ = std::make_unique<ScreenShots>(options_.shotsDir);
        std::string error;
        if (!shots_->Prepare(error)) {
            std::fprintf(stderr, "orchard-tumble: %s\n", error.c_str());
            return 2;
        }
    }
    SettingPopup::applicationVersion = ORCHARD_VERSION;
    if (!Engine::Init(engine)) return 1;
    if (!options_.recordPath.empty() && !recording_.StartRecording(options_.recordPath)) {
        Log::Error("Could not write the recording '" + options_.recordPath + "'");
        Engine::Shutdown();
        return 1;
    }
    if (!BuildStartScene()) {
        Engine::Shutdown();
        return 1;
    }
    while (!Engine::QuitRequested() && !ShouldStop()) {
        if (!options_.replayPath.empty()) recording_.InjectFrame(Time::frameCount + 1);
        Engine::Frame();
        ApplyStartMode();
        if (GameWatermelonManager::IsInstanceValid() &&
            GameWatermelonManager::Instance()->IsGamePlayStatus(GameManager::GamePlayState::playing))
            lossCountedThisGame_ = false;
        if (shots_) shots_->AfterFrame();
    }
    if (shots_) shots_->AtExit();
    int status = 0;
    if (!options_.screenshotPath.empty() && !engine.drawEveryFrame) RenderSystem::Get().DrawFrame();
    if (!options_.screenshotPath.empty() && !RenderSystem::Get().SaveScreenshot(options_.screenshotPath)) {
        Log::Error("Could not write the screenshot '" + options_.screenshotPath + "'");
        status = 1;
    }
    // Ending a run is closing the window: the game gets its quit report.
    Engine::SendApplicationQuit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::string report = options_.report ? Report(wall) : std::string();
    recording_.StopRecording();
    if (countingLosses_) {
        Ombrix::EventDispatcher::RemoveListener(EventID::Lose,
                                                Ombrix::EventHandler::FromFunction(this, nullptr));
        Ombrix::EventDispatcher::RemoveListener(EventID::Victory,
                                                Ombrix::EventHandler::FromFunction(this, nullptr));
    }
    Engine::Shutdown();
    if (options_.report) std::printf("%s\n", report.c_str());
    if (!temporaryData_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryData_, ec);
    }
    return status;
}
