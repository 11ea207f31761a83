#pragma once
// A small CPU particle system for puffs and sparkles, drawn as camera-facing soft discs.
//
// Playing: Play() starts a cycle of Duration() seconds of emission (a burst at its start, then a
// rate over time); a looping system starts a new cycle at each end. Stop() ends emission at once;
// the particles already out live on (StopEmittingAndClear removes them too).
//
// Stopped notification: the system is stopped when it emits no more and its last particle has died
// -- for a non-looping system at most Duration() + the longest start lifetime after Play(). Then,
// once per play, OnParticleSystemStopped() runs on every component of its object (in the frame's
// render step, after LateUpdate). The null backend simulates exactly the same lifetimes, so
// headless runs and tests get the notification at the same frame as a drawing run.
//
// Time is the scene's scaled time. Particles are emitted in world space at the object's position
// and scaled by its x scale; they never allocate once MaxParticles slots exist. A system whose object
// is switched off pauses and is not notified until it runs again. Its random numbers are its own and
// never draw from the scene's random source.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace eng {

struct ParticleSystemDef {
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    float startLifetimeMin = 0.4f;
    float startLifetimeMax = 0.7f;
    float startSpeedMin = 0.5f;
    float startSpeedMax = 1.5f;
    float startSizeMin = 0.3f;
    float startSizeMax = 0.5f;
    Color startColor = Color::White();
    int burstCount = 10;          // emitted at the start of each cycle
    float rateOverTime = 0;       // particles per second during the cycle
    float shapeRadius = 0.2f;     // emitted from a sphere of this radius, moving outwards
    float upward = 0.3f;          // added to each start direction's y before normalising
    float gravity = 0;            // multiple of 9.81 pulling down
    float drag = 2.0f;            // fraction of speed lost per second (exponential)
    float endSize = 1.5f;         // size at death as a multiple of the start size
    float endAlpha = 0;           // alpha at death as a multiple of the start alpha
    int maxParticles = 48;
};

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSystemDef& def) : def_(def) {}

    const ParticleSystemDef& Def() const { return def_; }
    ParticleSystemDef& MutableDef() { return def_; }
    bool Looping() const { return def_.looping; }
    void SetLooping(bool looping) { def_.looping = looping; }
    float Duration() const { return def_.duration; }

    // Starts a new cycle unless one is emitting already.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear() { alive_ = 0; }
    // From Play() until stopped (emitting or particles still alive).
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsStopped() const { return !playing_; }
    int ParticleCount() const { return alive_; }
    // Seconds into the current cycle.
    float Time() const { return time_; }
    std::span<const Particle> Particles() const { return {particles_.data(), static_cast<size_t>(alive_)}; }

    // Advances by `dt` scaled seconds; true when this step stopped the system (RenderWorld then
    // sends the notification).
    bool Simulate(float dt);

    void Awake() override;

protected:
    void Register(RenderWorld& world) override;
    void Unregister(RenderWorld& world) override;
    void KeepRoom(RenderWorld& world, int change) override;

private:
    void Emit(int count);
    float Random01();

    ParticleSystemDef def_;
    std::vector<Particle> particles_;
    int alive_ = 0;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    uint32_t rng_ = 0;
};

}  // namespace eng
