#pragma once
// Mixes a few short mono sounds into one stream of 16-bit samples at kSampleRate. The clips are
// added up front (at start-up) and kept for the mixer's life; Play() starts one on a free voice.
//
// Two threads meet here and neither waits for the other: the game's thread adds clips and asks for
// plays, stops, pause and resume; the audio device's thread (or a test) calls Mix() for each block
// it needs. Requests go through a fixed ring the mixing side empties at the start of each block, so
// a sound starts at the next block; nothing here allocates or locks once the clips are in. With all
// voices busy a new sound takes the voice that has played longest; with the ring full (far more
// requests than one block can take) the request is dropped and Play() says so. One clip asked
// for several times before a block is started once in it: copies on the same sample are one
// sound, only louder, and would take voices and clip (a shower of coins in one slow frame).
//
// The sum of the voices is clipped to full scale, never wrapped. A stop or a cut-off voice fades
// out over kFadeFrames so that nothing clicks.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace eng {

class Mixer {
public:
    static constexpr int kSampleRate = 44100;  // samples per second, mono
    static constexpr int kVoices = 8;          // sounds heard at once
    static constexpr int kMaxClips = 16;       // at most 32: the clips started in a block are bits
    static constexpr int kFadeFrames = 128;    // about 3 ms
    static constexpr int kNoClip = -1;
    static_assert(kMaxClips <= 32);

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. Samples in [-1, 1]; returns the clip's id, or kNoClip when kMaxClips are in or
    // the clip is empty.
    int AddClip(std::vector<float> samples);
    int Clips() const { return clipCount_.load(std::memory_order_acquire); }
    // Game thread. Starts `clip` at `gain` (1 = as made) at the next block; false when the clip is
    // unknown or the request ring is full.
    bool Play(int clip, float gain = 1.0f);
    // Game thread. Fades every voice out at the next block (muting is heard at once).
    void StopAll();

    // Any thread. While paused Mix() writes silence and the voices keep their place, so a sound
    // cut by the app going to the background goes on from where it was when it comes back.
    void Pause() { paused_.store(true, std::memory_order_release); }
    void Resume() { paused_.store(false, std::memory_order_release); }
    bool Paused() const { return paused_.load(std::memory_order_acquire); }

    // Audio thread (one at a time). Writes `frames` samples to `out`.
    void Mix(int16_t* out, int frames);
    // Samples written by Mix() so far, silence included: where in the stream the next block starts.
    uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    // Voices sounding after the last block (a stopped voice no longer counts).
    int ActiveVoices() const { return activeVoices_.load(std::memory_order_acquire); }

private:
    struct Request {
        int clip = kNoClip;
        float gain = 0;
    };
    struct Voice {
        int clip = kNoClip;
        uint32_t position = 0;
        float gain = 0;
        int fade = 0;  // frames of fade-out left; 0: not fading
    };
    static constexpr uint32_t kRing = 64;

    void TakeRequests();
    // Nothing when the clip has already started in this block.
    void Start(const Request& r, uint32_t& startedInBlock);

    std::array<std::vector<float>, kMaxClips> clips_;
    std::atomic<int> clipCount_{0};
    std::array<Request, kRing> ring_{};
    std::atomic<uint32_t> ringHead_{0};  // written by Play
    std::atomic<uint32_t> ringTail_{0};  // written by Mix
    std::atomic<uint32_t> stopsAsked_{0};
    uint32_t stopsDone_ = 0;  // mixing side only
    std::atomic<bool> paused_{false};
    // Room for kVoices sounding and as many fading out, so a voice taken for a new sound still
    // fades instead of stopping dead. Mixing side only.
    std::array<Voice, 2 * kVoices> voices_{};
    std::array<float, 256> sum_{};  // mixing side only: one chunk of the block
    std::atomic<uint64_t> framesMixed_{0};
    std::atomic<int> activeVoices_{0};
};

}  // namespace eng
