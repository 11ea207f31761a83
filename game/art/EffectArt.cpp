/*
 * Fills in particle settings and returns them by value, without starting any effect. A field that
 * a function does not set keeps the default of ParticleSystemDef.
 */
#include "game/art/EffectArt.h"

#include "game/art/Palette.h"

namespace EffectArt {

eng::ParticleSystemDef CloudPuff(std::string_view colorText) {
    eng::ParticleSystemDef d;
    d.duration = 0.5f;
    d.looping = false;
    d.startLifetimeMin = 0.35f;
    d.startLifetimeMax = 0.6f;
    d.startSpeedMin = 0.8f;
    d.startSpeedMax = 2.0f;
    d.startSizeMin = 0.22f;
    d.startSizeMax = 0.4f;
    // An unknown colour text gives a pure white puff, as TeamColor falls back to white.
    d.startColor = eng::Color::Lerp(Palette::TeamColor(colorText), eng::Color::White(), 0.35f);
    d.burstCount = 12;
    // With no steady rate, the burst of 12 is the whole puff, and it fits under maxParticles.
    d.rateOverTime = 0;
    d.shapeRadius = 0.25f;
    d.upward = 0.6f;
    d.gravity = -0.05f;
    d.drag = 4.0f;
    d.endSize = 1.7f;
    d.endAlpha = 0;
    d.maxParticles = 16;
    return d;
}

eng::ParticleSystemDef Sparkle() {
    eng::ParticleSystemDef d;
    d.duration = 0.3f;
    d.startLifetimeMin = 0.25f;
    d.startLifetimeMax = 0.45f;
    d.startSpeedMin = 1.5f;
    d.startSpeedMax = 3.0f;
    d.startSizeMin = 0.06f;
    d.startSizeMax = 0.12f;
    d.startColor = Palette::Gold;
    d.burstCount = 14;
    d.shapeRadius = 0.1f;
    d.upward = 0.8f;
    d.gravity = 0.6f;
    d.drag = 1.5f;
    d.endSize = 0.5f;
    d.endAlpha = 0.2f;
    // Leaves room for the full burst of 14.
    d.maxParticles = 16;
    return d;
}

}  // namespace EffectArt
