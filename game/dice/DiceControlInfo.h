#pragma once
// Lets code that is not a scene component (the play controller) find the scene's thrower and aim
// preview. One per scene; it stores itself in Instance when created and clears it when destroyed.

#include "engine/core/Component.h"

class DiceThrowControl;
class DicePathTip;

class DiceControlInfo : public eng::Component {
public:
    static DiceControlInfo* Instance() { return instance_; }

    DiceThrowControl* ThrowControl = nullptr;
    DicePathTip* PathShowControl = nullptr;

    DiceThrowControl* DTControl() const { return ThrowControl; }
    DicePathTip* PSControl() const { return PathShowControl; }

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    static DiceControlInfo* instance_;
};
