#include "app/sim/SimScene.h"

#include <functional>

#include "engine/core/Scene.h"
#include "game/flow/CoroutineMgr.h"

namespace {

// A stand-in crowd until the level runner exists: walkers that pace up and down the lane on
// tweens and pause on step routines, so the frame step, routines and tweens all carry load.
class Pacer : public eng::Component {
public:
    int turns = 0;
    void Start() override { StartCoroutine(Pace()); }
    bool WantsFrameCalls() const override { return false; }

private:
    eng::Routine Pace() {
        eng::Random& rnd = GetScene().GetRandom();
        for (;;) {
            const float z = rnd.Range(0.0f, 30.0f);
            const float seconds = rnd.Range(0.5f, 2.0f);
            GetScene().Tweens().MoveLocal(GetTransform(), {GetTransform().LocalPosition().x, 0, z}, seconds);
            co_yield eng::WaitForSeconds{seconds + rnd.Range(0.0f, 0.5f)};
            ++turns;
        }
    }
};

int CountObjects(const eng::GameObject& o) {
    int n = 1;
    for (const auto& c : o.Children()) n += CountObjects(*c);
    return n;
}

}  // namespace

void BuildSimScene(eng::Scene& scene) {
    scene.CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();
    eng::GameObject& crowd = scene.CreateObject("Crowd");
    for (int i = 0; i < 200; ++i) {
        eng::GameObject& o = scene.CreateObject("Pacer", &crowd);
        o.GetTransform().SetLocalPosition({scene.GetRandom().Range(-4.0f, 4.0f), 0, 0});
        o.AddComponent<Pacer>();
    }
}

SimReport ReportSimScene(eng::Scene& scene) {
    SimReport r;
    r.name = "pacing crowd";
    for (const auto& root : scene.Roots()) r.objects += CountObjects(*root);
    r.liveComponents = scene.LiveComponentCount();
    int turns = 0;
    if (eng::GameObject* crowd = scene.Find("Crowd"))
        for (const auto& c : crowd->Children())
            if (auto* p = c->GetComponent<Pacer>()) turns += p->turns;
    r.detail = "turns " + std::to_string(turns);
    return r;
}
