/*
 * Acts as one stand that enemies come out of. Its own local position doubles as the birth point,
 * so laying out the stands also decides where their units appear. The shared StickmanCreator makes
 * the units from that position and the group's count, type and colour.
 */
#include "game/ai/EnemyCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/LevelInfo.h"
#include "game/stickman/StickmanCreator.h"

eng::Vec3 EnemyCreator::BirthPosition() const {
    return GetTransform().LocalPosition();
}

void EnemyCreator::BirthPosition(eng::Vec3 position) {
    GetTransform().SetLocalPosition(position);
}

void EnemyCreator::Enable(bool enable) {
    GetGameObject().SetActive(enable);
}

void EnemyCreator::CreateEnemy(const GroupUnit& group, std::string_view stickmanColor) {
    CreateEnemy(group.Count, group.StickmanPrefabType, stickmanColor);
}

void EnemyCreator::CreateEnemy(int count, std::string_view stickmanPrefabType,
                               std::string_view stickmanColor) {
    // Without a creator in the scene the request is dropped.
    if (StickmanCreator* creator = StickmanCreator::Instance())
        creator->CreateStickmen(BirthPosition(), count, StickmanType::Enemy, stickmanPrefabType,
                                stickmanColor);
}

void EnemyCreator::SetStandMat(const eng::MaterialPtr& mat) {
    if (StandRender) StandRender->SetSharedMaterial(mat);
}
