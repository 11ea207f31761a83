#pragma once
// Particle looks: the cloud puff a unit leaves behind (a burst of soft round balls in its team
// colour that swell and fade) and the sparkle of a coin.

#include <string_view>

#include "engine/render/ParticleSystem.h"

namespace EffectArt {

// A one-shot puff, about one unit across at scale 1; the colour is the team colour lightened.
eng::ParticleSystemDef CloudPuff(std::string_view colorText);
// Small golden sparks (coin pick-up).
eng::ParticleSystemDef Sparkle();

}  // namespace EffectArt
