#pragma once
// Brings the first analytics service up. On its first frame it asks the SDK to check (and fix
// where it can) its platform dependencies; the answer comes on an SDK thread and is carried to
// the main thread through the scene's queue before anything is touched. Status 0: data collection
// on, ServiceInitialized() true, and the SDK's login event. Anything else: one dev-log error naming
// the status, and the service stays off for the rest of the scene. The flag changes once, false to
// true, and is atomic so any thread may read it; it goes back to false with its scene.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

class AnalyticsManager : public eng::Component {
public:
    static constexpr int32_t kUnchecked = -1;  // the status until the check answers

    static bool ServiceInitialized() { return serviceInitialized_.load(); }
    int32_t dependencyStatus = kUnchecked;

    void AnalyticsLogin();

    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    void OnDependencies(int32_t status);
    void InitializeAnalysisService();

    // Held by this component only; a posted answer that finds it gone does nothing.
    std::shared_ptr<AnalyticsManager*> alive_ = std::make_shared<AnalyticsManager*>(this);
    static std::atomic<bool> serviceInitialized_;
};
