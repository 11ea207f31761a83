/*
 * Checks a pool of coloured puffs. A request for a colour returns the first free entry of that
 * colour, or adds one made from the matching template; an entry is taken when it is played and
 * free again when its particles end. The tests step the scene to let puffs finish and watch the
 * pool's size to tell reuse from growth.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/scene/CloudEffectTemplates.h"
#include "tests/support/Fixture.h"

namespace {

class CloudEffectTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        CloudEffectTemplates::Register(scene.GetTemplates());
        // Both objects are inactive while the templates are made and the list is assigned, so the
        // manager is enabled with its templates in place.
        holder.SetActive(false);
        mgrObject.SetActive(false);
        mgr = &mgrObject.AddComponent<CloudEffectMgr>();
        mgr->EffectPrefab = CloudEffectTemplates::MakeTemplateList(scene, holder);
        mgrObject.SetActive(true);
    }
    // Long enough for any puff to end (its cycle and the longest particle life).
    void UntilPuffsEnd() {
        // 90 ticks of 1/60 s make 1.5 s.
        for (int i = 0; i < 90; ++i) scene.Tick(1.0f / 60);
    }

    eng::Scene scene;
    eng::GameObject& holder = scene.CreateObject("Templates");
    eng::GameObject& mgrObject = scene.CreateObject("CloudEffectMgr");
    CloudEffectMgr* mgr = nullptr;
};

TEST_F(CloudEffectTest, PuffsOfAColourAreReusedFirstInPoolOrderOnceTheyEnd) {
    CloudEffect* a = mgr->GetEffect("Red");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(mgr->GetEffect("Red"), a) << "free until played";
    // Playing is what takes the entry, so the next request for red has to make a second one.
    a->PlayEffect({1, 0.4f, 2}, eng::Vec3(1.65f));
    CloudEffect* b = mgr->GetEffect("Red");
    ASSERT_NE(b, a);
    b->PlayEffect({0, 0.4f, 0}, eng::Vec3(1.65f));
    EXPECT_TRUE(a->IsUsing());
    EXPECT_TRUE(a->Particle->IsPlaying());
    EXPECT_EQ(a->Effect->GetTransform().Position(), eng::Vec3(1, 0.4f, 2));
    EXPECT_EQ(a->Effect->Parent(), &mgrObject);

    // Another colour never gets a red puff.
    CloudEffect* y = mgr->GetEffect("Yellow");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->ColorId, "Yellow");
    // Two red and one yellow; the repeated request for an unplayed puff added nothing.
    EXPECT_EQ(mgr->Effects.size(), 3u);

    UntilPuffsEnd();
    EXPECT_FALSE(a->IsUsing());
    EXPECT_FALSE(b->IsUsing());
    EXPECT_EQ(mgr->GetEffect("Red"), a);
    // Takes the first red puff again, so the next request passes over it to the second, which has
    // ended too.
    a->PlayEffect({0, 0, 0}, eng::Vec3(1));
    EXPECT_EQ(mgr->GetEffect("Red"), b);
    EXPECT_EQ(mgr->Effects.size(), 3u) << "the pool grew no further";
}

TEST_F(CloudEffectTest, SilencedPuffsShowNothingAndStayFree) {
    CloudEffect::EffectEnable(false);
    CloudEffect* e = mgr->GetEffect("Blue");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(mgr->Effects.size(), 1u) << "the first request still makes the entry";
    e->PlayEffect({0, 0, 0}, eng::Vec3(1));
    EXPECT_FALSE(e->IsUsing());
    EXPECT_FALSE(e->Particle->IsPlaying());
    // The switch is static and covers all puffs, so it is turned back on. The entry was never
    // taken, so the same one is returned.
    CloudEffect::EffectEnable(true);
    EXPECT_EQ(mgr->GetEffect("Blue"), e);
}

TEST_F(CloudEffectTest, AColourWithoutAUsableTemplateGivesNone) {
    EXPECT_EQ(mgr->GetEffect("Purple"), nullptr);
    EXPECT_EQ(mgr->GetEffect("red"), nullptr) << "colour texts are exact";
    CloudEffect bare;
    bare.ColorId = "Green";
    // It goes in front so that it is the first match for green; the search must give up there and
    // not go on to a later one.
    mgr->EffectPrefab.insert(mgr->EffectPrefab.begin(), bare);  // the first green template has no Effect
    EXPECT_EQ(mgr->GetEffect("Green"), nullptr);
    EXPECT_TRUE(mgr->Effects.empty());
}

}  // namespace
