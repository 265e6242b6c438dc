#pragma once

#include <initializer_list>
#include <vector>

namespace Ombrix::Engine {

// Values along 0..1, linear between keys; no keys reads 1.
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 1.0f;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys);
    static Curve Constant(float v) { return Curve{{0.0f, v}}; }
    static Curve Linear(float from, float to) { return Curve{{0.0f, from}, {1.0f, to}}; }

    void AddKey(float time, float value);
    float Evaluate(float t) const;
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Key> keys_;  // sorted by time
};

}  // namespace Ombrix::Engine
