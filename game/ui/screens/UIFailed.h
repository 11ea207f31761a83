#pragma once
// The level-failed screen: the result screen (see UIResultBase) as it stands.

#include "game/ui/screens/UIResultBase.h"

class UIFailed : public UIResultBase {
protected:
    void BindParts() override { BindUIObjects(); }

private:
    void BindUIObjects() { UIResultBase::BindParts(); }
};
