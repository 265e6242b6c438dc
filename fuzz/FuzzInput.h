#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

// What every fuzzer shares: the engine log kept quiet (a reader under attack logs on every input) and the
// input as text.
namespace FuzzInput {

inline void QuietLog() {
    Ombrix::Engine::Log::SetEnabled(false);
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace FuzzInput
