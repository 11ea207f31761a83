#pragma once
// The desktop's answer to the game's Android plugin: what the desktop has an equivalent for goes
// through the device services (a vibration is a rumble, "CopyString" fills the clipboard, the
// store links open the app's store page as a link); everything else, and whatever the machine
// lacks (no haptic device, no link opener, a headless run without device services), is a dev-log
// line naming the call, so a person watching the log sees each call the game made.
//
// Pulses come in steady play, where nothing may allocate: a pulse the machine cannot give is logged
// the first time only, and counted (UnfeltPulses()).
//
// A vibration index n is a rumble of n × 10 ms at 60 % strength: index 5, the game's one pulse, is
// a short 50 ms tick that stays distinct in a burst.

#include <string>

#include "game/services/AndroidPlugin.h"

namespace eng {
class DeviceServices;
}

class DesktopPlugin : public AndroidPlugin {
public:
    // `device` may be null (headless); it must outlive this plugin.
    explicit DesktopPlugin(eng::DeviceServices* device) : device_(device) {}

    void CallStatic(std::string_view method, std::span<const PluginArg> args) override;
    bool CallStaticBoolean(std::string_view method, std::span<const PluginArg> args) override;

    // Pulses asked for that the machine could not give.
    int UnfeltPulses() const { return unfeltPulses_; }

    // The store page of `packageName`, as the link the desktop opens.
    static std::string StoreUrl(const std::string& packageName);

private:
    bool Handle(std::string_view method, std::span<const PluginArg> args);

    eng::DeviceServices* device_;
    int unfeltPulses_ = 0;
};
