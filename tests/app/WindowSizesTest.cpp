#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/render/Image.h"

using Ombrix::Engine::Color32;
using Ombrix::Engine::Image;

namespace {

struct Size {
    const char* name;
    int width, height;
};

// Portrait, landscape, square, tiny, huge and a tall phone: none a whole multiple of the 540 x 960 screen.
const Size kSizes[] = {{"portrait", 400, 700}, {"landscape", 700, 500}, {"square", 800, 800},
                       {"tiny", 360, 640},     {"huge", 1440, 2560},    {"tall", 1125, 2436}};

int Diff(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Seam {
    bool vertical = false;
    int x = 0, y = 0, length = 0;
};

// A seam: a line one pixel wide, running straight for `minLength` pixels or more, whose colour differs by
// more than `threshold` from the flat colour on both sides of it (two pixels each way, all alike): the gap
// or the overlap between two pieces of one box. Edges of shapes, texts and shaded outlines have different
// colours on their two sides.
std::vector<Seam> FindSeams(const Image& image, int minLength, int threshold = 24) {
    std::vector<Seam> seams;
    const int flat = 4;
    auto lonely = [&](Color32 p, Color32 a1, Color32 a2, Color32 b1, Color32 b2) {
        return Diff(p, a1) > threshold && Diff(p, b1) > threshold && Diff(a1, b1) <= flat &&
               Diff(a1, a2) <= flat && Diff(b1, b2) <= flat;
    };
    const int w = image.width(), h = image.height();
    auto at = [&](int x, int y) { return image.GetPixel(x, y); };
    for (int x = 2; x + 2 < w; ++x)
        for (int y = 0, run = 0; y <= h; ++y) {
            bool on = y < h && lonely(at(x, y), at(x - 1, y), at(x - 2, y), at(x + 1, y), at(x + 2, y));
            if (on) {
                ++run;
                continue;
            }
            if (run >= minLength) seams.push_back({true, x, y - run, run});
            run = 0;
        }
    for (int y = 2; y + 2 < h; ++y)
        for (int x = 0, run = 0; x <= w; ++x) {
            bool on = x < w && lonely(at(x, y), at(x, y - 1), at(x, y - 2), at(x, y + 1), at(x, y + 2));
            if (on) {
                ++run;
                continue;
            }
            if (run >= minLength) seams.push_back({false, x - run, y, run});
            run = 0;
        }
    return seams;
}

int RunGame(const std::string& args) {
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first picture of each view in the folder, by view name.
std::map<std::string, std::filesystem::path> PicturesByView(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::map<std::string, std::filesystem::path> views;
    for (auto& file : files) {
        std::string name = file.stem().string();
        std::string view = name.substr(name.find('-') + 1);
        views.emplace(view, file);
    }
    return views;
}

class WindowSizesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-sizes");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Taps the gear of the home screen once it is in, then closes the settings with the same spot's
        // neighbour, the dimmed backdrop.
        std::ofstream(folder / "settings.txt") << "520 down 59 65\n522 up 59 65\n";
    }
    void TearDown() override {
        if (!std::getenv("ORCHARD_KEEP_SIZES")) std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

}  // namespace

// The seam finder sees a box whose middle piece is drawn one pixel short of its corners.
TEST(SeamFinderTest, FindsAOnePixelGapInABoxAndNotItsEdges) {
    Image image(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) image.SetPixel(x, y, {200, 230, 255, 255});
    for (int y = 5; y < 35; ++y)
        for (int x = 10; x < 50; ++x) image.SetPixel(x, y, {250, 140, 60, 255});
    EXPECT_TRUE(FindSeams(image, 12).empty());  // a plain box: edges only
    for (int y = 5; y < 35; ++y) image.SetPixel(20, y, {200, 230, 255, 255});
    auto seams = FindSeams(image, 12);
    ASSERT_EQ(seams.size(), 1u);
    EXPECT_TRUE(seams[0].vertical);
    EXPECT_EQ(seams[0].x, 20);
    EXPECT_EQ(seams[0].length, 30);
}

// Home, game, loss and settings screens at window sizes that scale the logical screen by odd factors: no
// box splits into tiles and no outline breaks.
TEST_F(WindowSizesTest, NoScreenShowsASeamAtAnySize) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const std::string window =
            " --window-size " + std::to_string(size.width) + "x" + std::to_string(size.height);
        auto played = folder / (std::string(size.name) + "-played");
        auto settings = folder / (std::string(size.name) + "-settings");
        ASSERT_EQ(
            RunGame("--headless --autoplay --games 1 --seed 5" + window + " --shots " + played.string()), 0);
        ASSERT_EQ(RunGame("--headless --seed 5 --seconds 11 --input " + (folder / "settings.txt").string() +
                          window + " --shots " + settings.string()),
                  0);
        auto views = PicturesByView(played);
        auto more = PicturesByView(settings);
        views.insert(more.begin(), more.end());
        for (const char* view : {"HomeMenu", "GamePlay", "LosePopup", "SettingPopup"}) {
            SCOPED_TRACE(view);
            ASSERT_TRUE(views.count(view)) << "no picture of " << view;
            auto image = Image::LoadPng(views[view].string());
            ASSERT_TRUE(image.has_value());
            EXPECT_EQ(image->width(), size.width);
            EXPECT_EQ(image->height(), size.height);
            float scale = std::min(size.width / 540.0f, size.height / 960.0f);
            int minLength = std::max(12, int(16 * scale));
            auto seams = FindSeams(*image, minLength);
            for (const Seam& s : seams)
                ADD_FAILURE() << (s.vertical ? "vertical" : "horizontal") << " seam at (" << s.x << ", "
                              << s.y << "), " << s.length << " px long in " << views[view];
        }
    }
}
