#pragma once
// The game's sound effects, each made once at build time (SoundSynth, into the SoundBank the window
// reads) and played by SoundMgr on its game event: a die thrown, a die landing, a clash puff, a
// coin into the counter, a won level, a lost level, a button tapped.

#include <array>
#include <cstddef>
#include <cstdint>

enum class SoundEffect : uint8_t { Throw, Land, Clash, Coin, Win, Loss, Tap };

inline constexpr size_t kSoundEffects = 7;

// "throw", "land", "clash", "coin", "win", "loss", "tap": the names the reports print.
const char* SoundEffectName(SoundEffect effect);

// How many times each effect was played, by effect.
using SoundCounts = std::array<int32_t, kSoundEffects>;
