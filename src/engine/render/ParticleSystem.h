#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

namespace Ombrix::Engine {

enum class ParticleShape { Circle, Star, Square, Sprite };

// A value picked evenly between min and max (both included) from the seeded Random.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    float Pick() const;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int minCount = 10;
    int maxCount = 10;
};

// A burst or stream of short-lived shapes, simulated in the space it draws in (world units, or logical
// pixels for a screen system) on scaled time, with the seeded Random. Particles are kept in a fixed pool of
// `maxParticles`. Angles turn from +x towards +y of the space (90 is up in the world).
class ParticleSystem : public Renderer2D {
public:
    // Starts a cycle (again, if the last one finished); with children, their systems too.
    void Play(bool withChildren = true);
    // Stops emitting; particles in flight live out their lifetime.
    void Stop(bool withChildren = true);
    // Removes every particle in flight.
    void Clear(bool withChildren = true);
    // From Play until Stop, or until a non-looping cycle ends and its last particle dies.
    bool isPlaying() const { return playing_; }
    // Emits now, playing or not.
    void Emit(int count);

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        float rotation = 0.0f;
        float spin = 0.0f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return int(particles_.size()); }

    // Cycle.
    float duration = 1.0f;
    bool loop = false;
    // Plays each time the object is enabled.
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    // Each particle at birth.
    FloatRange startLifetime{0.5f, 1.0f};
    FloatRange startSpeed{2.0f, 4.0f};
    FloatRange startSize{0.1f, 0.25f};  // diameter
    FloatRange startRotation{0.0f, 0.0f};
    FloatRange angularVelocity{0.0f, 0.0f};  // degrees per second
    Color startColor = Color::White();
    // When set, each particle's colour is picked between startColor and this.
    std::optional<Color> startColorTo;

    // Motion, in units per second squared; drag slows by this fraction per second.
    Vector2 gravity;
    float drag = 0.0f;
    int maxParticles = 200;

    // Emission.
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    // Particles start within this radius of the object, flying along `direction` +- spread / 2.
    float emitRadius = 0.0f;
    float direction = 90.0f;
    float spread = 360.0f;

    // Over each particle's life (0 at birth, 1 at death), multiplying the start values.
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;

    ParticleShape particleShape = ParticleShape::Circle;
    std::string spriteImage;  // for ParticleShape::Sprite
    BlendMode blend = BlendMode::Alpha;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawContext& context) override;

protected:
    bool playing_ = false;

private:
    void Restart();
    void Simulate(float dt);
    void EmitBursts(float from, float to);

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    bool emitting_ = false;
    Texture sprite_;
};

}  // namespace Ombrix::Engine
