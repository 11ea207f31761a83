#pragma once
// The game's sound effects as one file, made at build time by dicelane-make-sound-bank from
// SoundSynth and read when the window installs its sounds, so that no launch makes them again. A
// short text header, one line per effect in SoundEffect's order (its name and how many samples),
// then every effect's samples as 32-bit floats (the machine's byte order; every phone and desktop
// the game runs on is little-endian) in the header's order:
//
//     dicelane-sounds 1
//     rate 44100 clips 7 checksum 9c0f3a51d2e4b7a8
//     throw 13230
//     ...
//
// The checksum (eng::BuiltFile::Checksum over the samples) catches a file damaged after it was written.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/sound/SoundEffect.h"

using SoundClips = std::array<std::vector<float>, kSoundEffects>;

namespace SoundBank {

// Where the build writes it, among the data files.
inline constexpr const char* File = "Sounds/Effects.clips";

// Every effect made by SoundSynth at the mixer's rate: what the file holds, and the fallback.
SoundClips Make();
std::string Write(const SoundClips& clips);
// The clips in `bytes`, or nothing with the first problem in `error` (which field, which effect).
std::optional<SoundClips> Read(std::string_view bytes, std::string& error);
// Every effect from the file at `path`; a missing or damaged file is a dev-log error naming it and
// what is wrong, and the effects are made instead (slower, the same sounds).
SoundClips Load(std::string_view path);

}  // namespace SoundBank
