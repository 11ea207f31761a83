#pragma once
// The common part of everything the renderer draws for an object: its material, sorting order and
// blob shadow. A renderer is drawn while it is enabled and its object is active in the hierarchy;
// it registers itself with the scene's RenderWorld when it becomes so and leaves when it stops.
//
// Materials: SharedMaterial() is the material as assigned (possibly shared with many renderers).
// GetMaterial() gives this renderer a copy of its own the first time it is called, so edits to the
// copy touch only this renderer (and take it out of the shared instanced batch).
//
// Sorting order: renderers with a lower order draw first; transparent ones are further sorted back
// to front within one order.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace eng {

class RenderWorld;

class Renderer : public Component {
public:
    const MaterialPtr& SharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material) { material_ = std::move(material); ownsMaterial_ = false; }
    // This renderer's own material, cloned from the shared one on first use (a fresh white Lit
    // material when none is assigned).
    Material& GetMaterial();
    void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
    bool HasOwnMaterial() const { return ownsMaterial_; }

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // A soft dark disc of this radius (world units, times the object's x scale) on the ground
    // (y = 0) under the object; 0 draws none.
    float BlobShadowRadius() const { return shadowRadius_; }
    void SetBlobShadow(float radius) { shadowRadius_ = radius; }

    bool WantsFrameCalls() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Index in the RenderWorld's list, -1 while not registered (RenderWorld keeps it).
    int registryIndex = -1;

protected:
    // Which list of the RenderWorld it belongs to.
    virtual void Register(RenderWorld& world) = 0;
    virtual void Unregister(RenderWorld& world) = 0;
    // One more (+1) or one fewer (-1) renderer of its kind made: the kind's list keeps room for all
    // of them, drawn or not, so that pooled objects coming back never grow it in play. Kinds that
    // are not pooled keep none.
    virtual void KeepRoom(RenderWorld&, int /*change*/) {}

private:
    MaterialPtr material_;
    bool ownsMaterial_ = false;
    int sortingOrder_ = 0;
    float shadowRadius_ = 0;
};

}  // namespace eng
