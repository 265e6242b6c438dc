#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine::UI {
class Image;
class RectTransform;
}  // namespace Ombrix::Engine::UI

// A burst of paper pieces (or stars) thrown from its rect's centre that flutter down and fade, on real time,
// so it plays over a paused game. The throws come from its own seed: every burst of one copy looks alike and
// the game's random draws are left alone.
class LoseConfetti : public Ombrix::Engine::Component {
public:
    struct Piece {
        Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> image;
        Ombrix::Engine::Vector2 velocity;
        float spin = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
        // Top falling speed and the sway's phase: papers drift down at their own pace.
        float terminal = 500.0f;
        float phase = 0.0f;
    };

    // Canvas units: throw speed range and the fall's pull.
    float minSpeed = 700.0f;
    float maxSpeed = 1400.0f;
    // Degrees from +x; the throw spreads `spread` around it.
    float direction = 90.0f;
    float spread = 120.0f;
    float gravity = 2200.0f;
    float lifetime = 1.6f;
    uint32_t seed = 1;

    // `count` pieces under `parent` at `position` (anchored at the parent's centre), hidden until Play.
    static LoseConfetti* Create(Ombrix::Engine::UI::RectTransform* parent, Ombrix::Engine::Vector2 position,
                                int count, bool stars, float pieceSize);

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    void Update() override;
    void OnDisable() override;

    std::vector<Piece> pieces;

private:
    float Next();
    uint32_t state_ = 1;
    bool playing_ = false;
};
