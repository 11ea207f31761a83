/*
 * Carries out plugin calls through the device services where the desktop has a match, and logs the
 * others. CallStatic tries Handle first, where true means the device did the job. An unknown
 * method, an unusable argument and a refusal by the device all come back as false and end in the
 * same log line.
 */
#include "game/services/DesktopPlugin.h"

#include "engine/core/DevLog.h"
#include "engine/platform/DeviceServices.h"
#include "game/services/PluginCallText.h"
#include "game/services/ServiceSettings.h"

namespace {

constexpr const char* kTag = "plugin";

template <class T>
const T* Arg(std::span<const PluginArg> args, size_t i) {
    // Null stands for a missing argument as well as one of another type, so callers need a single
    // test.
    return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

}  // namespace

std::string DesktopPlugin::StoreUrl(const std::string& packageName) {
    return std::string(ServiceSettings::StoreUrlPrefix) + packageName;
}

void DesktopPlugin::CallStatic(std::string_view method, std::span<const PluginArg> args) {
    if (Handle(method, args)) return;
    // The method is compared first so that only pulses are counted. The post-increment yields 0
    // for the first one, which is logged; after three unfelt pulses there is one line and a count
    // of 3.
    if (method == "setVibrator" && unfeltPulses_++ > 0) return;
    eng::DevLog::Info(
        kTag, PluginCallText(method, args) +
                  (device_ ? ": this machine has nothing that does it" : ": no device services here") +
                  (method == "setVibrator" ? "; later pulses are counted, not logged" : ""));
}

bool DesktopPlugin::CallStaticBoolean(std::string_view method, std::span<const PluginArg> args) {
    // The desktop has nothing to ask: the answer is no, and the log says it was asked.
    eng::DevLog::Info(kTag, PluginCallText(method, args) + " answers false on the desktop");
    return false;
}

bool DesktopPlugin::Handle(std::string_view method, std::span<const PluginArg> args) {
    // Without a device nothing is handled, and the lines below may use the pointer without testing
    // it.
    if (!device_) return false;
    if (method == "setVibrator") {
        const int32_t* index = Arg<int32_t>(args, 0);
        // The sign is tested before the cast, as a negative index would become a huge duration.
        // Index 12 rumbles for 120 ms; index 0 counts as unfelt.
        return index && *index > 0 && device_->Rumble(0.6f, static_cast<uint32_t>(*index) * 10);
    }
    if (method == "CopyString") {
        const std::string* text = Arg<std::string>(args, 0);
        return text && device_->SetClipboardText(*text);
    }
    if (method == "JumpToMarket") return device_->OpenUrl(StoreUrl(ServiceSettings::AppPackage));
    if (method == "JumpToMarketByPackageName") {
        const std::string* package = Arg<std::string>(args, 0);
        return package && device_->OpenUrl(StoreUrl(*package));
    }
    return false;
}
