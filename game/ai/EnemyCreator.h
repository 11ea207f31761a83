#pragma once
// One enemy spawn stand at the far end of the lane. It releases enemy groups at its own place: the
// units appear in formation around BirthPosition, a position in the unit container (the stands,
// the enemy spawner and the container share one frame). StandRender wears the level's colour.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {
class MeshRenderer;
}
struct GroupUnit;

class EnemyCreator : public eng::Component {
public:
    eng::MeshRenderer* StandRender = nullptr;  // scene setting

    // The stand's local position.
    eng::Vec3 BirthPosition() const;
    void BirthPosition(eng::Vec3 position);
    // Switches the stand object on or off.
    void Enable(bool enable);

    void CreateEnemy(const GroupUnit& group, std::string_view stickmanColor);
    void CreateEnemy(int count, std::string_view stickmanPrefabType, std::string_view stickmanColor);
    void SetStandMat(const eng::MaterialPtr& mat);

    bool WantsFrameCalls() const override { return false; }
};
