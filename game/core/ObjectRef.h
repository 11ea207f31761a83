#pragma once
// A plain pointer to a scene object for the lists and settings that outlive what they point to:
// pools of tiles, held templates, a mask, a button's target. It reads as null from the moment the
// object is marked destroyed (the Destroy call) and after it is freed, so its holder never touches a
// dead object; it converts to the plain pointer for use, and is built from one.
//
// The first ref to an object puts a small note component on it (no frame calls), whose end with the
// object the refs see; later refs share it. Taking the note itself off the object counts as the
// object going. Main thread only, like the scene.

#include <memory>

namespace eng {
class GameObject;
}

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(eng::GameObject* object);                         // NOLINT: stands in for a plain pointer
    ObjectRef(eng::GameObject& object) : ObjectRef(&object) {}  // NOLINT

    // The object, or nullptr once it is marked destroyed or gone (or when none was given).
    eng::GameObject* Get() const;
    operator eng::GameObject*() const { return Get(); }  // NOLINT: reads like the plain pointer
    eng::GameObject* operator->() const { return Get(); }
    eng::GameObject& operator*() const { return *Get(); }

private:
    eng::GameObject* object_ = nullptr;
    std::weak_ptr<const void> life_;
};
