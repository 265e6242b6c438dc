#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/ContentCheckThread.h"
#include "app/GameScene.h"
#include "app/PhysicsDemo.h"
#include "app/RecordedRun.h"
#include "app/ScratchFolder.h"
#include "app/SplashScene.h"
#include "data/GameData.h"
#include "data/LanguageResources.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ContentFault.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Input.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "frame/EventDispatcher.h"
#include "frame/TimeManager.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/level/LevelOrders.h"
#include "services/ads/API.h"
#include "services/ads/APIStartup.h"
#include "services/app/AppVersion.h"
#include "ui/home/HomeMenu.h"
#include "ui/kit/LanguageChoice.h"
#include "ui/lose/ChangeRenderTexture.h"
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

// The start-up flags and run counters as a new process has them, so that a second run in one process (a
// benchmark's) plays the same game as the first.
void ForgetEarlierRun() {
    RemoteTuning::ResetToStart();
    APIStartup::ResetToStart();
    API::ResetToStart();
    GameData::allDataLoaded = false;
    GameData::coinsEarnedThisRun = 0;
    GameData::coinsSpentThisRun = 0;
    TimeManager::isPause = false;
    TimeManager::ResetHolds();
    Input::Reset();
    UI::EventSystem::Reset();
}

// Frames to let a last drop land before a --drops run ends.
constexpr int kSettleFramesAfterLastDrop = 90;
// Frames the last lost game's popup stays up before a --games run ends (it opens and its buttons pop in).
constexpr int kFramesAfterLastLoss = 300;
}  // namespace

Application::~Application() {
    // What this run chose for itself ends with it.
    ChangeRenderTexture::takePictures = true;
}

bool Application::PrepareDataFolder() {
    if (options_.noSync) AtomicFile::SetDiskSyncs(false);
    if (!options_.dataDir.empty()) {
        DataFolder::SetPath(options_.dataDir);
        return LockDataFolder();
    }
    if (!options_.headless) return LockDataFolder();
    // Headless runs start from a fresh player unless told where the data is, so a run repeats exactly.
    temporaryData_ = ScratchFolder::Make("orchard-tumble");
    if (temporaryData_.empty()) {
        Log::Error("Could not make a temporary data folder; use --data-dir DIR");
        return false;
    }
    // Removed at exit: waiting for the disk to hold it gains nothing.
    AtomicFile::SetDiskSyncs(false);
    DataFolder::SetPath(temporaryData_);
    return true;
}

bool Application::LockDataFolder() {
    const std::string& folder = DataFolder::Path();
    if (folder.empty()) return true;  // nothing is kept, so nothing can collide
    std::string error;
    switch (DataFolderLock::Acquire(folder, error)) {
        case DataFolderLock::Result::Held:
            return true;
        case DataFolderLock::Result::Busy:
            std::fprintf(stderr, "orchard-tumble: %s; one game per data folder at a time\n", error.c_str());
            return false;
        case DataFolderLock::Result::Unavailable:
            Log::Warning("DataFolder: " + error);
            return true;
    }
    return true;
}

void Application::OpenLogFile() {
    const std::string& folder = DataFolder::Path();
    if (folder.empty()) return;
    std::string error;
    if (!LogFile::Open((std::filesystem::path(folder) / "logs" / "orchard-tumble.log").string(), error))
        Log::Warning(error);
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
        player->play = AutoPlayer::PlayNamed(options_.bot).value_or(AutoPlayer::Play::Greedy);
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
    // A replay ends where its recording ended.
    if (!options_.replayPath.empty() && Time::frameCount >= recording_.endFrame()) return true;
    const double seconds = options_.seconds;
    if (seconds > 0.0 && Time::unscaledTimeAsDouble + 1e-6 >= seconds) return true;
    if (options_.drops > 0 && LevelController::IsInstanceValid()) {
        if (LevelController::Instance()->stats.drops >= options_.drops) {
            if (dropsReachedAt_ < 0) dropsReachedAt_ = Time::frameCount;
            return Time::frameCount - dropsReachedAt_ >= kSettleFramesAfterLastDrop;
        }
    }
    if (options_.games > 0 && losses_ + levelsWon_ >= options_.games) {
        if (gamesReachedAt_ < 0) gamesReachedAt_ = Time::frameCount;
        // With pictures, the last loss popup is taken once its buttons are in.
        if (shots_ && shots_->Waiting()) return false;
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
    r["simSeconds"] = Time::unscaledTimeAsDouble;
    r["wallSeconds"] = wallSeconds;
    r["frames"] = Time::frameCount;
    if (GameData::IsInstanceValid()) {
        GameData* data = GameData::Instance();
        r["coins"] = data->Coin();
        r["coinsAtStart"] = coinsAtStart_;
        r["coinsEarned"] = GameData::coinsEarnedThisRun;
        r["coinsSpent"] = GameData::coinsSpentThisRun;
        r["bestScore"] = data->ListScoreRank().empty() ? 0 : data->ListScoreRank().front();
    }
    r["spawnedKinds"] = stats ? stats->spawnedKinds : std::vector<int>{};
    BoardBoosters* boosters = BoardBoosters::TryInstance();
    nlohmann::ordered_json used;
    const char* names[] = {"knife", "fork", "shuffle", "destroyBase"};
    for (int i = 0; i < 4; ++i) used[names[i]] = boosters ? boosters->used[size_t(i)] : 0;
    r["boostersUsed"] = used;
    r["adsWatched"] = API::rewardedAdsWatched;
    r["levelsWon"] = levelsWon_;
    if (GameData::IsInstanceValid()) {
        r["level"] = GameData::Instance()->CurrentLevelInModeLevel();
        r["skin"] = GameData::Instance()->SkinSelectedID();
    }
    r["newKinds"] = stats ? stats->newKinds : std::vector<int>{};
    return r.dump();
}

int Application::EndOnContentFault() {
    recording_.StopRecording();
    if (countingLosses_)
        Ombrix::EventDispatcher::RemoveListener(EventID::Lose,
                                                Ombrix::EventHandler::FromFunction(this, nullptr));
    Engine::Shutdown();
    if (!temporaryData_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryData_, ec);
    }
    return 1;
}

int Application::Run() {
    if (int status = Start(); status != kRunning) return status;
    while (Frame()) {
    }
    return Finish();
}

int Application::Start() {
    wallStart_ = std::chrono::steady_clock::now();
    ForgetEarlierRun();
    if (!options_.inputPath.empty()) {
        std::string error;
        if (!recording_.LoadScript(options_.inputPath, error)) {
            std::fprintf(stderr, "orchard-tumble: %s\n", error.c_str());
            return 2;
        }
    }
    // A replay is the recorded run again: its header says how it began.
    if (!options_.replayPath.empty()) {
        std::string error;
        if (!recording_.Load(options_.replayPath, error) ||
            !RecordedRun::ApplyHeader(recording_.header(), options_, error)) {
            std::fprintf(stderr, "orchard-tumble: %s\n", error.c_str());
            return 2;
        }
    }
    EngineOptions& engine = engine_;
    engine.headless = options_.headless;
    engine.fixedStep = options_.pageBot;
    engine.seed = options_.seed;
    // Headless, only the pictures asked for are drawn.
    engine.drawEveryFrame = !options_.headless && !options_.pageBot;
    engine.outputWidth = options_.windowWidth;
    engine.outputHeight = options_.windowHeight;
    engine.contentDir = options_.contentDir.empty() ? DefaultContentDir() : options_.contentDir;
    if (!std::filesystem::is_directory(engine.contentDir)) {
        Log::Error("Content folder '" + engine.contentDir + "' does not exist (use --content DIR)");
        return 1;
    }
    // Warnings and errors on stderr; everything in the data folder's log file.
    Log::SetQuietInfo(!options_.verbose);
    if (options_.offline) NetworkReachability::SetOverride(false);
    if (!PrepareDataFolder()) return 1;
    OpenLogFile();
    if (!options_.replayPath.empty() &&
        RecordedRun::TuningDigest(engine.contentDir, options_.tuningUrl) != recording_.header().tuning) {
        std::fprintf(stderr,
                     "orchard-tumble: '%s' was recorded with another tuning than this run starts with\n",
                     options_.replayPath.c_str());
        return 2;
    }
    if (!options_.shotsDir.empty()) {
        shots_ = std::make_unique<ScreenShots>(options_.shotsDir);
        std::string error;
        if (!shots_->Prepare(error)) {
            std::fprintf(stderr, "orchard-tumble: %s\n", error.c_str());
            return 2;
        }
    }
    SettingPopup::applicationVersion = ORCHARD_VERSION;
    AppVersion::running = ORCHARD_VERSION;
    // A headless run without pictures draws nothing, so it takes no loss snapshots.
    ChangeRenderTexture::takePictures =
        !options_.headless || !options_.shotsDir.empty() || !options_.screenshotPath.empty();
    // The desktop build has no ad service: its ads are placeholders.
    API::developmentHost = true;
    // The content is checked while the window and the audio device start.
    ContentCheckThread check;
    engine.contentReady = [&check] { check.Start(); };
    const bool started = Engine::Init(engine);
    engine.contentReady = nullptr;
    if (!started) return 1;
    // Damaged content ends the run before anything is played or saved.
    if (!check.Wait()) return EndOnContentFault();
    if (!options_.recordPath.empty() &&
        !recording_.StartRecording(options_.recordPath, RecordedRun::HeaderOf(options_, engine.contentDir))) {
        Log::Error("Could not write the recording '" + options_.recordPath + "'");
        Engine::Shutdown();
        return 1;
    }
    if (!BuildStartScene()) {
        Engine::Shutdown();
        return 1;
    }
    return kRunning;
}

bool Application::Frame() {
    if (Engine::QuitRequested() || ShouldStop() || StopSignals::Received() || ContentFault::Raised())
        return false;
    if (coinsAtStart_ < 0 && GameData::allDataLoaded && GameData::IsInstanceValid())
        coinsAtStart_ =
            GameData::Instance()->Coin() - (GameData::coinsEarnedThisRun - GameData::coinsSpentThisRun);
    if (!options_.replayPath.empty() || !options_.inputPath.empty())
        recording_.InjectFrame(Time::frameCount + 1);
    Engine::Frame();
    ApplyStartMode();
    if (GameWatermelonManager::IsInstanceValid() &&
        GameWatermelonManager::Instance()->IsGamePlayStatus(GameManager::GamePlayState::playing))
        lossCountedThisGame_ = false;
    if (shots_) shots_->AfterFrame();
    return true;
}

int Application::Finish() {
    // Content read during play was damaged: end at once, without the quit report's save, so that a board
    // seen through a broken table never replaces the player's own.
    if (ContentFault::Raised()) return EndOnContentFault();
    const EngineOptions& engine = engine_;
    if (shots_) shots_->AtExit();
    int status = 0;
    if (!options_.screenshotPath.empty() && !engine.drawEveryFrame) RenderSystem::Get().DrawFrame();
    if (!options_.screenshotPath.empty() && !RenderSystem::Get().SaveScreenshot(options_.screenshotPath)) {
        Log::Error("Could not write the screenshot '" + options_.screenshotPath + "'");
        status = 1;
    }
    // Ending a run is closing the window: the game gets its quit report.
    Engine::SendApplicationQuit();
    // A signal ends the run as a closed window does, and says so in the status.
    if (StopSignals::Received()) status = 128 + StopSignals::Received();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    const bool recording = !options_.recordPath.empty();
    std::string report = options_.report || recording ? Report(wall) : std::string();
    if (recording) recording_.FinishRecording(Time::frameCount, RecordedRun::WithoutWallTime(report));
    recording_.StopRecording();
    if (!options_.replayPath.empty() && Time::frameCount == recording_.endFrame() &&
        RecordedRun::WithoutWallTime(report) != recording_.report()) {
        std::fprintf(stderr, "orchard-tumble: the replay went another way than the recording\n");
        status = 1;
    }
    if (countingLosses_) {
        Ombrix::EventDispatcher::RemoveListener(EventID::Lose,
                                                Ombrix::EventHandler::FromFunction(this, nullptr));
        Ombrix::EventDispatcher::RemoveListener(EventID::Victory,
                                                Ombrix::EventHandler::FromFunction(this, nullptr));
    }
    Engine::Shutdown();
    LogFile::Close();
    if (options_.report) std::printf("%s\n", report.c_str());
    if (!temporaryData_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryData_, ec);
    }
    return status;
}
