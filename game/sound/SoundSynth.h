#pragma once
// Makes the game's sound effects from a few oscillators, noise and filters, so that the game ships
// no recorded sounds (the build makes them into the SoundBank): a whoosh for a throw, a low thud
// for a die landing, a soft noise puff for a clash, a bright two-note ping for a coin, a rising
// arpeggio for a win, a falling one for a loss and a short blip for a tap. Each is mono at the rate
// asked for, starts and ends at silence (a few milliseconds of ramp at both ends, so nothing
// clicks) and peaks at its own level, the levels set so that the frequent sounds (clashes, coins)
// sit under the rare ones (a win, a loss). The noise comes from a fixed seed: the same sound every
// run.

#include <vector>

#include "game/sound/SoundEffect.h"

namespace SoundSynth {

// The effect's peak, in full scale (at most 1).
float Peak(SoundEffect effect);
std::vector<float> Make(SoundEffect effect, int sampleRate);

}  // namespace SoundSynth
