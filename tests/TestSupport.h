#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace TestSupport {

struct BinaryOutput {
    int status = -1;
    std::string out;
};

// Runs a shell command: its exit status and what it printed on stdout.
inline BinaryOutput RunCommand(const std::string& command) {
    BinaryOutput run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
        int code = pclose(pipe);
        run.status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    }
    return run;
}

// Runs the game binary with `args` (stderr dropped): its exit status and what it printed on stdout.
inline BinaryOutput RunBinary(const std::string& args) {
    return RunCommand(std::string(ORCHARD_BINARY) + " " + args + " 2>/dev/null");
}

// Runs `binary` with `args` under the environment settings `env`, stderr merged into stdout.
inline BinaryOutput RunMerged(const std::string& env, const std::string& binary, const std::string& args) {
    return RunCommand(env + " " + binary + " " + args + " 2>&1");
}

// The report a run printed, without its wall-clock figure; not an object when it printed none.
inline nlohmann::json ReportOf(const std::string& out) {
    auto json = nlohmann::json::parse(out, nullptr, false);
    if (json.is_object()) json.erase("wallSeconds");
    return json;
}

// A temporary folder path of this process and test, so tests running side by side never share one.
inline std::filesystem::path UniqueTempFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid());
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    return std::filesystem::temp_directory_path() / name;
}

// Runs of the game binary, each with a fresh folder of this test's for its player data.
class BinaryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = UniqueTempFolder("orchard-run");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The flag that gives a run the data folder `name` inside the test's folder.
    std::string Data(const std::string& name) const { return " --data-dir " + (folder / name).string(); }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    std::filesystem::path folder;
};

// A headless engine without drawing, a fresh empty scene, and the log captured.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ombrix::Engine::EngineOptions options;
        options.headless = true;
        options.render = renderFrames;
        options.drawEveryFrame = drawEveryFrame;
        options.outputWidth = outputWidth;
        options.outputHeight = outputHeight;
        options.seed = 1;
        options.contentDir = ORCHARD_CONTENT_DIR;
        ASSERT_TRUE(Ombrix::Engine::Engine::Init(options));
        Ombrix::Engine::SceneManager::CreateScene("Test");
        sinkId =
            Ombrix::Engine::Log::AddSink([this](Ombrix::Engine::LogLevel level, const std::string& text) {
                logs.push_back({level, text});
            });
    }

    void TearDown() override {
        Ombrix::Engine::Engine::Shutdown();
        Ombrix::Engine::Log::RemoveSink(sinkId);
    }

    void Frames(int count) { Ombrix::Engine::Engine::RunFrames(count); }

    bool Logged(const std::string& text) const {
        for (auto& l : logs)
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    struct Line {
        Ombrix::Engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> logs;
    bool renderFrames = false;
    // Off, frames are drawn only when a test asks (RenderSystem::DrawFrame).
    bool drawEveryFrame = true;
    // The off-screen picture's size in pixels (0: the logical size), letterboxed as a window is.
    int outputWidth = 0;
    int outputHeight = 0;
    int sinkId = 0;
};

}  // namespace TestSupport
