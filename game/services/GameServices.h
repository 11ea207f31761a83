#pragma once
// The outside SDKs the game talks to, one layer each, as the app installs them: the apps install
// the desktop stand-ins (analytics into the file beside the save, the plugin over the device
// services, the simulated ad network), an Android build its own, tests what they watch. Until
// something is installed the analytics go nowhere, the plugin's calls are dev-log lines, the ad
// network never fills and the saved values are a fresh install's, in memory. The ads SDK is
// installed before the scene's ads manager is made. Main thread; the process reset puts the
// defaults back.

#include <memory>

#include "game/services/AdsSdk.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/AndroidPlugin.h"
#include "game/services/ServicePrefs.h"
#include "game/services/StatsSdk.h"

class GameServices {
public:
    static AnalyticsSdk& Analytics();
    static StatsSdk& Stats();
    static AndroidPlugin& Plugin();
    static ServicePrefs& Prefs();
    static AdsSdk& Ads();

    // Each takes the layer over; a null pointer puts the default back.
    static void UseAnalytics(std::unique_ptr<AnalyticsSdk> sdk);
    static void UseStats(std::unique_ptr<StatsSdk> sdk);
    static void UsePlugin(std::unique_ptr<AndroidPlugin> plugin);
    static void UsePrefs(std::unique_ptr<ServicePrefs> prefs);
    static void UseAds(std::unique_ptr<AdsSdk> ads);
};
