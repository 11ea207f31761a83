#include "engine/platform/SdlDeviceServices.h"

#include <SDL.h>

namespace eng {

struct SdlDeviceServices::Haptic {
    bool tried = false;
    bool subsystem = false;
    SDL_Haptic* device = nullptr;
};

SdlDeviceServices::SdlDeviceServices() : haptic_(std::make_unique<Haptic>()) {}

SdlDeviceServices::~SdlDeviceServices() {
    if (haptic_->device) SDL_HapticClose(haptic_->device);
    if (haptic_->subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlDeviceServices::Rumble(float strength, uint32_t milliseconds) {
    Haptic& h = *haptic_;
    if (!h.tried) {
        // Looked for once: a machine without a haptic device keeps having none, and asking SDL on
        // every pulse would cost a device scan each time.
        h.tried = true;
        h.subsystem = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        if (h.subsystem && SDL_NumHaptics() > 0) {
            h.device = SDL_HapticOpen(0);
            if (h.device && SDL_HapticRumbleInit(h.device) != 0) {
                SDL_HapticClose(h.device);
                h.device = nullptr;
            }
        }
    }
    return h.device && SDL_HapticRumblePlay(h.device, strength, milliseconds) == 0;
}

bool SdlDeviceServices::SetClipboardText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

bool SdlDeviceServices::OpenUrl(const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    return SDL_OpenURL(url.c_str()) == 0;
#else
    (void)url;
    return false;
#endif
}

}  // namespace eng
