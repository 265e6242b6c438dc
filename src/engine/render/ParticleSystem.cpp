/*
 * Runs particles from birth to death and draws them. Update moves the live ones first and then
 * emits, so newborns are drawn at their starting point with age 0. Bursts and the steady rate both
 * go through Emit, which stops at maxParticles. Simulation does not depend on playing_, so
 * particles in flight go on after Stop, while OnDisable removes them at once.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Ombrix::Engine {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

template <class F>
void ForSystems(ParticleSystem* self, bool withChildren, F f) {
    f(self);
    if (!withChildren || !self->sceneObject()) return;
    // self has already been handled, so it is skipped if the search returns it.
    for (auto* p : self->sceneObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (p != self) f(p);
}
}  // namespace

float FloatRange::Pick() const {
    // Equal bounds draw no random number, so a constant range does not advance the seeded
    // sequence; swapped bounds are put in order.
    return min == max ? min : Random::Range(std::min(min, max), std::max(min, max));
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) {
        // A system still emitting is left in mid-cycle. One whose cycle has ended restarts even
        // while its last particles fly, and those are kept.
        if (!p->playing_ || !p->emitting_) p->Restart();
        p->playing_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) {
        p->emitting_ = false;
        p->playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

void ParticleSystem::Restart() {
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    emitting_ = true;
    particles_.reserve(size_t(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    Vector2 origin = transform() ? transform()->position().XY() : Vector2{};
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float angle = direction + (Random::Value() - 0.5f) * spread;
        Vector2 heading = Vector2{1.0f, 0.0f}.Rotated(angle);
        // The square root spreads particles evenly by area: a random value of 0.25 lands at half
        // the radius, which encloses a quarter of the disc.
        p.position = origin + heading * (emitRadius > 0.0f ? emitRadius * std::sqrt(Random::Value()) : 0.0f);
        p.velocity = heading * startSpeed.Pick();
        // The floor keeps age / lifetime in Draw from dividing by zero.
        p.lifetime = std::max(startLifetime.Pick(), 1e-3f);
        p.size = startSize.Pick();
        p.rotation = startRotation.Pick();
        p.spin = angularVelocity.Pick();
        p.color = startColorTo ? Color::Lerp(startColor, *startColorTo, Random::Value()) : startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to)
            Emit(b.maxCount > b.minCount ? Random::Range(b.minCount, b.maxCount + 1) : b.minCount);
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        // The clamp stops a long frame from reversing the motion: drag 4 over 0.5 seconds gives
        // -1, taken as 0.
        if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    Simulate(dt);
    if (emitting_ && dt > 0.0f) {
        float cycle = std::max(duration, 1e-3f);
        float from = time_, to = time_ + dt;
        float emitTo = loop ? to : std::min(to, cycle);
        EmitBursts(from, std::min(emitTo, cycle));
        // A looping step can cross the cycle's end. With duration 1, time 0.9 and dt 0.2, bursts
        // are taken from 0.9 to 1.0 and then from 0 to 0.1, and time_ becomes 0.1.
        if (loop && to >= cycle) EmitBursts(0.0f, to - cycle);
        // The fraction is carried over: 30 per second at 60 frames adds 0.5 a frame, so one
        // particle is due every second frame.
        rateCarry_ += rateOverTime * std::max(emitTo - from, 0.0f);
        int due = int(rateCarry_);
        rateCarry_ -= float(due);
        Emit(due);
        time_ = loop ? std::fmod(to, cycle) : to;
        if (!loop && to >= cycle) emitting_ = false;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawContext& dc) {
    if (particles_.empty()) return;
    dc.ResetModel();
    dc.SetBlendMode(blend);
    // The sprite is loaded again when spriteImage no longer matches the path of the one held.
    if (particleShape == ParticleShape::Sprite && !spriteImage.empty() && sprite_.path() != spriteImage)
        sprite_ = Texture::Load(spriteImage);
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        Color c = Multiply(Multiply(p.color, colorOverLifetime.Evaluate(t)), color);
        float size = p.size * sizeOverLifetime.Evaluate(t);
        if (size <= 0.0f || c.a <= 0.0f) continue;
        switch (particleShape) {
            case ParticleShape::Circle:
                dc.FillCircle(p.position, size * 0.5f, c);
                break;
            case ParticleShape::Star:
                dc.FillStar(p.position, size * 0.5f, c, p.rotation);
                break;
            case ParticleShape::Square:
                dc.FillRoundedRect(p.position, {size, size}, size * 0.18f, c, p.rotation);
                break;
            case ParticleShape::Sprite: {
                ImageStyle style;
                style.tint = c;
                style.rotation = p.rotation;
                dc.DrawImage(sprite_, p.position, {size, size}, style);
                break;
            }
        }
    }
}

}  // namespace Ombrix::Engine
