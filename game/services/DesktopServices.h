#pragma once
// What the desktop apps install in place of the phone's SDKs: both analytics services writing to
// one analytics file beside the saved game (analytics.jsonl in the save's folder), and the plugin
// over the machine's device services (none when headless). Returns the analytics file's path.

#include <filesystem>

namespace eng {
class DeviceServices;
}

namespace DesktopServices {

std::filesystem::path Install(const std::filesystem::path& saveFile, eng::DeviceServices* device);

}  // namespace DesktopServices
