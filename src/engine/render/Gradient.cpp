/*
 * Keeps colour keys in time order and blends between the two around a given time. Times outside
 * the keys take the nearest end colour.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace Ombrix::Engine {

Gradient::Gradient(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.color);
}

void Gradient::AddKey(float time, Color color) {
    Key key{Mathf::Clamp01(time), color};
    // upper_bound puts a key after those of equal time, so two keys at 0.5 make a hard step: the
    // first added ends the lower side, the last starts the upper.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, key);
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace Ombrix::Engine
