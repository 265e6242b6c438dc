// The binary against hostile surroundings: damaged or special key files, bad run lengths, signals and a
// second game on the same data folder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "data/SaveUtility.h"
#include "data/eData.h"
#include "engine/platform/LoopbackServer.h"

extern char** environ;

using Ombrix::SaveData::eData;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr const char* kDeviceId = "ab";

// A signal ends a run within a second; the sanitizer build runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kStopSeconds = 5.0;
#else
constexpr double kStopSeconds = 1.0;
#endif

// A run of the binary in the background, its stderr in a file.
class GameRun {
public:
    // `extraEnv` comes first, so it wins over the defaults.
    GameRun(const std::vector<std::string>& args, const std::filesystem::path& errFile,
            const std::vector<std::string>& extraEnv = {}, const std::string& program = ORCHARD_BINARY) {
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        std::vector<std::string> env = extraEnv;
        env.insert(env.end(), {std::string("ORCHARD_DEVICE_ID=") + kDeviceId, "SDL_VIDEODRIVER=dummy",
                               "SDL_AUDIODRIVER=dummy"});
        std::vector<char*> rawEnv;
        for (auto& e : env) rawEnv.push_back(e.data());
        rawEnv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), rawEnv.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameRun() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The exit status (128 + signal when killed), or nothing when it runs past `seconds`.
    std::optional<int> Wait(double seconds) {
        auto until = SteadyClock::now() + std::chrono::duration<double>(seconds);
        while (!status_) {
            int raw = 0;
            pid_t done = ::waitpid(pid_, &raw, WNOHANG);
            if (done == pid_) {
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                break;
            }
            if (SteadyClock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

class HostileRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-hostile");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        data = folder / "data";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path KeyPath(eData key) const {
        return data / Ombrix::SaveData::SaveFiles::FileName(key, kDeviceId);
    }
    // The unscrambled text of a key's file.
    std::string KeyText(eData key) const {
        std::ifstream in(KeyPath(key), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Ombrix::SaveData::SaveFiles::Scramble(bytes, kDeviceId);
        return bytes;
    }
    void WriteKey(eData key, std::string text) const {
        Ombrix::SaveData::SaveFiles::Scramble(text, kDeviceId);
        std::ofstream(KeyPath(key), std::ios::binary) << text;
    }
    // The stored score, -1 while there is none.
    int Score() const {
        auto json = nlohmann::json::parse(KeyText(eData::Score), nullptr, false);
        return json.is_object() && json["value"].is_number_integer() ? json["value"].get<int>() : -1;
    }
    std::string Errors() const {
        std::ifstream in(folder / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Game(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", data.string()});
        return args;
    }
    // Until the bot has merged a few fruits, polling every `poll` seconds; the run must go on meanwhile.
    void UntilScored(GameRun& run, int seconds, double poll) const {
        auto until = SteadyClock::now() + std::chrono::seconds(seconds);
        while (Score() < 10) {
            ASSERT_LT(SteadyClock::now(), until);
            ASSERT_FALSE(run.Wait(poll)) << Errors();
        }
    }
    // Sends `signal`: the run must end of it within kStopSeconds.
    void EndsOn(GameRun& run, int signal) const {
        auto sent = SteadyClock::now();
        run.Signal(signal);
        auto status = run.Wait(kStopSeconds);
        ASSERT_TRUE(status) << "still running " << kStopSeconds << " s after the signal";
        EXPECT_LT(SteadyClock::now() - sent, std::chrono::duration<double>(kStopSeconds));
        EXPECT_EQ(*status, 128 + signal);
    }
    // The saved board's fruits (a JSON array), or null when the key does not hold a board.
    nlohmann::json SavedFruits() const {
        auto board = nlohmann::json::parse(KeyText(eData::SavedFruitList), nullptr, false);
        return board.is_object() ? board["value"] : nlohmann::json();
    }

    std::filesystem::path folder, data;
};

// A damaged or special key file costs only its own value: the start goes on, exits 0, and the key holds its
// default, written over the damage.
TEST_F(HostileRunTest, ADamagedOrSpecialKeyFileFallsBackAloneAndTheGameStarts) {
    struct Case {
        const char* what;
        eData key;
        std::function<void(const std::filesystem::path&)> make;
        const char* afterwards;
    };
    const Case cases[] = {
        {"a 16-byte key of 1e400", eData::Coin, [&](auto&) { WriteKey(eData::Coin, "{\"value\":1e400}\n"); },
         R"({"value":0})"},
        {"a key of one 50 MB number", eData::Diamond,
         [&](auto&) { WriteKey(eData::Diamond, "{\"value\":" + std::string(50 << 20, '9') + "}"); },
         R"({"value":0})"},
        {"a FIFO key", eData::ListScoreRank, [](auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         R"({"value":[0,0,0,0,0,0]})"},
        {"a wrong type", eData::CurrentLevel,
         [&](auto&) { WriteKey(eData::CurrentLevel, R"({"value":[1]})"); }, R"({"value":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        c.make(KeyPath(c.key));
        GameRun run(Game({"--headless", "--seconds", "1"}), folder / "stderr.txt");
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait(30.0), 0) << Errors();
        EXPECT_EQ(KeyText(c.key), c.afterwards);
        EXPECT_NE(Errors().find(std::string(ToString(c.key)) + " : "), std::string::npos) << Errors();
    }
}

// Run lengths that would never end, or end before the first frame, are refused at once.
TEST_F(HostileRunTest, RunLengthsBeyondAWeekOrBelowAFrameAreRefused) {
    for (const char* seconds : {"1e-300", "1e39", "nan", "inf", "-1", "604801"}) {
        SCOPED_TRACE(seconds);
        GameRun run(Game({"--headless", "--seconds", seconds}), folder / "stderr.txt");
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait(10.0), 2);
        EXPECT_NE(Errors().find("bad value"), std::string::npos) << Errors();
    }
}

// SIGTERM and SIGINT end a long run within a second, with its board saved as a closed window saves it.
TEST_F(HostileRunTest, ASignalEndsALongRunWithinASecondAndTheBoardIsSaved) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // A game lost before the signal lands leaves no board to save (as with a closed window), and the
        // fast bot can lose within a second or two: such a run is tried again.
        for (int attempt = 1;; ++attempt) {
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            GameRun run(Game({"--headless", "--autoplay", "--seed", "7", "--seconds", "100000"}),
                        folder / "stderr.txt");
            ASSERT_TRUE(run.Started());
            ASSERT_NO_FATAL_FAILURE(UntilScored(run, 60, 0.005));
            ASSERT_NO_FATAL_FAILURE(EndsOn(run, signal));
            const nlohmann::json fruits = SavedFruits();
            ASSERT_TRUE(fruits.is_array()) << KeyText(eData::SavedFruitList);
            if (fruits.empty() && Score() == 0 && attempt < 3) continue;
            EXPECT_GT(fruits.size(), 0u) << KeyText(eData::Score);
            break;
        }
    }
}

// In a window too, SIGTERM ends the game within a second with its board saved (on a virtual display).
TEST_F(HostileRunTest, ASignalEndsAWindowedGameWithinASecondAndTheBoardIsSaved) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb";
    const int display = 300 + int(::getpid() % 600);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    GameRun server({":" + std::to_string(display), "-nolisten", "tcp", "-screen", "0", "720x1280x24"},
                   folder / "xvfb.txt", {}, "/usr/bin/Xvfb");
    ASSERT_TRUE(server.Started());
    auto until = SteadyClock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(socket)) {
        ASSERT_LT(SteadyClock::now(), until);
        ASSERT_FALSE(server.Wait(0.02)) << "Xvfb ended";
    }
    GameRun run(Game({"--autoplay", "--seed", "7", "--seconds", "100000"}), folder / "stderr.txt",
                {"DISPLAY=:" + std::to_string(display), "SDL_RENDER_DRIVER=software", "SDL_VIDEODRIVER=x11",
                 // The display's system libraries keep a few allocations to the end.
                 "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(run.Started());
    ASSERT_NO_FATAL_FAILURE(UntilScored(run, 90, 0.05));
    ASSERT_NO_FATAL_FAILURE(EndsOn(run, SIGTERM));
    const nlohmann::json fruits = SavedFruits();
    ASSERT_TRUE(fruits.is_array()) << KeyText(eData::SavedFruitList);
    EXPECT_GT(fruits.size(), 0u) << KeyText(eData::Score)
                                 << Errors().substr(Errors().size() > 4000 ? Errors().size() - 4000 : 0);
    server.Signal(SIGTERM);
    server.Wait(5.0);
}

// A signal during start-up ends it within a second too, even while a tuning server keeps the game waiting.
// A fresh data folder's first saves are still on their way to the disk then, and the exit waits for them: on
// a busy disk that alone takes longer than a second, so this run does not wait for the disk.
TEST_F(HostileRunTest, ASignalWhileTheTuningServerStallsEndsTheStartWithinASecond) {
    TestSupport::LoopbackServer server;
    server.Serve("{}", 200, 30.0);
    GameRun run(Game({"--headless", "--no-sync", "--seconds", "100", "--tuning-url", server.Url()}),
                folder / "stderr.txt");
    ASSERT_TRUE(run.Started());
    auto until = SteadyClock::now() + std::chrono::seconds(30);
    while (server.requests() == 0) {
        ASSERT_LT(SteadyClock::now(), until);
        ASSERT_FALSE(run.Wait(0.01)) << Errors();
    }
    auto sent = SteadyClock::now();
    run.Signal(SIGTERM);
    auto status = run.Wait(kStopSeconds);
    ASSERT_TRUE(status) << "still running " << kStopSeconds << " s after the signal";
    EXPECT_LT(SteadyClock::now() - sent, std::chrono::duration<double>(kStopSeconds));
    EXPECT_EQ(*status, 128 + SIGTERM);
}

// A second game on the same data folder says so and exits 1; the first plays on.
TEST_F(HostileRunTest, ASecondGameOnTheSameDataFolderExitsWithStatusOne) {
    GameRun first(Game({"--headless", "--autoplay", "--seconds", "100000"}), folder / "first.txt");
    ASSERT_TRUE(first.Started());
    auto until = SteadyClock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(KeyPath(eData::Coin))) {
        ASSERT_LT(SteadyClock::now(), until);
        ASSERT_FALSE(first.Wait(0.02));
    }
    GameRun second(Game({"--headless", "--seconds", "1"}), folder / "stderr.txt");
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.Wait(10.0), 1);
    EXPECT_NE(Errors().find("another game is using the data folder"), std::string::npos) << Errors();
    EXPECT_FALSE(first.Wait(0.2)) << "the first game stopped";
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(5.0), 128 + SIGTERM);
    // Once it has ended, the folder is free again.
    GameRun third(Game({"--headless", "--seconds", "1"}), folder / "stderr.txt");
    EXPECT_EQ(third.Wait(30.0), 0) << Errors();
}

}  // namespace
