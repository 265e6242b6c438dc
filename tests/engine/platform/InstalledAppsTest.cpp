/*
 * Checks which package ids are accepted and when one counts as installed. The second test builds a
 * small tree of programs and desktop entries in a temporary folder, then points PATH and the XDG
 * data variables at it, so that the answer comes from that tree. Scoped objects hold the variables
 * and put them back when the test ends.
 */
#include "engine/platform/InstalledApps.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "TestSupport.h"

using Ombrix::Engine::InstalledApps;

namespace {

// Sets an environment variable for the test's life, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Creates missing parent folders, and sets the mode outright so the umask has no say in it.
void Touch(const std::filesystem::path& path, bool executable) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(InstalledAppsTest, OnlyPlainPackageIdsAreAccepted) {
    struct Case {
        std::string id;
        bool valid;
    };
    // The NUL case passes its length of 6, or the string would end at nul and be a plain id. The
    // last two cases stand on either side of the length limit.
    const Case cases[] = {
        {"com.orchardtumble.sort", true},
        {"berry-stack_2+", true},
        {"A", true},
        {"", false},
        {"../bin/sh", false},
        {"com/evil", false},
        {"a..b", false},
        {".hidden", false},
        {"-rf", false},
        {"name with space", false},
        {"a;rm -rf ~", false},
        {"$(id)", false},
        {"tab\tid", false},
        {std::string("nul\0id", 6), false},
        {std::string(InstalledApps::kMaxIdLength, 'a'), true},
        {std::string(InstalledApps::kMaxIdLength + 1, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(InstalledApps::IsValidId(c.id), c.valid) << c.id;
}

TEST(InstalledAppsTest, AnExecutableOnPathOrADesktopEntryCountsAsInstalled) {
    const auto root = TestSupport::UniqueTempFolder("orchard-installed");
    std::filesystem::remove_all(root);
    Touch(root / "bin" / "com.studio.runner", true);
    Touch(root / "bin" / "com.studio.notes", false);
    std::filesystem::create_directories(root / "bin" / "com.studio.folder");
    Touch(root / "home" / "applications" / "com.studio.desk.desktop", false);
    Touch(root / "share" / "applications" / "com.studio.system.desktop", false);
    Touch(root / "outside", true);
    // Puts a relative entry and two empty ones around the real folder; the search must get past
    // them.
    ScopedEnv path("PATH", "relative:" + (root / "bin").string() + "::");
    ScopedEnv home("XDG_DATA_HOME", (root / "home").string());
    ScopedEnv dirs("XDG_DATA_DIRS", (root / "share").string());

    struct Case {
        const char* id;
        bool installed;
    };
    // Seen from bin, ../outside names a real executable, so it is refused for its form and not for
    // a missing file.
    const Case cases[] = {
        {"com.studio.runner", true}, {"com.studio.desk", true},    {"com.studio.system", true},
        {"com.studio.notes", false}, {"com.studio.folder", false}, {"com.studio.missing", false},
        {"../outside", false},       {"../../outside", false},
    };
    for (const auto& c : cases) EXPECT_EQ(InstalledApps::IsInstalled(c.id), c.installed) << c.id;
    std::filesystem::remove_all(root);
}

}  // namespace
