/*
 * Keeps keys sorted by time as they are added, so that Evaluate can walk neighbouring pairs and
 * interpolate.
 */
#include "engine/render/Curve.h"

#include <algorithm>

namespace Ombrix::Engine {

Curve::Curve(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.value);
}

void Curve::AddKey(float time, float value) {
    Key key{std::clamp(time, 0.0f, 1.0f), value};
    // A key goes after those of equal time, so two at 0.5 with values 0 and 1 make a step: 0.5
    // itself reads 0, anything just above it starts from 1.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, key);
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 1.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys_.back().value;
}

}  // namespace Ombrix::Engine
