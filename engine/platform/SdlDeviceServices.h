#pragma once
// The device services through SDL: the rumble on the first haptic device SDL finds (opened on
// first use), SDL's clipboard and SDL_OpenURL. Needs SDL's video subsystem for the clipboard
// (the SDL platform starts it); starts the haptic subsystem itself.

#include <memory>

#include "engine/platform/DeviceServices.h"

namespace eng {

class SdlDeviceServices : public DeviceServices {
public:
    SdlDeviceServices();
    ~SdlDeviceServices() override;
    SdlDeviceServices(const SdlDeviceServices&) = delete;
    SdlDeviceServices& operator=(const SdlDeviceServices&) = delete;

    bool Rumble(float strength, uint32_t milliseconds) override;
    bool SetClipboardText(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;

private:
    struct Haptic;
    std::unique_ptr<Haptic> haptic_;
};

}  // namespace eng
