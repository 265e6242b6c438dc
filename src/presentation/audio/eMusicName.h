#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Ombrix::Audio {

// Music tracks, requested by name from the audio manager.
enum class eMusicName : int32_t {
    None = 0,
    BGM = 1,  // the home and gameplay music
};

std::string_view ToString(eMusicName name);
std::optional<eMusicName> MusicNameFromString(std::string_view text);

}  // namespace Ombrix::Audio
