#include "app/Application.h"

#include <filesystem>

#include "app/PhysicsDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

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
}  // namespace

bool Application::BuildStartScene() {
    if (options_.demo == "physics") {
        PhysicsDemo::Register();
        return SceneManager::LoadScene(PhysicsDemo::kSceneName) != nullptr;
    }
    // The game's scenes come with the board; until then the physics demo is the start scene.
    PhysicsDemo::Register();
    return SceneManager::LoadScene(PhysicsDemo::kSceneName) != nullptr;
}

int Application::Run() {
    EngineOptions engine;
    engine.headless = options_.headless;
    engine.seed = options_.seed;
    engine.contentDir = options_.contentDir.empty() ? DefaultContentDir() : options_.contentDir;
    if (!std::filesystem::is_directory(engine.contentDir)) {
        Log::Error("Content folder '" + engine.contentDir + "' does not exist (use --content DIR)");
        return 1;
    }
    if (!Engine::Init(engine)) return 1;
    if (!BuildStartScene()) {
        Engine::Shutdown();
        return 1;
    }
    float seconds = float(options_.seconds);
    while (!Engine::QuitRequested()) {
        if (seconds > 0.0f && Time::unscaledTime + 1e-6f >= seconds) break;
        Engine::Frame();
    }
    int status = 0;
    if (!options_.screenshotPath.empty() && !RenderSystem::Get().SaveScreenshot(options_.screenshotPath)) {
        Log::Error("Could not write the screenshot '" + options_.screenshotPath + "'");
        status = 1;
    }
    Engine::SendApplicationQuit();
    Engine::Shutdown();
    return status;
}
