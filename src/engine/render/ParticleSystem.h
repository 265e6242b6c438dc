#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine {

// A burst or stream of short-lived sprites drawn in world space.
class ParticleSystem : public Component {
public:
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }

    Color startColor = Color::White();

protected:
    bool playing_ = false;
};

}  // namespace Ombrix::Engine
