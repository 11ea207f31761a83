/*
 * Fills the analytics, stats and plugin slots of GameServices with their desktop versions.
 */
#include "game/services/DesktopServices.h"

#include <memory>

#include "game/services/AnalyticsFile.h"
#include "game/services/DesktopAnalytics.h"
#include "game/services/DesktopPlugin.h"
#include "game/services/DesktopStats.h"
#include "game/services/GameServices.h"

namespace DesktopServices {

std::filesystem::path Install(const std::filesystem::path& saveFile, eng::DeviceServices* device) {
    // Both services share this one object, and with it one mutex and one stream, so their lines
    // cannot interleave. A bare file name has an empty parent path, which puts the analytics file
    // in the working directory.
    auto file = std::make_shared<AnalyticsFile>(saveFile.parent_path() / AnalyticsFile::kFileName);
    GameServices::UseAnalytics(std::make_unique<DesktopAnalytics>(file));
    GameServices::UseStats(std::make_unique<DesktopStats>(file));
    GameServices::UsePlugin(std::make_unique<DesktopPlugin>(device));
    return file->Path();
}

}  // namespace DesktopServices
