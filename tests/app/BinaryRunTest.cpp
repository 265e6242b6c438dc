#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs the built game binary with `args`; returns its exit status.
int RunBinary(const std::string& args) {
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BinaryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("orchard-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

}  // namespace

TEST_F(BinaryRunTest, HeadlessDemoWritesTheSamePictureEveryRun) {
    auto a = folder / "a.png", b = folder / "b.png";
    ASSERT_EQ(RunBinary("--headless --demo physics --seconds 4 --seed 3 --screenshot " + a.string()), 0);
    ASSERT_EQ(RunBinary("--headless --demo physics --seconds 4 --seed 3 --screenshot " + b.string()), 0);
    std::string first = ReadFile(a);
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_EQ(first, ReadFile(b));
    // Another seed drops other balls.
    auto c = folder / "c.png";
    ASSERT_EQ(RunBinary("--headless --demo physics --seconds 4 --seed 4 --screenshot " + c.string()), 0);
    EXPECT_NE(first, ReadFile(c));
}

TEST_F(BinaryRunTest, BadFlagsExitWithStatusTwo) {
    EXPECT_EQ(RunBinary("--no-such-flag"), 2);
    EXPECT_EQ(RunBinary("--seconds abc"), 2);
    EXPECT_EQ(RunBinary("--help"), 0);
    EXPECT_EQ(RunBinary("--headless --content " + (folder / "missing").string() + " --seconds 1"), 1);
}
