#pragma once

#include <cstdint>
#include <initializer_list>

namespace Ombrix::Engine {

// Bit masks over the 32 scene-object layers, for queries and the collision matrix.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAll = 0xFFFFFFFFu;
    static constexpr uint32_t kNone = 0u;

    static constexpr bool IsValid(int layer) { return layer >= 0 && layer < kLayerCount; }
    // The mask of one layer; an invalid layer gives an empty mask.
    static constexpr uint32_t Of(int layer) { return IsValid(layer) ? (1u << layer) : 0u; }
    static constexpr uint32_t Of(std::initializer_list<int> layers) {
        uint32_t mask = 0;
        for (int layer : layers) mask |= Of(layer);
        return mask;
    }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace Ombrix::Engine
