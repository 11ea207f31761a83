#include "game/core/ObjectRef.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace {

// Lives and dies with its object; the refs watch its token. Its destructor runs whenever the object
// is freed, even when the object was never active, so templates and switched-off pools are covered.
class ObjectLifeNote : public eng::Component {
public:
    bool WantsFrameCalls() const override { return false; }
    std::shared_ptr<const void> token = std::make_shared<char>(0);
};

}  // namespace

ObjectRef::ObjectRef(eng::GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    ObjectLifeNote* note = object->GetComponent<ObjectLifeNote>();
    if (!note) note = &object->AddComponent<ObjectLifeNote>();
    object_ = object;
    life_ = note->token;
}

eng::GameObject* ObjectRef::Get() const {
    // Checked in this order: the flag is read only while the object is known to be alive.
    if (!object_ || life_.expired() || object_->IsDestroyed()) return nullptr;
    return object_;
}
