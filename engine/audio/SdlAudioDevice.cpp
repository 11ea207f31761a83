/*
 * Connects a Mixer to SDL's audio callback. Open gets a device that SDL hands over paused, wraps
 * it, then unpauses it, and from there SDL's thread calls Pull for each block. The mixer's address
 * travels as the callback's userdata, and the destructor closes the device before leaving the
 * subsystem it runs on.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"

namespace eng {

namespace {

// SDL counts the buffer in bytes, while the mixer is given 16-bit samples: a mono block of 512
// frames arrives as 1024 bytes and is mixed as 512 samples.
void Pull(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream),
                                    bytes / static_cast<int>(sizeof(int16_t)));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL has no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBlockFrames;
    want.callback = Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the clips made at the mixer's rate keep their pitch.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        // Gives back the subsystem started above, since no object exists yet whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer, id, driver ? driver : "?"));
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, unsigned id, std::string driver)
    : mixer_(mixer), id_(id), driver_(std::move(driver)) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pause() {
    mixer_.Pause();
    SDL_PauseAudioDevice(id_, 1);
}

void SdlAudioDevice::Resume() {
    mixer_.Resume();
    SDL_PauseAudioDevice(id_, 0);
}

}  // namespace eng
