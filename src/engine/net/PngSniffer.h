#pragma once

#include <string>

namespace Ombrix::Engine {

// Tells from the first bytes of a download whether it can be a PNG picture of an accepted size, before the
// rest arrives and before any decoding.
class PngSniffer {
public:
    enum class Verdict { NeedMore, Png, Refused };

    // Png once the signature and the header's size are read and fit within `maxSide`; Refused (with `why`)
    // as soon as the bytes cannot start such a picture.
    static Verdict Check(const std::string& bytes, int maxSide, std::string& why);
};

}  // namespace Ombrix::Engine
