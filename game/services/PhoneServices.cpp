/*
 * Runs the desktop install first and then, given a Java VM, swaps the plugin for the JNI one.
 */
#include "game/services/PhoneServices.h"

#include <memory>

#include "engine/core/DevLog.h"
#include "game/services/AndroidBase.h"
#include "game/services/DesktopPlugin.h"
#include "game/services/DesktopServices.h"
#include "game/services/GameServices.h"
#include "game/services/JniAndroidPlugin.h"

namespace PhoneServices {

std::filesystem::path Install(const std::filesystem::path& saveFile, void* javaVm, eng::DeviceServices* device) {
    const std::filesystem::path analytics = DesktopServices::Install(saveFile, device);
    if (!javaVm) {
        eng::DevLog::Error("plugin", "no Java VM: the plugin's calls go to the desktop stand-in");
        return analytics;
    }
    // Comes after the desktop install, so that this plugin is the one left in place. javaVm is
    // cast unchecked: it must point to a JavaVM.
    GameServices::UsePlugin(std::make_unique<JniAndroidPlugin>(static_cast<JavaVM*>(javaVm), AndroidBase::fullClassName));
    return analytics;
}

}  // namespace PhoneServices
