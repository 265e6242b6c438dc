#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "SaveFolderFixture.h"
#include "data/SaveGameData.h"
#include "engine/core/Engine.h"
#include "engine/platform/AtomicFileWriter.h"

using namespace Ombrix::SaveData;
using Ombrix::Engine::AtomicFile;
using Ombrix::Engine::AtomicFileWriter;
using Ombrix::Engine::LogLevel;

namespace {

// The unscrambled file as it is on disk this moment, without waiting for the writer ("" when missing).
std::string OnDiskNow(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes = text.str();
    SaveFiles::Scramble(bytes, SaveFiles::DeviceId());
    return bytes;
}

class SaveWriterTest : public SaveTest::SaveFolderFixture {
protected:
    template <class T>
    T Loaded(eData key, T fallback) {
        SaveGameData::LoadData(key, fallback);
        return fallback;
    }
};

// While the writer is held nothing reaches the disk, yet a read of the key in this process sees the newest
// value: the read waits for the key's queued writes.
TEST_F(SaveWriterTest, AReadWaitsForTheQueuedWritesOfItsKey) {
    SaveGameData::SaveData(eData::Coin, 1);
    SaveGameData::Flush();
    AtomicFileWriter::Hold(true);
    for (int32_t coin = 2; coin <= 50; ++coin) SaveGameData::SaveData(eData::Coin, coin);
    SaveGameData::SaveData(eData::Score, 7);
    EXPECT_EQ(OnDiskNow(PathOf(eData::Coin)), R"({"value":1})");
    EXPECT_EQ(OnDiskNow(PathOf(eData::Score)), "");
    // Repeated writes of one key wait as one; a write of another key queues behind it.
    EXPECT_EQ(AtomicFileWriter::Pending(), 2u);

    EXPECT_EQ(Loaded(eData::Coin, int32_t(0)), 50);
    EXPECT_EQ(OnDiskNow(PathOf(eData::Coin)), R"({"value":50})");
    EXPECT_EQ(Loaded(eData::Score, int32_t(0)), 7);
    EXPECT_EQ(AtomicFileWriter::Pending(), 0u);
    EXPECT_TRUE(logs.empty());
}

// Writes of different keys are never merged across each other, so the disk goes through the states the
// game had, in order; only a run of writes of one key collapses to its last value.
TEST_F(SaveWriterTest, OnlyARunOfOneKeyCollapses) {
    AtomicFileWriter::Hold(true);
    SaveGameData::SaveData(eData::Coin, 1);
    SaveGameData::SaveData(eData::Score, 1);
    SaveGameData::SaveData(eData::Coin, 2);
    SaveGameData::SaveData(eData::Coin, 3);
    SaveGameData::SaveData(eData::Score, 2);
    EXPECT_EQ(AtomicFileWriter::Pending(), 4u);
    AtomicFileWriter::Hold(false);
    SaveGameData::Flush();
    EXPECT_EQ(Loaded(eData::Coin, int32_t(0)), 3);
    EXPECT_EQ(Loaded(eData::Score, int32_t(0)), 2);
}

// Far more writes than the queue holds, with the writer held: the caller is not stuck and nothing is lost.
TEST_F(SaveWriterTest, AFullQueueMakesTheCallerWaitForTheWriter) {
    AtomicFileWriter::Hold(true);
    const size_t writes = AtomicFileWriter::kMaxQueued + 40;
    for (size_t i = 0; i < writes; ++i) {
        SaveGameData::SaveData(i % 2 ? eData::Coin : eData::Score, int32_t(i));
        ASSERT_LE(AtomicFileWriter::Pending(), AtomicFileWriter::kMaxQueued + 1);
    }
    AtomicFileWriter::Hold(false);
    EXPECT_EQ(Loaded(eData::Coin, int32_t(0)), int32_t(writes - 1));
    EXPECT_EQ(Loaded(eData::Score, int32_t(0)), int32_t(writes - 2));
}

// What was queued while the writer was busy goes as one batch: across folders, each replace keeps its own
// outcome (the one into a missing folder fails alone, under its label), and a folder whose sync fails fails
// every replace into it.
TEST_F(SaveWriterTest, EachReplaceOfABatchHasItsOwnOutcome) {
    const std::string other = folder + "/more";
    std::filesystem::create_directory(other);
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    AtomicFileWriter::Hold(true);
    AtomicFileWriter::Replace(folder + "/a.txt", "first", "a");
    AtomicFileWriter::Replace(folder + "/missing/b.txt", "lost", "b");
    AtomicFileWriter::Replace(other + "/c.txt", "third", "c");
    AtomicFileWriter::Replace(folder + "/a.txt", "fourth", "a again");
    EXPECT_EQ(AtomicFileWriter::Pending(), 4u);
    AtomicFileWriter::Hold(false);
    AtomicFileWriter::Flush();
    auto failures = AtomicFileWriter::TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].label, "b");
    EXPECT_EQ(read(folder + "/a.txt"), "fourth");
    EXPECT_EQ(read(other + "/c.txt"), "third");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPathOf(folder + "/a.txt")));

    AtomicFileWriter::Hold(true);
    AtomicFileWriter::Replace(folder + "/a.txt", "fifth", "a");
    AtomicFileWriter::Replace(other + "/c.txt", "sixth", "c");
    AtomicFile::InjectFailure(AtomicFile::Step::SyncFolder, EIO);
    AtomicFileWriter::Hold(false);
    AtomicFileWriter::Flush();
    AtomicFile::ClearInjectedFailure();
    failures = AtomicFileWriter::TakeFailures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].label, "a");
    EXPECT_EQ(failures[1].label, "c");
    EXPECT_NE(failures[0].error.find("Syncing folder"), std::string::npos) << failures[0].error;
}

// The program ends normally with writes still queued: they are on disk when it has exited.
TEST_F(SaveWriterTest, QueuedWritesReachTheDiskWhenTheProgramExits) {
    SaveGameData::SaveData(eData::Coin, 1);
    SaveGameData::Flush();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFileWriter::Hold(true);
        SaveGameData::SaveData(eData::Coin, 2);
        SaveGameData::SaveData(eData::ListScoreRank, std::vector<int32_t>(300, 2));
        std::exit(AtomicFileWriter::Pending() == 2 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Loaded(eData::Coin, int32_t(0)), 2);
    EXPECT_EQ(Loaded(eData::ListScoreRank, std::vector<int32_t>{}), std::vector<int32_t>(300, 2));
}

class GameDataWriterTest : public SaveTest::GameDataFixture {};

// A failed background write is logged by the game's own thread on the next frame; the value stays and
// play goes on.
TEST_F(GameDataWriterTest, AFailedWriteIsLoggedOnTheNextFrame) {
    GameData* data = Start();
    SaveGameData::Flush();
    AtomicFile::InjectFailure(AtomicFile::Step::Rename, ENOSPC);
    data->SetCoin(40);
    AtomicFileWriter::Flush();
    AtomicFile::ClearInjectedFailure();
    EXPECT_FALSE(Logged("Coin : "));
    Frames(1);
    EXPECT_TRUE(Logged("Coin : Renaming over"));
    EXPECT_EQ(data->Coin(), 40);
    data->SetCoin(41);
    Frames(1);
    EXPECT_EQ(Start()->Coin(), 41);
}

// In the background, on quit and when the game data goes, every write is on disk when its call returns,
// whichever component makes it and in whatever order the components hear of it.
TEST_F(GameDataWriterTest, InTheBackgroundAndOnQuitEveryWriteIsOnDiskAtOnce) {
    struct Case {
        const char* name;
        void (*leave)();
        void (*back)();
    };
    const Case cases[] = {
        {"focus", [] { Ombrix::Engine::Engine::SendApplicationFocus(false); },
         [] { Ombrix::Engine::Engine::SendApplicationFocus(true); }},
        {"pause", [] { Ombrix::Engine::Engine::SendApplicationPause(true); },
         [] { Ombrix::Engine::Engine::SendApplicationPause(false); }},
        {"quit", [] { Ombrix::Engine::Engine::SendApplicationQuit(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* data = Start();
        SaveGameData::Flush();
        AtomicFileWriter::Hold(true);
        data->SetCoin(5);
        c.leave();
        EXPECT_EQ(AtomicFileWriter::Pending(), 0u);
        data->SetDiamond(6);
        EXPECT_EQ(AtomicFileWriter::Pending(), 0u);
        EXPECT_EQ(OnDiskNow(PathOf(eData::Diamond)), R"({"value":6})");
        if (c.back) {
            c.back();
            data->SetCoin(7);
            EXPECT_EQ(AtomicFileWriter::Pending(), 1u);
        }
        AtomicFileWriter::Hold(false);
    }

    // A new game data goes back to writing in the background; destroying it writes what is queued.
    GameData* data = Start();
    AtomicFileWriter::Hold(true);
    data->SetCoin(9);
    EXPECT_EQ(AtomicFileWriter::Pending(), 1u);
    Ombrix::Engine::SceneObject::DestroyImmediate(data->sceneObject());
    current = nullptr;
    EXPECT_EQ(AtomicFileWriter::Pending(), 0u);
    EXPECT_EQ(OnDiskNow(PathOf(eData::Coin)), R"({"value":9})");
}

}  // namespace
