#pragma once
// What a desktop offers of a phone's device services: a haptic rumble, the clipboard and opening a
// link in whatever the system opens links with. Each answers false when the machine has no such
// thing (no haptic device, no clipboard, no link opener), so the caller can say so instead.
// Main thread only.

#include <cstdint>
#include <string>

namespace eng {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    // One rumble at `strength` (0–1) for `milliseconds`.
    virtual bool Rumble(float strength, uint32_t milliseconds) = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace eng
