/*
 * Emits, ages and retires particles in a fixed pool whose first alive_ slots are the living ones.
 * Play() sizes the pool and emits the burst; Simulate() then moves the living, emits what is due
 * and reports the end. Emission and playing are separate states, so particles already out can
 * finish after emission ends.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace eng {

namespace {
// Each system gets its own seed so two puffs made in the same frame do not look alike.
uint32_t g_nextSeed = 0x9e3779b9u;
}  // namespace

void ParticleSystem::Awake() {
    Renderer::Awake();
    rng_ = (g_nextSeed += 0x6d2b79f5u);
    particles_.resize(static_cast<size_t>(std::max(1, def_.maxParticles)));
    if (def_.playOnAwake) Play();
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and independent of the scene's random source.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and below 1.
    return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
    if (emitting_) return;
    // Covers a Play() before Awake(): xorshift never leaves a zero state.
    if (rng_ == 0) rng_ = (g_nextSeed += 0x6d2b79f5u);
    // The definition may have been raised through MutableDef(); the pool only grows here, as
    // living particles may still occupy it.
    if (particles_.size() < static_cast<size_t>(std::max(1, def_.maxParticles)))
        particles_.resize(static_cast<size_t>(std::max(1, def_.maxParticles)));
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    Emit(def_.burstCount);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) alive_ = 0;
    // The notification comes from the next step, which finds nothing alive.
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& t = GetTransform();
    const Vec3 origin = t.Position();
    const float scale = std::fabs(t.LossyScale().x);
    // What does not fit is dropped: with 48 slots and 40 alive, a burst of 10 adds 8.
    for (int i = 0; i < count && alive_ < static_cast<int>(particles_.size()); ++i) {
        // A direction spread over the sphere, lifted a little.
        float u = Random01() * 2 - 1, phi = Random01() * 2 * kPi;
        float r = std::sqrt(std::max(0.0f, 1 - u * u));
        Vec3 dir(r * std::cos(phi), u + def_.upward, r * std::sin(phi));
        float len = glm::length(dir);
        // With upward at 1, u = -1 gives a zero vector, which cannot be normalised, so it goes
        // straight up.
        dir = len > 1e-5f ? dir / len : Vec3(0, 1, 0);
        Particle& p = particles_[static_cast<size_t>(alive_++)];
        p.position = origin + dir * (def_.shapeRadius * scale * Random01());
        p.velocity = dir * (def_.startSpeedMin + (def_.startSpeedMax - def_.startSpeedMin) * Random01()) * scale;
        p.age = 0;
        p.lifetime = def_.startLifetimeMin + (def_.startLifetimeMax - def_.startLifetimeMin) * Random01();
        p.size = (def_.startSizeMin + (def_.startSizeMax - def_.startSizeMin) * Random01()) * scale;
        p.color = def_.startColor;
    }
}

bool ParticleSystem::Simulate(float dt) {
    if (!playing_) return false;
    if (dt < 0) dt = 0;
    // Age and move; dead particles are replaced by the last live one (order does not matter).
    const float dragFactor = std::exp(-def_.drag * dt);
    const Vec3 gravity(0, -9.81f * def_.gravity, 0);
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put, so the particle moved into this slot is still aged in this step.
            p = particles_[static_cast<size_t>(--alive_)];
            continue;
        }
        p.velocity = p.velocity * dragFactor + gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        const float before = time_;
        time_ += dt;
        float emitEnd = time_;
        if (time_ >= def_.duration) {
            // Only time inside the cycle earns particles: from 0.9 with dt 0.3 and duration 1, 0.1
            // s counts.
            emitEnd = def_.duration;
        }
        if (def_.rateOverTime > 0) {
            emitDebt_ += (emitEnd - before) * def_.rateOverTime;
            int n = static_cast<int>(emitDebt_);
            // The fraction carries over: 2.5 owed emits 2 and keeps 0.5, so low rates still emit
            // at short steps.
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ >= def_.duration) {
            // A zero duration ends even a looping system, which also keeps fmod from a zero
            // divisor.
            if (def_.looping && def_.duration > 0) {
                time_ = std::fmod(time_, def_.duration);
                Emit(def_.burstCount);
            } else {
                emitting_ = false;
                time_ = def_.duration;
            }
        }
    }
    if (!emitting_ && alive_ == 0) {
        // Clearing this makes later steps return early, so the stop is reported once per play.
        playing_ = false;
        return true;
    }
    return false;
}

void ParticleSystem::Register(RenderWorld& world) { world.Add(*this); }
void ParticleSystem::Unregister(RenderWorld& world) { world.Remove(*this); }
void ParticleSystem::KeepRoom(RenderWorld& world, int change) { world.KeepRoom(*this, change); }

}  // namespace eng
