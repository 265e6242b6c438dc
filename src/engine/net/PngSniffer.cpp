/*
 * Judges a body by its first 24 bytes, running the checks that need the fewest bytes first: the
 * signature prefix, then the chunk name, then the two sides. Check keeps no state between calls,
 * so it must be given the body from byte 0 each time, not just the latest piece.
 */
#include "engine/net/PngSniffer.h"

#include <algorithm>
#include <cstdint>

namespace Ombrix::Engine {

namespace {
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
// The literal also holds a terminating zero, so sizeof would give 9 rather than 8.
constexpr size_t kSignatureLength = 8;
// Signature, chunk length, "IHDR", width, height.
constexpr size_t kHeaderLength = 24;

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    // The uint8_t cast comes first because a negative char would set the upper bits. Bytes 00 00
    // 02 80 give 640.
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}
}  // namespace

PngSniffer::Verdict PngSniffer::Check(const std::string& bytes, int maxSide, std::string& why) {
    // With 3 bytes, only the first 3 of the signature are compared.
    const size_t signature = std::min(bytes.size(), kSignatureLength);
    if (bytes.compare(0, signature, kSignature, signature) != 0) {
        why = bytes.empty() || bytes[0] != '<' ? "the body is not a PNG picture"
                                               : "the body is not a PNG picture (it looks like a web page)";
        return Verdict::Refused;
    }
    // The name sits at 12, after 8 signature and 4 length bytes.
    if (bytes.size() >= 16 && bytes.compare(12, 4, "IHDR") != 0) {
        why = "the body is not a PNG picture (no header chunk)";
        return Verdict::Refused;
    }
    if (bytes.size() < kHeaderLength) return Verdict::NeedMore;
    const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > uint32_t(maxSide) || height > uint32_t(maxSide)) {
        why = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, over the limit of " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return Verdict::Refused;
    }
    return Verdict::Png;
}

}  // namespace Ombrix::Engine
