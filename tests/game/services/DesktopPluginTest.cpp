// The desktop's plugin: each call the desktop has an equivalent for reaches the device services
// (a pulse as a rumble, the clipboard, the store page as a link); the rest, and everything on a
// machine without them, is a dev-log line naming the call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/platform/DeviceServices.h"
#include "game/services/AndroidBase.h"
#include "game/services/DesktopPlugin.h"
#include "game/services/GameServices.h"
#include "tests/support/Fixture.h"

namespace {

// Device services that note what they were asked; `has` says whether the machine has them.
struct NotedDevice : eng::DeviceServices {
    bool has = true;
    std::vector<std::string> asked;
    bool Rumble(float strength, uint32_t ms) override {
        asked.push_back("rumble " + std::to_string(static_cast<int>(strength * 100)) + "% " +
                        std::to_string(ms) + " ms");
        return has;
    }
    bool SetClipboardText(const std::string& text) override {
        asked.push_back("clipboard " + text);
        return has;
    }
    bool OpenUrl(const std::string& url) override {
        asked.push_back("open " + url);
        return has;
    }
};

using DesktopPluginTest = dl::test::Fixture;

TEST_F(DesktopPluginTest, CallsWithADesktopEquivalentGoToTheDeviceAndTheRestToTheLog) {
    NotedDevice device;
    GameServices::UsePlugin(std::make_unique<DesktopPlugin>(&device));
    AndroidBase::SetVibrator(5);
    AndroidBase::CopyText("code 42");
    AndroidBase::JumpToMarketByPackageName("com.example.other", true);
    AndroidBase::ShowNotification("A", "B", "C", 3, 7);
    EXPECT_FALSE(AndroidBase::IsLaterTo19());
    EXPECT_EQ(device.asked, (std::vector<std::string>{"rumble 60% 50 ms", "clipboard code 42",
                                                      "open market://details?id=com.example.other"}));
    EXPECT_FALSE(eng::DevLog::Contains("setVibrator"));
    EXPECT_TRUE(eng::DevLog::Contains("SetNotification(\"A\", \"B\", \"C\", 7, 3)"))
        << "the id before the delay, as the plugin receives them";
    EXPECT_TRUE(eng::DevLog::Contains("IsLaterTo19() answers false"));
}

TEST_F(DesktopPluginTest, WhatTheMachineLacksIsALogLineNamingTheCall) {
    NotedDevice device;
    device.has = false;
    auto plugin = std::make_unique<DesktopPlugin>(&device);
    const DesktopPlugin& desktop = *plugin;
    GameServices::UsePlugin(std::move(plugin));
    AndroidBase::SetVibrator(5);
    AndroidBase::JumpToMarket();
    EXPECT_EQ(device.asked.size(), 2u);
    EXPECT_TRUE(eng::DevLog::Contains("setVibrator(5)"));
    EXPECT_TRUE(eng::DevLog::Contains("JumpToMarket()"));
    // Pulses come in play, where nothing may allocate: the later ones are counted, not logged.
    eng::DevLog::ClearRecent();
    AndroidBase::SetVibrator(5);
    EXPECT_FALSE(eng::DevLog::Contains("setVibrator"));
    EXPECT_EQ(desktop.UnfeltPulses(), 2);
    // Headless, without device services at all: the same lines.
    eng::DevLog::ClearRecent();
    GameServices::UsePlugin(nullptr);
    AndroidBase::CopyText("x");
    EXPECT_TRUE(eng::DevLog::Contains("CopyString(\"x\")"));
}

}  // namespace
