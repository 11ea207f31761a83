/*
 * Turns each operation into a static call on the installed plugin, found by method name. Arguments
 * are packed in the plugin's order into a fixed array and passed as a span. Only IsLaterTo19
 * brings an answer back; the others return nothing, so a caller learns of no failure.
 */
#include "game/services/AndroidBase.h"

#include <array>

#include "game/services/GameServices.h"

namespace {

// N is deduced from the array. The span handed on views this by-value copy, which ends with the
// call, so a plugin that needs the arguments longer must copy them.
template <size_t N>
void Call(const char* method, std::array<PluginArg, N> args) {
    GameServices::Plugin().CallStatic(method, args);
}

void Call(const char* method) {
    GameServices::Plugin().CallStatic(method, {});
}

}  // namespace

void AndroidBase::JumpToMarket() {
    Call("JumpToMarket");
}

void AndroidBase::JumpToMarketByPackageName(const std::string& packageName, bool isGoogle) {
    // Each element takes the variant alternative of its C++ type, and the Java signature follows
    // from that: isGoogle passed as an int32_t would look for a different method.
    Call("JumpToMarketByPackageName", std::array<PluginArg, 2>{packageName, isGoogle});
}

void AndroidBase::ShowNotificationRepeat(const std::string& ticker, const std::string& title,
                                         const std::string& text, int32_t delay, int32_t nid) {
    // The id and the delay are both int32_t, so a swap would compile and match the same signature.
    // A delay of 60 with nid 3 goes out as 3, 60.
    Call("SetRepeatNotification", std::array<PluginArg, 5>{ticker, title, text, nid, delay});
}

void AndroidBase::ShowNotification(const std::string& ticker, const std::string& title,
                                   const std::string& text, int32_t delayDay, int32_t nid) {
    Call("SetNotification", std::array<PluginArg, 5>{ticker, title, text, nid, delayDay});
}

void AndroidBase::ShowHourNotification(const std::string& ticker, const std::string& title,
                                       const std::string& text, int32_t delayHour, int32_t nid) {
    Call("SetHourNotification", std::array<PluginArg, 5>{ticker, title, text, nid, delayHour});
}

void AndroidBase::CancelShowingNotify() {
    Call("ClearShowingNotification");
}

void AndroidBase::CancelNotifyById(int32_t id) {
    Call("CancelPendingNotification", std::array<PluginArg, 1>{id});
}

bool AndroidBase::IsLaterTo19() {
    // False means either a no from the plugin or a call that could not be made; the two cannot be
    // told apart here.
    return GameServices::Plugin().CallStaticBoolean("IsLaterTo19", {});
}

void AndroidBase::CopyText(const std::string& stext) {
    Call("CopyString", std::array<PluginArg, 1>{stext});
}

void AndroidBase::SetVibrator(int32_t index) {
    Call("setVibrator", std::array<PluginArg, 1>{index});
}
