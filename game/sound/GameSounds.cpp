/*
 * Keeps one process-wide record of the mixer, the clip number it gave each effect, and an optional
 * listener. Install fills the record from the sound bank, and Play looks an effect up in it by its
 * enum value, so the bank's order and the enum's have to agree.
 */
#include "game/sound/GameSounds.h"

#include <array>
#include <chrono>
#include <string>
#include <utility>

#include "engine/audio/Mixer.h"
#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "game/sound/SoundBank.h"

namespace GameSounds {

namespace {

constexpr const char* kTag = "sound";

struct Output {
    eng::Mixer* mixer = nullptr;
    std::array<int, kSoundEffects> clips{};
    std::function<void(SoundEffect, uint64_t)> played;
};

Output& Slot() {
    static Output slot;
    // A static initialiser runs once, so the reset is registered on the first call only. The reset
    // leaves the clip numbers at zero rather than kNoClip, but Play returns on the null mixer
    // before it reads them.
    static const bool registered = [] {
        eng::ProcessReset::Register(&slot, [] { slot = Output{}; });
        return true;
    }();
    (void)registered;
    return slot;
}

}  // namespace

double Install(eng::Mixer* mixer) {
    Output& out = Slot();
    out.mixer = mixer;
    // Clears the numbers a previous mixer gave, which would mean nothing to this one.
    out.clips.fill(eng::Mixer::kNoClip);
    if (!mixer) return 0;
    // Made at build time into the sound bank (some 58 M instructions to make them here), read now.
    const auto began = std::chrono::steady_clock::now();
    SoundClips bank = SoundBank::Load(SoundBank::File);
    bool all = true;
    for (size_t i = 0; i < kSoundEffects; ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        out.clips[i] = mixer->AddClip(std::move(bank[i]));
        if (out.clips[i] == eng::Mixer::kNoClip) {
            all = false;
            eng::DevLog::Error(kTag, std::string("the mixer took no clip for \"") + SoundEffectName(effect) +
                                         "\"; it stays silent");
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    // One refused clip is enough for -1, though the loop still offers the mixer all the others.
    return all ? ms : -1;
}

void Play(SoundEffect effect) {
    Output& out = Slot();
    if (!out.mixer) return;
    const uint64_t streamAt = out.mixer->FramesMixed();
    out.mixer->Play(out.clips[static_cast<size_t>(effect)]);
    if (out.played) out.played(effect, streamAt);
}

void OnPlayed(std::function<void(SoundEffect, uint64_t)> listener) {
    Slot().played = std::move(listener);
}

void StopAll() {
    if (eng::Mixer* mixer = Slot().mixer) mixer->StopAll();
}

}  // namespace GameSounds
