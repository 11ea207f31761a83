// The mixer through SDL's audio under its dummy driver (set for every test program): the device
// opens, pulls blocks on SDL's own thread and plays nothing aloud; it pauses and resumes with the mixer.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "tests/support/Fixture.h"

namespace {

class SdlAudioDeviceTest : public dl::test::Fixture {};

// Waits, bounded by a number of yields rather than by time, for the device to pull `more` frames.
bool Pulled(const eng::Mixer& mixer, uint64_t from, uint64_t more) {
    for (int spin = 0; spin < 50'000'000; ++spin) {
        if (mixer.FramesMixed() >= from + more) return true;
        std::this_thread::yield();
    }
    return false;
}

TEST_F(SdlAudioDeviceTest, TheDummyDriverPullsTheMixerOnItsThreadAndPausesWithIt) {
    eng::Mixer mixer;
    const int clip = mixer.AddClip(std::vector<float>(4000, 0.3f));
    std::string error;
    auto device = eng::SdlAudioDevice::Open(mixer, error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->Driver(), "dummy");
    mixer.Play(clip);
    ASSERT_TRUE(Pulled(mixer, 0, 3 * eng::SdlAudioDevice::kBlockFrames)) << "SDL never pulled three blocks";
    device->Pause();
    EXPECT_TRUE(mixer.Paused());
    device->Resume();
    EXPECT_FALSE(mixer.Paused());
    const uint64_t at = mixer.FramesMixed();
    EXPECT_TRUE(Pulled(mixer, at, eng::SdlAudioDevice::kBlockFrames)) << "no block after resuming";
}

}  // namespace
