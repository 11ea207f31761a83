#pragma once
// What the Android app installs: the plugin over JNI, reaching the app's own AndroidBase class in
// the Java VM SDL's activity runs in (vibration, the store page, notifications, the clipboard), and
// the analytics into the file beside the saved game, as on the desktop, since the phone build
// carries no analytics SDK. Without a VM (not on a phone) the plugin is the desktop one over
// `device`. Returns the analytics file's path. Built only where the JNI bridge is
// (DICELANE_PLUGIN_JNI).

#include <filesystem>

namespace eng {
class DeviceServices;
}

namespace PhoneServices {

std::filesystem::path Install(const std::filesystem::path& saveFile, void* javaVm, eng::DeviceServices* device);

}  // namespace PhoneServices
