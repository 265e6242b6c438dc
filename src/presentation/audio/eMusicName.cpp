/*
 * Converts music names to text and back; an unknown value gives an empty view, and unknown text,
 * including other letter case such as "bgm", gives nullopt.
 */
#include "presentation/audio/eMusicName.h"

namespace Ombrix::Audio {

std::string_view ToString(eMusicName name) {
    switch (name) {
        case eMusicName::None:
            return "None";
        case eMusicName::BGM:
            return "BGM";
    }
    return {};
}

std::optional<eMusicName> MusicNameFromString(std::string_view text) {
    if (text == "None") return eMusicName::None;
    if (text == "BGM") return eMusicName::BGM;
    return std::nullopt;
}

}  // namespace Ombrix::Audio
