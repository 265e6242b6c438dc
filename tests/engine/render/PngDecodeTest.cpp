#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/render/Image.h"

using namespace Ombrix::Engine;

namespace {
std::string BigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
}  // namespace

// A PNG is decoded only when every chunk lies inside the file up to IEND and its size is drawable; a
// damaged one is refused at once instead of leaving the decoder to read past the end (which took seconds).
TEST(PngDecodeTest, DecodesWholePicturesAndRefusesDamagedOnesAtOnce) {
    const std::filesystem::path file = TestSupport::UniqueTempFolder("png-decode") += ".png";
    Image picture(3, 2, {10, 20, 30, 255});
    picture.SetPixel(2, 1, {200, 0, 0, 128});
    ASSERT_TRUE(picture.SavePng(file.string()));
    std::ifstream in(file, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);

    auto decoded = Image::DecodePng(whole, "whole.png");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bytes(), picture.bytes());

    const size_t iend = whole.size() - 12;
    std::string huge = whole.substr(0, 16) + BigEndian(100000) + whole.substr(20);
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"no IEND", whole.substr(0, iend)},
        {"cut inside a chunk", whole.substr(0, iend - 5)},
        // A chunk claiming 1.3 GB where the file ends: the shape the fuzzer found.
        {"chunk past the end", whole.substr(0, iend) + BigEndian(0x4e44ae42) +
                                   "ND\xae"
                                   "B`\x82"},
        {"too wide", huge},
        {"not a PNG", "GIF89a" + whole.substr(6)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Image::DecodePng(c.bytes, "damaged.png").has_value());
    }
}
