/*
 * Runs the real game binary against content and recordings that have been broken on purpose, and
 * checks how it gives up: its exit status, how long it took, and a single stderr line naming the
 * file and the fault. Each case damages a fresh copy or a fresh recording inside the fixture's
 * temporary folder, starts the game through the shell, and reads the captured stderr back. One
 * further test runs the undamaged copy, which shows that the failures come from the damage and not
 * from the copying.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A damaged run ends within 2 s; a sanitized debug build reads the content several times slower, so it is
// only held to ending without hanging.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kEndsWithin = 30.0;
#else
constexpr double kEndsWithin = 2.0;
#endif

// What one run left behind. The status stays -1 unless a normal exit was seen, so it can't be
// mistaken for the 0, 1 or 2 the tests expect.
struct GameRun {
    int status = -1;
    double seconds = 0.0;
    std::vector<std::string> errorLines;  // stderr, one entry per line
};

// A file that can't be opened reads as an empty string, with no error raised here.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whatever stands at the path goes first. Opening a FIFO for writing would block until a reader
// came, a folder can't be opened as a file, and writing through a link would change the link's
// target.
void WriteAll(const fs::path& path, const std::string& text) {
    fs::remove_all(path);
    std::ofstream(path, std::ios::binary) << text;
}

// Pointer events after a recording's header.
void WriteRecording(const fs::path& path, const std::string& events) {
    // The header is kept well formed, so a refusal is down to the events, which begin on the
    // fourth line.
    WriteAll(path, "# orchard-tumble recording\nformat 2\nseed 1\n" + events);
}

// Runs the game binary; stdout is dropped, stderr kept line by line.
GameRun RunGame(const std::string& args, const fs::path& errorFile) {
    // The shell splits this text, so a path inside `args` must hold no spaces or shell characters.
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " >/dev/null 2>" + errorFile.string();
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    GameRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A game killed by a signal gives -1, or 128 plus the signal number when the shell reports it;
    // neither passes for a clean refusal.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadAll(errorFile));
    // Blank lines are dropped, so the tests' count of one means one line with text in it.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.errorLines.push_back(line);
    return run;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// A copy of the shipped content (sounds and fonts linked, not copied) that a case damages.
class DamagedContentTest : public ::testing::Test {
protected:
    // The folder is emptied first in case an earlier run that was cut short left something under
    // the same name.
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-damaged");
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // remove_all deletes the links to sounds and fonts themselves and doesn't follow them, so the
    // shipped files stay.
    void TearDown() override { fs::remove_all(folder); }

    // Builds the copy anew on each call, so one case's damage never reaches the next. A case must
    // not write below sounds or fonts: those paths lead through the links into the shipped
    // content.
    fs::path FreshContent() {
        fs::path content = folder / "content";
        fs::remove_all(content);
        fs::create_directories(content);
        for (const auto& entry : fs::directory_iterator(ORCHARD_CONTENT_DIR)) {
            const std::string name = entry.path().filename();
            if (name == "sounds" || name == "fonts")
                fs::create_directory_symlink(entry.path(), content / name);
            else
                fs::copy(entry.path(), content / name, fs::copy_options::recursive);
        }
        return content;
    }

    fs::path folder;
};

// Parsing throws on invalid JSON, so an edit aimed at a missing or broken file fails the test
// instead of passing for damage.
nlohmann::json ReadJson(const fs::path& path) {
    return nlohmann::json::parse(ReadAll(path));
}

// Only the edited value changes in meaning, though dump lays the file out afresh. Indexing with a
// key that isn't there adds it, so a misspelt key in an edit would leave the real value undamaged.
void EditJson(const fs::path& path, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json json = ReadJson(path);
    edit(json);
    WriteAll(path, json.dump(1));
}

// Keeps the first half, rounded down: of 1001 bytes, 500 stay. The text still begins like JSON but
// has lost its closing bracket.
void Truncate(const fs::path& path) {
    std::string text = ReadAll(path);
    WriteAll(path, text.substr(0, text.size() / 2));
}

}  // namespace

// A damaged table the game cannot run without ends the run at once: status 1, and one line on stderr that
// names the file and says what is wrong with it. Nothing hangs, aborts or floods the log.
TEST_F(DamagedContentTest, EachDamagedTableEndsTheRunWithOneLineNamingIt) {
    struct Case {
        const char* what;
        const char* file;   // named in the message
        const char* fault;  // also in the message
        std::function<void(const fs::path&)> damage;
    };
    // Turns an edit of the catalogue into a damage step. The edit is captured by value because the
    // returned function outlives this call's parameter.
    auto fruits = [](const std::function<void(nlohmann::json&)>& edit) {
        return [edit](const fs::path& c) { EditJson(c / "fruits.json", edit); };
    };
    // Each fault text is a fragment of the message, chosen to show that the intended check fired.
    // The id 10000000000 would become 1410065408 if cut to 32 bits, and the row expects it to be
    // refused like other ids out of sequence.
    const Case cases[] = {
        {"catalogue truncated", "fruits.json", "not valid JSON",
         [](auto& c) { Truncate(c / "fruits.json"); }},
        {"catalogue empty", "fruits.json", "not valid JSON",
         [](auto& c) { WriteAll(c / "fruits.json", ""); }},
        {"catalogue missing", "fruits.json", "missing", [](auto& c) { fs::remove(c / "fruits.json"); }},
        {"duplicate fruit id", "fruits.json", "ids must run",
         fruits([](auto& j) { j["listInfoFruit"][3]["id"] = 2; })},
        {"missing fruit id", "fruits.json", "no \"id\"",
         fruits([](auto& j) { j["listInfoFruit"][5].erase("id"); })},
        {"radius of the wrong type", "fruits.json", "\"radius\" is not a number",
         fruits([](auto& j) { j["listInfoFruit"][0]["body"]["radius"] = "big"; })},
        {"radius 1e30", "fruits.json", "\"radius\"",
         fruits([](auto& j) { j["listInfoFruit"][4]["body"]["radius"] = 1e30; })},
        {"negative mass", "fruits.json", "\"mass\"",
         fruits([](auto& j) { j["listInfoFruit"][1]["body"]["mass"] = -2; })},
        {"negative friction", "fruits.json", "\"friction\"",
         fruits([](auto& j) { j["listInfoFruit"][1]["body"]["friction"] = -1; })},
        {"id out of 32 bits", "fruits.json", "ids must run",
         fruits([](auto& j) { j["listInfoFruit"][0]["id"] = 10000000000LL; })},
        {"one body kind twice", "fruits.json", "used twice",
         fruits([](auto& j) { j["listInfoFruit"][2]["typePrefab"] = "Fruit1"; })},
        {"catalogue not an object", "fruits.json", "not a JSON object",
         [](auto& c) { WriteAll(c / "fruits.json", "[1]"); }},
        {"pool table garbage", "PoolingTable", "not valid JSON",
         [](auto& c) { WriteAll(c / "PoolingTable.json", "\x01garbage{{{"); }},
        {"pool kind with no template", "PoolingTable", "resource paths",
         [](auto& c) {
             // The pool entry itself stays; just its list of paths is emptied, so the file is
             // still valid JSON of the usual shape.
             EditJson(c / "PoolingTable.json", [](auto& j) {
                 j["Serializers"][0]["ItemPooling"]["resourcePaths"] = nlohmann::json::array();
             });
         }},
        {"pool paths of the wrong type", "PoolingTable", "resourcePaths",
         [](auto& c) {
             EditJson(c / "PoolingTable.json",
                      [](auto& j) { j["Serializers"][2]["ItemPooling"]["resourcePaths"] = -3; });
         }},
        {"screen table truncated", "CanvasPrefTable.json", "not valid JSON",
         [](auto& c) { Truncate(c / "CanvasPrefTable.json"); }},
        {"screen layer unknown", "CanvasPrefTable", "UIType",
         [](auto& c) {
             EditJson(c / "CanvasPrefTable.json",
                      [](auto& j) { j["Serializers"][1]["settingUI"]["UIType"] = "Sky"; });
         }},
        {"mascot skeleton damaged", "skeletons/mascot.json", "'bones'",
         [](auto& c) { EditJson(c / "skeletons/mascot.json", [](auto& j) { j["bones"] = 5; }); }},
        {"fruit skeleton truncated", "skeletons/fruit_3.json", "not valid JSON",
         [](auto& c) { Truncate(c / "skeletons/fruit_3.json"); }},
        {"skeleton size out of range", "skeletons/plate.json", "out of range",
         [](auto& c) {
             // 1e300 is a valid double but far above the largest float, about 3.4e38, so it parses
             // as a number and has to be caught by a range check.
             EditJson(c / "skeletons/plate.json", [](auto& j) { j["bones"][0]["scaleX"] = 1e300; });
         }},
        {"language table damaged", "languages/French.json", "is not a text",
         [](auto& c) { EditJson(c / "languages/French.json", [](auto& j) { j["terms"]["READY"] = 7; }); }},
        {"language list names a missing table", "languages/Klingon.json", "missing",
         [](auto& c) {
             // The list stays valid here, and the message must name the table it points to, not
             // the list.
             EditJson(c / "languages/languages.json", [](auto& j) { j.push_back("languages/Klingon.json"); });
         }},
        {"selectable languages garbage", "LanguageResources.json", "not valid JSON",
         [](auto& c) { WriteAll(c / "LanguageResources.json", "{\"listLanguage\": [{\"language\": "); }},
        {"catalogue is a FIFO", "fruits.json", "not a regular file",
         [](auto& c) {
             // mkfifo fails when the name is already taken, so the copied file has to go first.
             fs::remove(c / "fruits.json");
             // Opening a FIFO for reading blocks until a writer appears, and none does here: a
             // game that skipped the file type check would hang. A failed ASSERT leaves just this
             // lambda, not the test.
             ASSERT_EQ(::mkfifo((c / "fruits.json").c_str(), 0600), 0);
         }},
        {"pool table is a folder", "PoolingTable.json", "not a regular file",
         [](auto& c) {
             fs::remove(c / "PoolingTable.json");
             fs::create_directory(c / "PoolingTable.json");
         }},
        {"screen table is huge", "CanvasPrefTable.json", "larger than",
         [](auto& c) { fs::resize_file(c / "CanvasPrefTable.json", 3u << 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy must be made before the damage, and the stderr file lies beside it, outside the
        // content the game reads.
        fs::path content = FreshContent();
        c.damage(content);
        GameRun run =
            RunGame("--headless --autoplay --seconds 30 --content " + content.string(), folder / "err.txt");
        EXPECT_EQ(run.status, 1);
        EXPECT_LT(run.seconds, kEndsWithin);
        // This is an ASSERT because the lines below index the first entry. A failure here ends the
        // whole test, so the remaining cases don't run.
        ASSERT_EQ(run.errorLines.size(), 1u) << Joined(run.errorLines);
        EXPECT_NE(run.errorLines[0].find(c.file), std::string::npos) << run.errorLines[0];
        EXPECT_NE(run.errorLines[0].find(c.fault), std::string::npos) << run.errorLines[0];
    }
}

TEST_F(DamagedContentTest, TheShippedContentRunsWithoutAnError) {
    GameRun run =
        RunGame("--headless --autoplay --seconds 3 --content " + FreshContent().string(), folder / "err.txt");
    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can match just the start of the line, so this is a
    // prefix test: other log lines are allowed, those that begin with [error] are not.
    for (const auto& line : run.errorLines) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
}

// A recording is a command-line input: a damaged one is refused before the game starts, with status 2.
TEST_F(DamagedContentTest, ADamagedRecordingIsRefusedWithStatusTwo) {
    struct Case {
        const char* what;
        const char* fault;
        std::function<void(const fs::path&)> make;
    };
    // Two rows separate the position checks: 1e400 is beyond even a double and counts as
    // malformed, while 3e30 is an ordinary number that no screen reaches. The oversized frame is
    // above the largest 64-bit value, 18446744073709551615.
    const Case cases[] = {
        {"garbage", "malformed", [](auto& p) { WriteRecording(p, "12 down 3 4\n\x7f\x45LF junk\n"); }},
        {"extra field", "malformed", [](auto& p) { WriteRecording(p, "12 down 3 4 5\n"); }},
        {"unknown event", "unknown event", [](auto& p) { WriteRecording(p, "12 press 3 4\n"); }},
        {"position overflows", "malformed", [](auto& p) { WriteRecording(p, "12 down 1e400 4\n"); }},
        {"position off any screen", "off any screen", [](auto& p) { WriteRecording(p, "12 down 3e30 4\n"); }},
        {"frame too large", "malformed", [](auto& p) { WriteRecording(p, "99999999999999999999 up 3 4\n"); }},
        {"back in time", "back in time", [](auto& p) { WriteRecording(p, "12 down 3 4\n11 up 3 4\n"); }},
        {"a FIFO", "not a regular file", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", "not a regular file", [](auto& p) { fs::create_directory(p); }},
        {"huge", "larger than",
         [](auto& p) {
             WriteAll(p, "");
             // resize_file needs an existing file, hence the empty one written first. The size,
             // 5368709120 bytes, doesn't fit in 32 bits, so the constant is unsigned long long.
             fs::resize_file(p, 5ull << 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path recording = folder / "input.txt";
        // The cases share one path, and the one before may have left a FIFO or a folder there,
        // which would make mkfifo fail.
        fs::remove_all(recording);
        c.make(recording);
        GameRun run = RunGame("--headless --seconds 5 --replay " + recording.string(), folder / "err.txt");
        EXPECT_EQ(run.status, 2);
        EXPECT_LT(run.seconds, kEndsWithin);
        ASSERT_EQ(run.errorLines.size(), 1u) << Joined(run.errorLines);
        EXPECT_NE(run.errorLines[0].find("input.txt"), std::string::npos) << run.errorLines[0];
        EXPECT_NE(run.errorLines[0].find(c.fault), std::string::npos) << run.errorLines[0];
    }
}
