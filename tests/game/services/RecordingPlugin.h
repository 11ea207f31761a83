#pragma once
// A plugin layer for tests that keeps every call the game makes, as text
// (setVibrator(5)), with the frame it came in.

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/services/AndroidPlugin.h"
#include "game/services/PluginCallText.h"

namespace dl::test {

class RecordingPlugin : public AndroidPlugin {
public:
    struct Call {
        std::string text;
        int frame;
    };
    explicit RecordingPlugin(const eng::Scene& scene, std::vector<Call>& calls)
        : scene_(scene), calls_(calls) {}
    void CallStatic(std::string_view method, std::span<const PluginArg> args) override {
        calls_.push_back({PluginCallText(method, args), scene_.GetTime().frameCount});
    }
    bool CallStaticBoolean(std::string_view method, std::span<const PluginArg> args) override {
        CallStatic(method, args);
        return false;
    }

private:
    const eng::Scene& scene_;
    std::vector<Call>& calls_;
};

}  // namespace dl::test
