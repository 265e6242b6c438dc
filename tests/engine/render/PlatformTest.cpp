#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Content.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

using namespace Ombrix::Engine;

namespace {
// Takes display-related variables out of the environment for one test, and puts them back.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            ::unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (auto& [name, value] : saved_)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PlatformTest : public TestSupport::EngineTest {
protected:
    EngineOptions Options(bool headless) {
        EngineOptions options;
        options.headless = headless;
        options.render = true;
        options.contentDir = ORCHARD_CONTENT_DIR;
        return options;
    }
};
}  // namespace

TEST_F(PlatformTest, HeadlessDrawsWithoutAnyDisplay) {
    NoDisplay noDisplay;
    ASSERT_TRUE(Engine::Init(Options(true)));
    EXPECT_TRUE(Platform::IsInitialized());
    EXPECT_TRUE(RenderSystem::Get().IsReady());
    Engine::RunFrames(2);
    Image frame = RenderSystem::Get().ReadScreenPixels();
    EXPECT_EQ(frame.width(), 540);
    EXPECT_EQ(frame.height(), 960);
    Engine::Shutdown();
    EXPECT_FALSE(RenderSystem::Get().IsReady());
}

TEST_F(PlatformTest, WindowWithoutADisplayFailsAndSaysWhatToDo) {
    NoDisplay noDisplay;
    EXPECT_FALSE(Engine::Init(Options(false)));
    EXPECT_TRUE(Logged("No display"));
    EXPECT_TRUE(Logged("--headless"));
    EXPECT_FALSE(RenderSystem::Get().IsReady());
    // A headless start still works afterwards.
    EXPECT_TRUE(Engine::Init(Options(true)));
    EXPECT_TRUE(RenderSystem::Get().IsReady());
}

// The content-ready hook runs once per start, with the content folder already set and before the platform
// starts (so that it can read content while the window opens); a failed window start has called it too.
// The engine does not keep it.
TEST_F(PlatformTest, ContentReadyRunsOnceBeforeThePlatformStarts) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window without a display");
        NoDisplay noDisplay;
        EngineOptions options = Options(headless);
        options.contentDir = ::testing::TempDir();
        int calls = 0;
        std::string root;
        bool platformUp = true;
        options.contentReady = [&] {
            ++calls;
            root = Content::Root();
            platformUp = Platform::IsInitialized();
        };
        EXPECT_EQ(Engine::Init(options), headless);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(root, Content::Root());
        EXPECT_NE(root, std::string(ORCHARD_CONTENT_DIR));  // the folder of the start before
        EXPECT_FALSE(platformUp);
        EXPECT_FALSE(Engine::Options().contentReady);
        Engine::Shutdown();
    }
}
