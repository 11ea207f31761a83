// The plugin bridge through a real Java VM, against a stand-in class of the plugin's fully
// qualified name that records each call: the method names, the argument orders and the Java types
// the bridge passes are what the plugin's methods take, or the VM would not find them.

#include <gtest/gtest.h>
#include <jni.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/DevLog.h"
#include "game/services/AndroidBase.h"
#include "game/services/GameServices.h"
#include "game/services/JniAndroidPlugin.h"
#include "tests/support/Fixture.h"

namespace {

// One VM per process, as JNI allows; made on first use with the stand-in's classes on its path.
JavaVM* Vm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + DICELANE_PLUGIN_CLASSES;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return made;
    }();
    return vm;
}

class AndroidBaseJniTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        ASSERT_NE(Vm(), nullptr) << "no Java VM";
        Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
        ASSERT_NE(env, nullptr);
        standIn = env->FindClass("com/game/zubo/androidbase/AndroidBase");
        ASSERT_NE(standIn, nullptr) << "the stand-in class is not on the class path";
        GameServices::UsePlugin(std::make_unique<JniAndroidPlugin>(Vm(), AndroidBase::fullClassName));
        TakeCalls();
    }
    void TearDown() override {
        GameServices::UsePlugin(nullptr);
        Fixture::TearDown();
    }
    // What the stand-in recorded since the last time, one call a line.
    std::string TakeCalls() {
        jmethodID take = env->GetStaticMethodID(standIn, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(standIn, take));
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string out(chars);
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        return out;
    }
    void LaterTo19(bool later) {
        env->SetStaticBooleanField(standIn, env->GetStaticFieldID(standIn, "laterTo19", "Z"), later);
    }

    JNIEnv* env = nullptr;
    jclass standIn = nullptr;
};

// Each operation with distinct values, and the call the plugin must receive: the notifications
// take the id last but pass it before the delay.
TEST_F(AndroidBaseJniTest, EveryOperationReachesItsMethodWithTheArgumentsInThePluginsOrder) {
    struct Case {
        void (*call)();
        const char* received;
    };
    const Case cases[] = {
        {[] { AndroidBase::JumpToMarket(); }, "JumpToMarket()"},
        {[] { AndroidBase::JumpToMarketByPackageName("com.example.pkg", true); },
         "JumpToMarketByPackageName(\"com.example.pkg\", true)"},
        {[] { AndroidBase::JumpToMarketByPackageName("p", false); },
         "JumpToMarketByPackageName(\"p\", false)"},
        {[] { AndroidBase::ShowNotificationRepeat("T", "Title", "Text", 24, 11); },
         "SetRepeatNotification(\"T\", \"Title\", \"Text\", 11, 24)"},
        {[] { AndroidBase::ShowNotification("A", "B", "C", 3, 7); },
         "SetNotification(\"A\", \"B\", \"C\", 7, 3)"},
        {[] { AndroidBase::ShowHourNotification("x", "y", "z", 5, 9); },
         "SetHourNotification(\"x\", \"y\", \"z\", 9, 5)"},
        {[] { AndroidBase::CancelShowingNotify(); }, "ClearShowingNotification()"},
        {[] { AndroidBase::CancelNotifyById(-4); }, "CancelPendingNotification(-4)"},
        {[] { AndroidBase::CopyText("copié ✓"); }, "CopyString(\"copié ✓\")"},
        {[] { AndroidBase::SetVibrator(5); }, "setVibrator(5)"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(TakeCalls(), c.received);
    }
    EXPECT_FALSE(eng::DevLog::Contains("plugin", eng::LogLevel::Error));
}

TEST_F(AndroidBaseJniTest, IsLaterTo19ReturnsThePluginsAnswer) {
    for (const bool later : {true, false}) {
        LaterTo19(later);
        EXPECT_EQ(AndroidBase::IsLaterTo19(), later);
        EXPECT_EQ(TakeCalls(), "IsLaterTo19()");
    }
}

// A method the class lacks, or one that throws, is a dev-log error naming it; the VM is left
// without a pending exception and the next call goes through.
TEST_F(AndroidBaseJniTest, AMissingOrThrowingMethodIsReportedAndTheBridgeGoesOn) {
    AndroidPlugin& plugin = GameServices::Plugin();
    const std::array<PluginArg, 1> wrongType{std::string("5")};
    plugin.CallStatic("setVibrator", wrongType);
    EXPECT_TRUE(eng::DevLog::Contains("setVibrator(Ljava/lang/String;)V: no such static method",
                                      eng::LogLevel::Error));
    plugin.CallStatic("Throws", {});
    EXPECT_TRUE(eng::DevLog::Contains("Throws()V threw", eng::LogLevel::Error));
    EXPECT_FALSE(env->ExceptionCheck());
    AndroidBase::SetVibrator(5);
    EXPECT_EQ(TakeCalls(), "setVibrator(5)");
}

TEST_F(AndroidBaseJniTest, AMissingClassIsReported) {
    JniAndroidPlugin missing(Vm(), "com.example.NoSuchPlugin");
    missing.CallStatic("JumpToMarket", {});
    EXPECT_TRUE(eng::DevLog::Contains("com/example/NoSuchPlugin: class not found", eng::LogLevel::Error));
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
