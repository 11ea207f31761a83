#pragma once
// Where the game's sounds are heard: the mixer the app installs, with every effect read into it
// once from the sound bank the build makes (Install), or nowhere (headless, tests, a machine
// without audio), in which case SoundMgr still counts what it played. Process-wide and main
// thread; the process reset forgets the mixer, which the app owns and keeps for as long as the
// game runs.

#include <cstdint>
#include <functional>

#include "game/sound/SoundEffect.h"

namespace eng {
class Mixer;
}

namespace GameSounds {

// Reads every effect into `mixer` (SoundBank::Load) and plays through it from now on; null plays
// nowhere. Returns the milliseconds that took (the start-up cost), or a negative number if the
// mixer had no room for them all (a dev-log error; the effects it took still play).
double Install(eng::Mixer* mixer);
// Starts `effect`; nothing when no mixer is installed.
void Play(SoundEffect effect);
// Silences what is sounding at once.
void StopAll();
// Hears every effect handed to the installed mixer, with where the mixer's stream stood just
// before it was handed over (the app's sound log): the effect starts there or one block on. Read
// after the hand-over, the audio thread could already have mixed the block it starts in.
void OnPlayed(std::function<void(SoundEffect, uint64_t streamAt)> listener);

}  // namespace GameSounds
