/*
 * Keeps the installed layers in one static set of owning pointers. Each getter passes its slot to
 * OrDefault(), which builds the default if the slot is empty, and each Use function moves a new
 * owner in, which destroys the layer it replaces. A reference from a getter therefore must not be
 * kept across a Use call for that layer or a process reset.
 */
#include "game/services/GameServices.h"

#include <utility>

#include "engine/core/ProcessReset.h"
#include "game/services/DesktopAnalytics.h"
#include "game/services/DesktopPlugin.h"
#include "game/services/DesktopStats.h"
#include "game/services/SimulatedAds.h"

namespace {

struct Installed {
    std::unique_ptr<AnalyticsSdk> analytics;
    std::unique_ptr<StatsSdk> stats;
    std::unique_ptr<AndroidPlugin> plugin;
    std::unique_ptr<ServicePrefs> prefs;
    std::unique_ptr<AdsSdk> ads;
};

Installed& Slots() {
    static Installed slots;
    // Registered once: every pulse asks for the saved switch through here.
    static const bool registered = [] {
        // Assigning an empty Installed destroys the layers held; the next getter call then finds a
        // null slot and builds its default again.
        eng::ProcessReset::Register(&slots, [] { slots = Installed{}; });
        return true;
    }();
    (void)registered;
    return slots;
}

template <class T, class Default>
T& OrDefault(std::unique_ptr<T>& slot, Default make) {
    // The object made here stays in the slot, so later calls get the same default with whatever
    // state it has gathered.
    if (!slot) slot = make();
    return *slot;
}

}  // namespace

AnalyticsSdk& GameServices::Analytics() {
    return OrDefault(Slots().analytics, [] { return std::make_unique<DesktopAnalytics>(nullptr); });
}

StatsSdk& GameServices::Stats() {
    return OrDefault(Slots().stats, [] { return std::make_unique<DesktopStats>(nullptr); });
}

AndroidPlugin& GameServices::Plugin() {
    return OrDefault(Slots().plugin, [] { return std::make_unique<DesktopPlugin>(nullptr); });
}

ServicePrefs& GameServices::Prefs() {
    return OrDefault(Slots().prefs, [] { return std::make_unique<UnsavedServicePrefs>(); });
}

AdsSdk& GameServices::Ads() {
    return OrDefault(Slots().ads, [] {
        // With kEveryLoad no request number can get past the limit, so loads are answered "no
        // fill".
        return std::make_unique<SimulatedAds>(SimulatedAdsSettings{.FailedLoads = SimulatedAdsSettings::kEveryLoad});
    });
}

void GameServices::UseAnalytics(std::unique_ptr<AnalyticsSdk> sdk) {
    Slots().analytics = std::move(sdk);
}
void GameServices::UseStats(std::unique_ptr<StatsSdk> sdk) {
    Slots().stats = std::move(sdk);
}
void GameServices::UsePlugin(std::unique_ptr<AndroidPlugin> plugin) {
    Slots().plugin = std::move(plugin);
}
void GameServices::UsePrefs(std::unique_ptr<ServicePrefs> prefs) {
    Slots().prefs = std::move(prefs);
}
void GameServices::UseAds(std::unique_ptr<AdsSdk> ads) {
    Slots().ads = std::move(ads);
}
