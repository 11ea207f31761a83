#include "engine/platform/AndroidJni.h"

#ifdef __ANDROID__
#include <SDL2/SDL_system.h>
#include <jni.h>

#include "engine/core/DevLog.h"
#endif

namespace eng {

void* AndroidJavaVm() {
#ifdef __ANDROID__
    // SDL's main thread was started by its activity, so it has an environment and the app's classes.
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) {
        DevLog::Error("platform", "no Java VM from SDL's activity");
        return nullptr;
    }
    return vm;
#else
    return nullptr;
#endif
}

}  // namespace eng
