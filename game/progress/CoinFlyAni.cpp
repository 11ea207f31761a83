/*
 * Makes a set of coins once in Awake and strews them anew on each enable. InitState only moves
 * coins that Awake has already made, so with none it does nothing.
 */
#include "game/progress/CoinFlyAni.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/progress/CoinObj.h"

void CoinFlyAni::Awake() {
    if (CostObj.empty()) CostObj = CoinObj::kTemplate;
    for (int32_t i = 0; i < ObjCount; ++i) {
        eng::GameObject* coin = GetScene().Instantiate(CostObj, &GetGameObject());
        if (!coin) {
            eng::DevLog::Error("coins", GetGameObject().Name() + ": no coin template \"" + CostObj + "\"");
            break;
        }
        coin->SetActive(false);
        TargetTrfs.push_back(&coin->GetTransform());
    }
}

void CoinFlyAni::InitState() {
    eng::Random& random = GetScene().GetRandom();
    const int32_t n = std::clamp<int32_t>(ObjCount, 0, static_cast<int32_t>(TargetTrfs.size()));
    for (int32_t i = 0; i < n; ++i) {
        eng::Transform& t = *TargetTrfs[i];
        // 360 radians is about 57 full turns, so the directions still spread evenly around the
        // circle.
        const float a = random.Range(0.0f, 360.0f);  // used as radians
        // The radius is uniform, not the area: about half the coins land within 32.5 units, a
        // quarter of the disc, so the heap is denser in the middle.
        const float m = random.Range(0.0f, 65.0f);
        const float z = random.Range(-90.0f, -20.0f);
        t.SetLocalEulerAngles(eng::Vec3(0));
        t.SetLocalPosition(eng::Vec3(0));
        t.SetLocalScale(eng::Vec3(25));
        t.SetLocalPosition(t.LocalPosition() + eng::Vec3(std::cos(a) * m, std::sin(a) * m, z));
        t.GetGameObject().SetActive(true);
    }
}
