/*
 * Runs the analytics SDK's dependency check and switches the service on if the check succeeds. The
 * answer travels from the SDK's thread through the scene's queue to OnDependencies, which stores
 * the status and either stops there or enables collection, raises the shared flag and logs the
 * login.
 */
#include "game/services/AnalyticsManager.h"

#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "game/services/GameServices.h"

std::atomic<bool> AnalyticsManager::serviceInitialized_{false};

void AnalyticsManager::Start() {
    eng::ProcessReset::Register(&serviceInitialized_, [] { serviceInitialized_.store(false); });
    // OnDestroy resets alive_, so an answer run later fails to lock this weak pointer and never
    // touches the destroyed component. The lock is taken inside the posted task because only there
    // is the component's state current.
    std::weak_ptr<AnalyticsManager*> self = alive_;
    GameServices::Analytics().CheckAndFixDependenciesAsync(
        [queue = GetScene().MainThreadShared(), self](int32_t status) {
            queue->Post([self, status] {
                if (auto alive = self.lock()) (*alive)->OnDependencies(status);
            });
        });
}

void AnalyticsManager::OnDestroy() {
    alive_.reset();
    serviceInitialized_.store(false);
}

void AnalyticsManager::OnDependencies(int32_t status) {
    dependencyStatus = status;
    if (status != 0) {
        eng::DevLog::Error("analytics", "the analytics SDK's dependencies are unavailable (status " +
                                            std::to_string(status) + "); analytics stay off");
        return;
    }
    // Collection has to be on before the login event, since the SDK drops events logged while it
    // is off.
    InitializeAnalysisService();
    AnalyticsLogin();
}

void AnalyticsManager::InitializeAnalysisService() {
    GameServices::Analytics().SetAnalyticsCollectionEnabled(true);
    serviceInitialized_.store(true);
}

void AnalyticsManager::AnalyticsLogin() {
    GameServices::Analytics().LogLoginEvent();
}
