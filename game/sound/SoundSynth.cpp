#include "game/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace SoundSynth {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kEdgeSeconds = 0.004f;  // the ramp in and out at both ends

// White noise in [-1, 1] from a fixed seed. Each effect has a seed of its own: sounds made of the
// same noise would partly sound as one where they start together (a throw in the middle of the
// crowd's clashes).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t state_;
};

// A two-pole state-variable filter: low-pass and band-pass outputs for a cutoff in Hz.
class Filter {
public:
    void Step(float in, float cutoff, float rate, float damping) {
        // 2 sin(pi fc / rate), near enough for cutoffs well under the rate, without a sine a sample.
        const float f = 2.0f * 3.14159265f * std::min(cutoff, rate / 6) / rate;
        low_ += f * band_;
        const float high = in - low_ - damping * band_;
        band_ += f * high;
    }
    float Low() const { return low_; }
    float Band() const { return band_; }

private:
    float low_ = 0;
    float band_ = 0;
};

// A note that starts at `start` seconds: an attack of `attack` s, then an exponential decay.
float Note(float t, float start, float freq, float attack, float decay) {
    const float u = t - start;
    // Past seven decay times a note is below a thousandth of its peak: left out, which saves most
    // of the start-up cost of the long sounds.
    if (u < 0 || u > 7 * decay) return 0;
    const float env = std::min(u / attack, 1.0f) * std::exp(-u / decay);
    // A little of the third harmonic for a rounder, bell-like tone (sin 3x from sin x).
    const float s = std::sin(kTau * freq * u);
    return env * (s + 0.18f * s * (3 - 4 * s * s));
}

float Attack(float t, float seconds) {
    return std::min(t / seconds, 1.0f);
}

float Sample(SoundEffect effect, float t, float rate, Noise& noise, Filter& filter) {
    switch (effect) {
        case SoundEffect::Throw: {
            // Air rushing past: band-passed noise sweeping up as the die leaves the hand.
            filter.Step(noise.Next(), 500 + 5000 * t, rate, 0.7f);
            return filter.Band() * Attack(t, 0.05f) * std::exp(-t / 0.07f);
        }
        case SoundEffect::Land: {
            // A wooden knock: a low tone falling in pitch, with a short burst of muffled noise.
            const float freq = 70 + 80 * std::exp(-t / 0.03f);
            filter.Step(noise.Next(), 900, rate, 1.2f);
            const float body = std::sin(kTau * freq * t) * std::exp(-t / 0.05f);
            return (body + 1.5f * filter.Low() * std::exp(-t / 0.012f)) * Attack(t, 0.002f);
        }
        case SoundEffect::Clash: {
            // A soft puff of dust: low-passed noise, quick in, quick out.
            filter.Step(noise.Next(), 1400 - 3000 * t, rate, 1.0f);
            return filter.Low() * Attack(t, 0.006f) * std::exp(-t / 0.035f);
        }
        case SoundEffect::Coin:
            // Two bright notes a fourth apart, the second on top of the first's ring.
            return Note(t, 0, 1568, 0.002f, 0.05f) + Note(t, 0.06f, 2093, 0.002f, 0.09f);
        case SoundEffect::Win: {
            // C, E, G and the C above, the last one held.
            const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
            float s = 0;
            for (int i = 0; i < 4; ++i) s += Note(t, 0.11f * i, notes[i], 0.006f, i == 3 ? 0.3f : 0.14f);
            return s;
        }
        case SoundEffect::Loss: {
            // G, E flat and C, each a little lower and longer, sagging in pitch at the end.
            const float notes[] = {392.0f, 311.13f, 261.63f};
            const float sag = 1.0f - 0.04f * std::max(0.0f, t - 0.36f);
            float s = 0;
            for (int i = 0; i < 3; ++i)
                s += Note(t, 0.18f * i, notes[i] * sag, 0.01f, i == 2 ? 0.28f : 0.15f);
            return s;
        }
        case SoundEffect::Tap:
            return Note(t, 0, 1320, 0.0015f, 0.018f);
    }
    return 0;
}

// How long each effect lasts and how loud it peaks, in the order of SoundEffect: the frequent
// ones (clashes, coins, taps) under the rare ones (a level's end).
struct Length {
    float seconds;
    float peak;
};
constexpr Length kLengths[kSoundEffects] = {
    {0.26f, 0.4f},   // throw
    {0.18f, 0.45f},  // land
    {0.14f, 0.2f},   // clash
    {0.38f, 0.14f},  // coin
    {1.3f, 0.5f},    // win
    {1.3f, 0.45f},   // loss
    {0.08f, 0.25f},  // tap
};

float Seconds(SoundEffect effect) {
    return kLengths[static_cast<size_t>(effect)].seconds;
}

}  // namespace

float Peak(SoundEffect effect) {
    return kLengths[static_cast<size_t>(effect)].peak;
}

std::vector<float> Make(SoundEffect effect, int sampleRate) {
    const float rate = static_cast<float>(std::max(sampleRate, 8000));
    const size_t n = static_cast<size_t>(Seconds(effect) * rate);
    std::vector<float> out(n);
    Noise noise(0x2545f491u + 0x9e3779b9u * static_cast<uint32_t>(effect));
    Filter filter;
    for (size_t i = 0; i < n; ++i) out[i] = Sample(effect, static_cast<float>(i) / rate, rate, noise, filter);
    // Both ends ramped to silence, then the whole scaled to the effect's peak.
    const size_t edge = std::min(n / 2, static_cast<size_t>(kEdgeSeconds * rate));
    for (size_t i = 0; i < edge; ++i) {
        const float ramp = static_cast<float>(i) / static_cast<float>(edge);
        out[i] *= ramp;
        out[n - 1 - i] *= ramp;
    }
    float top = 0;
    for (float s : out) top = std::max(top, std::abs(s));
    const float scale = top > 0 ? Peak(effect) / top : 0;
    for (float& s : out) s *= scale;
    return out;
}

}  // namespace SoundSynth
