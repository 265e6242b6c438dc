#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/platform/LoopbackServer.h"

namespace {

// Runs of the binary over a data folder of their own, with hand-written input and pictures.
class AppServicesRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-appservices-run");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Script(const std::string& text) {
        const auto path = folder / "input.txt";
        std::ofstream(path) << text;
        return path.string();
    }
    std::vector<std::string> Pictures() const {
        std::vector<std::string> names;
        if (std::filesystem::is_directory(folder / "shots"))
            for (auto& entry : std::filesystem::directory_iterator(folder / "shots"))
                names.push_back(entry.path().filename());
        return names;
    }
    bool Pictured(const std::string& screen) const {
        for (const std::string& name : Pictures())
            if (name.find("-" + screen + ".png") != std::string::npos) return true;
        return false;
    }
    std::string Common() const {
        return "--headless --data-dir " + (folder / "data").string() + " --shots " +
               (folder / "shots").string();
    }

    std::filesystem::path folder;
};

}  // namespace

// Escape at home asks before quitting: "no" plays on to the end of the run, "yes" ends it there, cleanly.
TEST_F(AppServicesRunTest, TheBackKeyAtHomeQuitsOnlyOnYes) {
    struct Case {
        const char* name;
        float x;
        bool quits;
    };
    // The buttons of the question, in window pixels: "no" on the left, "yes" on the right.
    for (const Case& c : {Case{"no", 168.0f, false}, Case{"yes", 372.0f, true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder / "data");
        const std::string tap = std::to_string(c.x) + " 612";
        auto run = TestSupport::RunBinary(Common() + " --seconds 20 --report --input " +
                                          Script("700 back\n780 down " + tap + "\n782 up " + tap + "\n"));
        EXPECT_EQ(run.status, 0);
        auto report = TestSupport::ReportOf(run.out);
        ASSERT_TRUE(report.is_object()) << run.out;
        EXPECT_TRUE(Pictured("QuitGamePopup"));
        if (c.quits)
            EXPECT_LT(report["frames"].get<int>(), 800);
        else
            EXPECT_EQ(report["frames"].get<int>(), 1200);
    }
}

// The notices as a player meets them: the consent form and the update notice from a served tuning, the
// no-network notice when the device reports no network, and none of them in a plain run.
TEST_F(AppServicesRunTest, EachNoticeShowsWhenItsCauseIsThere) {
    TestSupport::LoopbackServer server;
    struct Case {
        const char* screen;
        std::map<std::string, std::string> tuning;
        const char* flag;
    };
    const Case cases[] = {
        {"GDPRPopup", {{"ApiInfor", R"({"UseGDPR":true})"}}, ""},
        {"NewVersionUpdatePopup", {{"StoreConfig", R"({"ListVersion":["99.0.0"]})"}}, ""},
        {"InternetPopUp", {}, " --offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::filesystem::remove_all(folder / "data");
        std::filesystem::remove_all(folder / "shots");
        server.ServeValues(c.tuning);
        auto run = TestSupport::RunBinary(Common() + " --seconds 6 --tuning-url " + server.Url() + c.flag);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(Pictured(c.screen));
    }
    std::filesystem::remove_all(folder / "data");
    std::filesystem::remove_all(folder / "shots");
    server.ServeValues({});
    EXPECT_EQ(TestSupport::RunBinary(Common() + " --seconds 6 --tuning-url " + server.Url()).status, 0);
    for (const char* screen : {"GDPRPopup", "NewVersionUpdatePopup", "InternetPopUp"})
        EXPECT_FALSE(Pictured(screen)) << screen;
}
