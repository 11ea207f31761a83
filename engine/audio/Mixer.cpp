#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

Mixer::Mixer() = default;

int Mixer::AddClip(std::vector<float> samples) {
    const int n = clipCount_.load(std::memory_order_relaxed);
    if (n >= kMaxClips || samples.empty()) return kNoClip;
    clips_[static_cast<size_t>(n)] = std::move(samples);
    // Published after it is written: the mixing side reads only clips below the count.
    clipCount_.store(n + 1, std::memory_order_release);
    return n;
}

bool Mixer::Play(int clip, float gain) {
    if (clip < 0 || clip >= Clips()) return false;
    const uint32_t head = ringHead_.load(std::memory_order_relaxed);
    if (head - ringTail_.load(std::memory_order_acquire) >= kRing) return false;
    ring_[head % kRing] = Request{.clip = clip, .gain = gain};
    ringHead_.store(head + 1, std::memory_order_release);
    return true;
}

void Mixer::StopAll() {
    stopsAsked_.fetch_add(1, std::memory_order_acq_rel);
}

void Mixer::TakeRequests() {
    const uint32_t stops = stopsAsked_.load(std::memory_order_acquire);
    uint32_t tail = ringTail_.load(std::memory_order_relaxed);
    const uint32_t head = ringHead_.load(std::memory_order_acquire);
    if (stops != stopsDone_) {
        // What was asked before the stop is dropped with the voices already sounding.
        stopsDone_ = stops;
        for (Voice& v : voices_)
            if (v.clip != kNoClip && v.fade == 0) v.fade = kFadeFrames;
        tail = head;
    }
    uint32_t started = 0;
    for (; tail != head; ++tail) Start(ring_[tail % kRing], started);
    ringTail_.store(tail, std::memory_order_release);
}

void Mixer::Start(const Request& r, uint32_t& startedInBlock) {
    const uint32_t bit = 1u << static_cast<uint32_t>(r.clip);
    if (startedInBlock & bit) return;
    startedInBlock |= bit;
    int sounding = 0;
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (v.clip == kNoClip || v.fade > 0) continue;
        ++sounding;
        if (!oldest || v.position > oldest->position) oldest = &v;
    }
    if (sounding >= kVoices && oldest) oldest->fade = kFadeFrames;
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (v.clip == kNoClip) {
            slot = &v;
            break;
        }
    if (!slot) {
        // Every slot sounds or fades: the voice nearest the end of its fade is the one least missed.
        for (Voice& v : voices_)
            if (v.fade > 0 && (!slot || v.fade < slot->fade)) slot = &v;
    }
    if (!slot) return;
    *slot = Voice{.clip = r.clip, .position = 0, .gain = r.gain, .fade = 0};
}

void Mixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    // Counted once the block is written: a sound asked for when FramesMixed() read P starts at P
    // or, if this block had already taken its requests, at the start of the next block.
    struct Count {
        std::atomic<uint64_t>& mixed;
        uint64_t frames;
        ~Count() { mixed.fetch_add(frames, std::memory_order_acq_rel); }
    } count{framesMixed_, static_cast<uint64_t>(frames)};
    if (paused_.load(std::memory_order_acquire)) {
        std::fill(out, out + frames, int16_t{0});
        return;
    }
    TakeRequests();
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, static_cast<int>(sum_.size()));
        std::fill(sum_.begin(), sum_.begin() + n, 0.0f);
        for (Voice& v : voices_) {
            if (v.clip == kNoClip) continue;
            const std::vector<float>& clip = clips_[static_cast<size_t>(v.clip)];
            for (int i = 0; i < n; ++i) {
                float s = clip[v.position] * v.gain;
                if (v.fade > 0) s *= static_cast<float>(v.fade) / kFadeFrames;
                sum_[static_cast<size_t>(i)] += s;
                const bool faded = v.fade > 0 && --v.fade == 0;
                if (++v.position >= clip.size() || faded) {
                    v = Voice{};
                    break;
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            const float s = std::clamp(sum_[static_cast<size_t>(i)], -1.0f, 1.0f);
            out[done + i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
        }
        done += n;
    }
    int active = 0;
    for (const Voice& v : voices_) active += v.clip != kNoClip && v.fade == 0;
    activeVoices_.store(active, std::memory_order_release);
}

}  // namespace eng
