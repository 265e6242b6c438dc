/*
 * Checks file replacement that is all or nothing, a writer that does it in the background, the
 * device id and the data folder. Each test has its own folder under /tmp and a log sink that
 * collects error messages, so it can look at both the files and what was reported. Some tests
 * inject a failure at a chosen step of a replace, then check the content and count the files left.
 * Injected failures, disk syncs, the environment and the machine id file are shared by the
 * process, so the fixture or a small object in the test puts them back.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"

using namespace Ombrix::Engine;

namespace {

class PlatformFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name into this array, so it must be a writable copy and not a
        // pointer to a literal.
        char pattern[] = "/tmp/orchard-platform-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        printing = Log::IsEnabled();
        Log::SetEnabled(false);
        // The sink holds this, so TearDown has to remove it before the fixture goes away. It still
        // gets messages while printing is off.
        sinkId = Log::AddSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sinkId);
        Log::SetEnabled(printing);
        // An injected failure that a test left unused could otherwise hit a replace in the next
        // one.
        AtomicFile::ClearInjectedFailure();
        unsetenv(DeviceId::kVariable);
        DeviceId::SetMachineIdFile(DeviceId::kMachineIdFile);
        DataFolder::Reset();
        std::filesystem::remove_all(folder);
    }

    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int FilesIn(const std::string& dir) {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
        return n;
    }

    std::string folder;
    std::vector<std::string> errors;
    int sinkId = 0;
    bool printing = true;
};

TEST_F(PlatformFilesTest, ReplaceSwapsTheWholeContentAndLeavesNoTemporaryFile) {
    std::string path = folder + "/a.dat";
    std::string error;
    ASSERT_TRUE(AtomicFile::Replace(path, "first, longer content", &error)) << error;
    // Shorter than the first content, so overwriting in place would leave a tail, and with a NUL
    // inside, so treating it as a C string would cut it to 3 bytes.
    ASSERT_TRUE(AtomicFile::Replace(path, std::string("sec\0nd", 6), &error)) << error;
    EXPECT_EQ(Read(path), std::string("sec\0nd", 6));
    EXPECT_EQ(FilesIn(folder), 1);

    std::string bytes;
    EXPECT_EQ(AtomicFile::ReadAll(path, bytes), AtomicFile::ReadResult::Ok);
    EXPECT_EQ(bytes, std::string("sec\0nd", 6));
    EXPECT_EQ(AtomicFile::ReadAll(folder + "/none.dat", bytes), AtomicFile::ReadResult::Missing);
    // The parent here is a file and not a folder; that still counts as Missing, not as a failure.
    EXPECT_EQ(AtomicFile::ReadAll(path + "/below-a-file", bytes), AtomicFile::ReadResult::Missing);
    // A folder exists but cannot be read as a file, so this is Failed, with the system's reason in
    // error.
    EXPECT_EQ(AtomicFile::ReadAll(folder, bytes, &error), AtomicFile::ReadResult::Failed);
    EXPECT_NE(error.find(std::strerror(EISDIR)), std::string::npos) << error;
}

TEST_F(PlatformFilesTest, FailedReplaceKeepsTheOldFileAndRemovesItsTemporary) {
    struct Case {
        AtomicFile::Step step;
        int errorNumber;
        const char* reason;
    };
    // Each of these failures comes before the new file has taken the old one's place, so the old
    // content must survive.
    const Case cases[] = {{AtomicFile::Step::Open, EROFS, "Creating"},
                          {AtomicFile::Step::Write, ENOSPC, "Writing"},
                          {AtomicFile::Step::Sync, EIO, "Syncing"},
                          {AtomicFile::Step::Rename, EACCES, "Renaming"}};
    std::string path = folder + "/a.dat";
    ASSERT_TRUE(AtomicFile::Replace(path, "old"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        AtomicFile::InjectFailure(c.step, c.errorNumber);
        std::string error;
        EXPECT_FALSE(AtomicFile::Replace(path, "new", &error));
        // rfind from position 0 matches only at the start, so the message must begin with the step
        // that failed.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        EXPECT_NE(error.find(std::strerror(c.errorNumber)), std::string::npos) << error;
        EXPECT_EQ(Read(path), "old");
        EXPECT_EQ(FilesIn(folder), 1);
    }
    // The folder sync comes after the rename: the new content is in place, but the caller hears of it.
    AtomicFile::InjectFailure(AtomicFile::Step::SyncFolder, EIO);
    std::string error;
    EXPECT_FALSE(AtomicFile::Replace(path, "new", &error));
    EXPECT_EQ(error.rfind("Syncing folder", 0), 0u) << error;
    EXPECT_EQ(Read(path), "new");
}

// Without the disk syncs the writer waits a moment after each batch for more, unwoken: what comes in then
// is still written on its own, without a Flush, and in order.
TEST_F(PlatformFilesTest, WithoutDiskSyncsSavesQueuedWhileTheWriterLingersAreWrittenUnasked) {
    struct SyncsOff {
        SyncsOff() { AtomicFile::SetDiskSyncs(false); }
        ~SyncsOff() {
            // Flushed first, so that no save still queued runs after the syncs are back on. Being
            // in a destructor, this also happens when an ASSERT leaves the test early.
            AtomicFileWriter::Flush();
            AtomicFile::SetDiskSyncs(true);
        }
    } off;
    auto writtenWithin = [](std::chrono::seconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        // Only polls: a Flush here would hide a save that the writer had left waiting.
        while (AtomicFileWriter::Pending() > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return AtomicFileWriter::Pending() == 0;
    };
    const std::string a = folder + "/a.dat", b = folder + "/b.dat";
    AtomicFileWriter::Replace(a, "first", "a");
    ASSERT_TRUE(writtenWithin(std::chrono::seconds(5)));
    // The writer has just finished a batch: these come while it lingers.
    AtomicFileWriter::Replace(b, "second", "b");
    AtomicFileWriter::Replace(a, "third", "a");
    ASSERT_TRUE(writtenWithin(std::chrono::seconds(5)));
    EXPECT_EQ(Read(a), "third");
    EXPECT_EQ(Read(b), "second");
    EXPECT_TRUE(AtomicFileWriter::TakeFailures().empty());
}

// Without the disk syncs (a throwaway folder) a replace still swaps the whole file through a temporary one,
// and a failing step still keeps the old content.
TEST_F(PlatformFilesTest, ReplaceWithoutDiskSyncsStillSwapsWholeFiles) {
    struct SyncsOff {
        SyncsOff() { AtomicFile::SetDiskSyncs(false); }
        ~SyncsOff() { AtomicFile::SetDiskSyncs(true); }
    } off;
    std::string path = folder + "/a.dat", error;
    ASSERT_TRUE(AtomicFile::Replace(path, "old", &error)) << error;
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(FilesIn(folder), 1);
    // Sync is included although the syncs are off: a failure injected at that step must still be
    // reported.
    for (AtomicFile::Step step :
         {AtomicFile::Step::Write, AtomicFile::Step::Sync, AtomicFile::Step::Rename}) {
        AtomicFile::InjectFailure(step, EIO);
        EXPECT_FALSE(AtomicFile::Replace(path, "new", &error));
        EXPECT_EQ(Read(path), "old");
        EXPECT_EQ(FilesIn(folder), 1);
    }
    // This step fails after the rename, so the old content is not expected to survive and is not
    // checked.
    AtomicFile::InjectFailure(AtomicFile::Step::SyncFolder, EIO);
    EXPECT_FALSE(AtomicFile::Replace(path, "new", &error));
    AtomicFile::ClearInjectedFailure();
    ASSERT_TRUE(AtomicFile::Replace(path, "newer", &error)) << error;
    EXPECT_EQ(Read(path), "newer");
    EXPECT_EQ(FilesIn(folder), 1);
}

TEST_F(PlatformFilesTest, LeftoverTemporaryFileIsRemoved) {
    std::string path = folder + "/a.dat";
    std::ofstream(AtomicFile::TemporaryPathOf(path)) << "half";
    EXPECT_TRUE(AtomicFile::RemoveLeftover(path));
    // The result tells whether something was removed, so the second call, finding nothing, gives
    // false.
    EXPECT_FALSE(AtomicFile::RemoveLeftover(path));
    EXPECT_EQ(FilesIn(folder), 0);
}

// Two processes replacing one file never share a temporary file, and a reader removes only the leftovers of
// processes that have ended (or its own, or an unnumbered old one), never a live writer's.
TEST_F(PlatformFilesTest, TemporaryFilesAreNamedPerProcessAndOnlyEndedOnesAreRemoved) {
    const std::string path = folder + "/key.dat";
    pid_t child = fork();
    if (child == 0) {
        // The stream is a temporary, flushed and closed at the end of this statement. That matters
        // because _exit runs no destructors, which also keeps the child out of the fixture's
        // teardown.
        std::ofstream(folder + "/child-name") << AtomicFile::TemporaryPathOf(path);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    // Waits until the child is reaped, because an ended but unreaped process still holds its id
    // and could look alive.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string childTemporary = Read(folder + "/child-name");
    EXPECT_NE(childTemporary, AtomicFile::TemporaryPathOf(path));
    std::filesystem::remove(folder + "/child-name");

    struct Case {
        const char* what;
        std::string temporary;
        bool removed;
    };
    // The parent process serves as the live writer, since it runs on during the test. The last
    // case carries the number of an ended process, so it must be kept for belonging to another
    // file, not because its writer lives.
    const Case cases[] = {
        {"this process's", AtomicFile::TemporaryPathOf(path), true},
        {"an ended process's", childTemporary, true},
        {"an unnumbered old one", path + ".tmp", true},
        {"a live process's", path + ".tmp." + std::to_string(getppid()), false},
        {"another file's", folder + "/other.dat.tmp." + std::to_string(child), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(c.temporary) << "half";
        EXPECT_EQ(AtomicFile::RemoveLeftover(path), c.removed);
        EXPECT_EQ(std::filesystem::exists(c.temporary), !c.removed);
        // Clears away a file that was kept, so that the next case starts with only its own.
        std::filesystem::remove(c.temporary);
    }
}

TEST_F(PlatformFilesTest, DeviceIdComesFromTheVariableElseTheMachineIdFile) {
    std::string machineId = folder + "/machine-id";
    std::ofstream(machineId) << "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
    DeviceId::SetMachineIdFile(machineId);
    // The newline that ends the file is not part of the id.
    EXPECT_EQ(DeviceId::Get(), "3d1219c7c4c5404aaa1f6d2a48adfda4");

    // Has no effect until Reset; then it wins over the file, with the blanks around it trimmed.
    setenv(DeviceId::kVariable, " test-device \n", 1);
    EXPECT_EQ(DeviceId::Get(), "3d1219c7c4c5404aaa1f6d2a48adfda4");  // read once per run
    DeviceId::Reset();
    EXPECT_EQ(DeviceId::Get(), "test-device");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlatformFilesTest, EmptyDeviceIdIsRefusedWithOneClearMessage) {
    struct Case {
        const char* what;
        const char* variable;     // null: unset
        const char* fileContent;  // null: no file
        const char* message;
    };
    // In the first two cases the file holds a usable abc: a variable that is set, even if blank,
    // rules the file out. The last two have neither a variable nor a usable file.
    const Case cases[] = {
        {"set but empty", "", "abc", "ORCHARD_DEVICE_ID is set but empty"},
        {"blank variable", " \n", "abc", "ORCHARD_DEVICE_ID is set but empty"},
        {"no file", nullptr, nullptr, "is missing or empty and ORCHARD_DEVICE_ID is not set"},
        {"blank file", nullptr, "\n\n", "is missing or empty and ORCHARD_DEVICE_ID is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        std::string machineId = folder + "/machine-id";
        std::filesystem::remove(machineId);
        if (c.fileContent) std::ofstream(machineId) << c.fileContent;
        // There is no Reset in this loop, so each case relies on this call to make Get look again.
        // The variable can be set after it, because it is read in Get.
        DeviceId::SetMachineIdFile(machineId);
        if (c.variable)
            setenv(DeviceId::kVariable, c.variable, 1);
        else
            unsetenv(DeviceId::kVariable);
        EXPECT_EQ(DeviceId::Get(), "");
        // The second call must be quiet: errors still has to hold a single message below.
        EXPECT_EQ(DeviceId::Get(), "");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("not saved"), std::string::npos) << errors[0];
    }
}

// A machine id "file" that is a FIFO or far too large is refused at once, not waited on or read whole.
TEST_F(PlatformFilesTest, AMachineIdThatIsNoSmallRegularFileIsRefusedAtOnce) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* message;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain read would hang
    // here. The other file is 1 << 20, or 1048576, bytes of an ordinary letter, so only its size
    // is wrong.
    const Case cases[] = {
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "not a regular file"},
        {"1 MB", [](const std::string& path) { std::ofstream(path) << std::string(1 << 20, 'a'); },
         "larger than"},
    };
    unsetenv(DeviceId::kVariable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        std::string machineId = folder + "/machine-id";
        std::filesystem::remove(machineId);
        c.make(machineId);
        DeviceId::SetMachineIdFile(machineId);
        EXPECT_EQ(DeviceId::Get(), "");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("not saved"), std::string::npos) << errors[0];
    }
}

TEST_F(PlatformFilesTest, DataFolderIsTheGivenOneCreatedElseThePrefPath) {
    // The trailing slash is dropped, and missing folders are created down to the last one.
    DataFolder::SetPath(folder + "/given/deeper/");
    EXPECT_EQ(DataFolder::Path(), folder + "/given/deeper");
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/given/deeper"));

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate oldXdg, which afterwards only tells whether
    // the variable was set.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", (folder + "/xdg").c_str(), 1);
    // Forgets the given folder, so the next Path works out the default; XDG_DATA_HOME has to be
    // set before that.
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), folder + "/xdg/Ombrix/OrchardTumble");
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
