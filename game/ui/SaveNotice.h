#pragma once
// The line "Progress is not being saved" along the bottom of the screen, shown only while the
// settings store holds progress it could not save or cannot write its file at all, and gone once a
// retry has saved everything. It never blocks a tap (no raycaster, no pointer targets) and sits
// below every button, in a canvas of its own drawn over the screens.

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Scene;
class Text;
}  // namespace eng

class SaveNotice : public eng::Component {
public:
    static constexpr const char* Message = "Progress is not being saved";
    // Canvas order: over every screen and the input mask, so that no panel hides it.
    static constexpr int kSortingOrder = 31000;

    // Makes the notice's canvas, its backing strip and its text; returns the component.
    static SaveNotice& Build(eng::Scene& scene);

    // The strip (with its text) that shows and hides.
    eng::GameObject* Strip = nullptr;
    eng::Text* Label = nullptr;

    void Update() override;

private:
    void Show(bool shown);
    bool shown_ = true;
};
