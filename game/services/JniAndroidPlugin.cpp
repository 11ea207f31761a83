#include "game/services/JniAndroidPlugin.h"

#include <jni.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/DevLog.h"

namespace {

constexpr const char* kTag = "plugin";

// A Java exception left pending would poison the next JNI call: clear it, and say which call threw.
bool Cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The JDK's header takes the new environment as void**, the phone's as JNIEnv**.
template <class Vm>
jint AttachThread(Vm* vm, JNIEnv** env) {
    if constexpr (requires { vm->AttachCurrentThread(env, nullptr); })
        return vm->AttachCurrentThread(env, nullptr);
    else
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

}  // namespace

JniAndroidPlugin::JniAndroidPlugin(JavaVM* vm, std::string_view className) : vm_(vm), className_(className) {
    std::replace(className_.begin(), className_.end(), '.', '/');
    // Looked up now: on a phone only a thread the VM started sees the app's own classes, so the
    // plugin is made there (JNI_OnLoad or an activity callback) and keeps the class for later.
    if (JNIEnv* env = Env()) Class(env);
}

JniAndroidPlugin::~JniAndroidPlugin() {
    if (!class_) return;
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(class_);
}

std::string JniAndroidPlugin::Signature(std::span<const PluginArg> args, std::string_view returnType) {
    std::string sig = "(";
    for (const PluginArg& a : args) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>)
                    sig += "Ljava/lang/String;";
                else if constexpr (std::is_same_v<T, bool>)
                    sig += 'Z';
                else
                    sig += 'I';
            },
            a);
    }
    sig += ')';
    sig += returnType;
    return sig;
}

JNIEnv* JniAndroidPlugin::Env() {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (AttachThread(vm_, &env) == JNI_OK) return env;
    eng::DevLog::Error(kTag, "this thread cannot be attached to the Java VM");
    return nullptr;
}

jclass JniAndroidPlugin::Class(JNIEnv* env) {
    if (class_) return class_;
    jclass local = env->FindClass(className_.c_str());
    if (Cleared(env) || !local) {
        eng::DevLog::Error(kTag, className_ + ": class not found");
        return nullptr;
    }
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return class_;
}

void JniAndroidPlugin::CallStatic(std::string_view method, std::span<const PluginArg> args) {
    bool unused = false;
    Call(method, args, false, unused);
}

bool JniAndroidPlugin::CallStaticBoolean(std::string_view method, std::span<const PluginArg> args) {
    bool result = false;
    return Call(method, args, true, result) && result;
}

bool JniAndroidPlugin::Call(std::string_view method, std::span<const PluginArg> args, bool wantsBoolean,
                            bool& result) {
    JNIEnv* env = Env();
    if (!env) return false;
    jclass cls = Class(env);
    if (!cls) return false;
    const std::string name(method);
    const std::string sig = Signature(args, wantsBoolean ? "Z" : "V");
    jmethodID id = env->GetStaticMethodID(cls, name.c_str(), sig.c_str());
    if (Cleared(env) || !id) {
        eng::DevLog::Error(kTag, className_ + "." + name + sig + ": no such static method");
        return false;
    }
    // Local references to the strings made here are let go before returning: a long-lived native
    // thread would otherwise fill its local reference table.
    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto* s = std::get_if<std::string>(&args[i])) {
            jstring js = env->NewStringUTF(s->c_str());
            strings.push_back(js);
            values[i].l = js;
        } else if (const auto* b = std::get_if<bool>(&args[i])) {
            values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        } else {
            values[i].i = std::get<int32_t>(args[i]);
        }
    }
    if (wantsBoolean)
        result = env->CallStaticBooleanMethodA(cls, id, values.data()) == JNI_TRUE;
    else
        env->CallStaticVoidMethodA(cls, id, values.data());
    const bool threw = Cleared(env);
    for (jstring js : strings) env->DeleteLocalRef(js);
    if (threw) {
        eng::DevLog::Error(kTag, className_ + "." + name + sig + " threw; the call is dropped");
        return false;
    }
    return true;
}
