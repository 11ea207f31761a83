#pragma once
// The pool of cloud puffs, by colour. A request for a colour gets the first free puff of that
// colour in pool order, or a new one cloned from the first template of that colour (the pool only
// grows). Free puffs wait in one free list per colour, so a request looks at nothing else.
// A colour without a template, or a template without an Effect, gives none and adds nothing.
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/scene/CloudEffect.h"

class CloudEffectMgr : public eng::Component {
public:
    static CloudEffectMgr* Instance() { return instance_; }

    std::vector<CloudEffect> EffectPrefab;              // the templates, one per colour
    std::vector<std::unique_ptr<CloudEffect>> Effects;  // the pool

    // A free puff of `color` (exact text); it stays free until it is played. nullptr when the
    // colour has no usable template.
    CloudEffect* GetEffect(std::string_view color);
    // Makes puffs until every template's colour has `perColour` free, so that a level's removals
    // play from the pool rather than making any.
    void Warm(int perColour);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    friend class CloudEffect;
    struct FreeList {
        std::string color;
        std::vector<int> heap;  // pool indices, smallest first
        size_t made = 0;        // puffs of the colour in the pool
    };
    FreeList& Free(std::string_view color);
    CloudEffect* Make(const CloudEffect& t);
    void Freed(CloudEffect& effect);

    std::vector<FreeList> free_;
    static CloudEffectMgr* instance_;
};
