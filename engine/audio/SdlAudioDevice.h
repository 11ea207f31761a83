#pragma once
// A mixer heard through SDL's default audio device: mono 16-bit at the mixer's rate (SDL converts
// to whatever the device takes), blocks of kBlockFrames pulled on SDL's audio thread. Open()
// starts SDL's audio subsystem and returns null, with the reason in `error`, when there is no
// audio device; SDL_AUDIODRIVER=dummy opens one that plays nothing, SDL_AUDIODRIVER=disk one that
// writes the raw samples to SDL_DISKAUDIOFILE. SDL types stay inside the implementation.
//
// Pause() and Resume() are for the app's life cycle: going to the background must stop the sound
// at once (the mixer writes silence and the device stops pulling), coming back goes on from there.
// Main thread. The mixer must outlive the device.

#include <memory>
#include <string>

namespace eng {

class Mixer;

class SdlAudioDevice {
public:
    static constexpr int kBlockFrames = 512;  // about 12 ms at the mixer's rate

    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Pause();
    void Resume();
    // The driver SDL chose ("pulseaudio", "alsa", "dummy", "disk" ...).
    const std::string& Driver() const { return driver_; }

private:
    SdlAudioDevice(Mixer& mixer, unsigned id, std::string driver);
    Mixer& mixer_;
    unsigned id_;
    std::string driver_;
};

}  // namespace eng
