#pragma once
// The game's side of its Android plugin class: each operation is one static call of the class
// named fullClassName, by method name, with the arguments in the plugin's order. The three
// notification operations take the id last, as callers write them, but hand it to the plugin
// before the delay. The game itself calls only SetVibrator, through VibrateMgr; the rest is the
// bridge's whole interface, ready for whoever needs it. Calls go to the installed plugin layer
// (GameServices::Plugin()): JNI on the phone, the desktop stand-in elsewhere.

#include <cstdint>
#include <string>

class AndroidBase {
public:
    static constexpr const char* fullClassName = "com.game.zubo.androidbase.AndroidBase";

    static void JumpToMarket();
    static void JumpToMarketByPackageName(const std::string& packageName, bool isGoogle);
    static void ShowNotificationRepeat(const std::string& ticker, const std::string& title,
                                       const std::string& text, int32_t delay, int32_t nid);
    static void ShowNotification(const std::string& ticker, const std::string& title, const std::string& text,
                                 int32_t delayDay, int32_t nid);
    static void ShowHourNotification(const std::string& ticker, const std::string& title,
                                     const std::string& text, int32_t delayHour, int32_t nid);
    static void CancelShowingNotify();
    static void CancelNotifyById(int32_t id);
    static bool IsLaterTo19();
    static void CopyText(const std::string& stext);
    static void SetVibrator(int32_t index);
};
