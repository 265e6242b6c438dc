#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// Colours along 0..1, blended linearly between keys; no keys reads white.
class Gradient {
public:
    struct Key {
        float time = 0.0f;
        Color color;
    };

    Gradient() = default;
    Gradient(std::initializer_list<Key> keys);
    static Gradient Constant(Color c) { return Gradient{{0.0f, c}}; }
    static Gradient Between(Color from, Color to) { return Gradient{{0.0f, from}, {1.0f, to}}; }

    void AddKey(float time, Color color);
    Color Evaluate(float t) const;
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Key> keys_;  // sorted by time
};

}  // namespace Ombrix::Engine
