// The obstacle layout switch: one layout at a time, none for an index it does not have.

#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "game/obstacles/ObstacleSceneMgr.h"
#include "tests/support/Fixture.h"

namespace {

// Sets up a manager with three plain objects as its layouts. The scene owns them all; the manager
// and the test hold only pointers.
class ObstacleSceneMgrTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        mgr = &scene.CreateObject("Obstacles").AddComponent<ObstacleSceneMgr>();
        for (const char* name : {"Layout0", "Layout1", "Layout2"})
            mgr->Scenes.push_back(&scene.CreateObject(name));
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        // Reads through every entry, so it must not be called once a test has put a null in
        // Scenes.
        for (eng::GameObject* s : mgr->Scenes) shown.push_back(s->ActiveSelf());
        return shown;
    }
    eng::Scene scene;
    ObstacleSceneMgr* mgr = nullptr;
};

TEST_F(ObstacleSceneMgrTest, ShowsOneLayoutAtATime) {
    EXPECT_EQ(ObstacleSceneMgr::Instance(), mgr);
    EXPECT_EQ(mgr->SceneCount(), 3);
    mgr->ShowScene(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    mgr->ShowScene(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    mgr->HideAll();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(ObstacleSceneMgrTest, AnIndexItDoesNotHaveShowsNone) {
    // One layout is on first, so that index 3, one past the last, has something to switch off.
    mgr->ShowScene(0);
    for (int index : {3, -1}) {
        mgr->ShowScene(index);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << index;
    }
    EXPECT_TRUE(eng::DevLog::Contains("layout 3 asked for, but there are 3", eng::LogLevel::Error));
    // A null entry must be passed over both when asked for and when hiding all; getting through
    // the two calls is the whole check.
    mgr->Scenes[1] = nullptr;
    mgr->ShowScene(1);
    mgr->HideAll();
}

TEST_F(ObstacleSceneMgrTest, ForgetsItselfWhenDestroyed) {
    scene.Destroy(mgr->GetGameObject());
    // Instance is checked only after a tick, so the destroy has a frame to finish in.
    scene.Tick(0.016f);
    EXPECT_EQ(ObstacleSceneMgr::Instance(), nullptr);
}

}  // namespace
