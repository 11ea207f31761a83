#pragma once
// The game's Android plugin reached through JNI: each call finds the static method of the plugin
// class by name and by the signature its arguments make (text as java.lang.String, int32_t as
// int, bool as boolean; void, or boolean for CallStaticBoolean) and calls it on the calling
// thread's JNI environment, attaching the thread to the VM if it is not yet. The class is looked
// up when the plugin is made (again at a call if it was not found then) and held as a global
// reference. A missing class or method, or a Java exception, is
// cleared and reported in the dev log with the method and its signature; the game goes on.

#include <span>
#include <string>
#include <string_view>

#include "game/services/AndroidPlugin.h"

// The JNI types by their own names from <jni.h>: the JDK's header and the phone's name the structs
// behind them differently (JavaVM_ and _JavaVM), so a declaration of our own would fit only one.
#include <jni.h>

class JniAndroidPlugin : public AndroidPlugin {
public:
    // `vm` must outlive this plugin. `className` is the class's fully qualified name with dots.
    JniAndroidPlugin(JavaVM* vm, std::string_view className);
    ~JniAndroidPlugin() override;
    JniAndroidPlugin(const JniAndroidPlugin&) = delete;
    JniAndroidPlugin& operator=(const JniAndroidPlugin&) = delete;

    void CallStatic(std::string_view method, std::span<const PluginArg> args) override;
    bool CallStaticBoolean(std::string_view method, std::span<const PluginArg> args) override;

    // The JNI signature of a static method taking `args` and returning `returnType` ("V", "Z").
    static std::string Signature(std::span<const PluginArg> args, std::string_view returnType);

private:
    bool Call(std::string_view method, std::span<const PluginArg> args, bool wantsBoolean, bool& result);
    JNIEnv* Env();
    jclass Class(JNIEnv* env);

    JavaVM* vm_;
    std::string className_;  // with slashes, as JNI names classes
    jclass class_ = nullptr;
};
