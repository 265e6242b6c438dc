/*
 * Checks that sharing on the desktop puts a file's path on the clipboard when the file exists, and
 * otherwise reports that nothing was shared and leaves the clipboard empty. The file path comes
 * from the cache folder, which lies under a temporary data folder set by the fixture. One callback
 * records each result, so the test can also count the calls.
 */
#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "engine/platform/CacheFolder.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ShareSheet.h"

using namespace Ombrix::Engine;

namespace {
class ShareSheetTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = TestSupport::UniqueTempFolder("orchard-share-test");
        std::filesystem::remove_all(folder);
        DataFolder::SetPath((folder / "data").string());
        Clipboard::Reset();
    }
    void TearDown() override {
        CacheFolder::SetPath("");
        DataFolder::Reset();
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
    std::filesystem::path folder;
};
}  // namespace

TEST_F(ShareSheetTest, TheDesktopSheetPutsThePathOnTheClipboardOnlyForAFileThatExists) {
    // The cache lives in the data folder unless told otherwise, and is made when asked for.
    std::string file = CacheFolder::File("picture.png");
    EXPECT_EQ(file, (folder / "data" / "cache" / "picture.png").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data" / "cache"));

    int results = 0;
    ShareResult result = ShareResult::Unknown;
    // Differs from the empty target expected first, so the check proves that the callback wrote
    // it.
    std::string target = "unset";
    auto onResult = [&](ShareResult r, const std::string& t) {
        ++results;
        result = r;
        target = t;
    };
    // Asking for the path made the folder but not the file. The subject, tag and link alone do not
    // count as something to share.
    ShareSheet::Share({file, "Subject", "#tag", "https://example.org"}, onResult);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(result, ShareResult::NotShared);
    EXPECT_EQ(target, "");
    EXPECT_EQ(Clipboard::GetText(), "");
    EXPECT_TRUE(Logged("ShareSheet: nothing to share"));

    std::ofstream(file) << "png";
    ShareSheet::Share({file, "Subject", "#tag", "https://example.org"}, onResult);
    EXPECT_EQ(results, 2);
    EXPECT_EQ(result, ShareResult::Shared);
    EXPECT_EQ(target, ShareSheet::kClipboardTarget);
    EXPECT_EQ(Clipboard::GetText(), file);
    EXPECT_STREQ(ShareResultName(result), "Shared");
}
