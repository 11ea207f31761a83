// The obstacle layouts from their data files: the shipped ones, what bad data costs (a dev-log line
// naming the file and the field, and only the bad obstacle or file left out), and what the builder
// puts in the scene for each obstacle.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "engine/io/TextResources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/obstacles/ObstacleLayout.h"
#include "game/obstacles/ObstacleLayoutBuilder.h"
#include "game/obstacles/ObstacleMove.h"
#include "game/obstacles/ObstacleMoveY.h"
#include "game/obstacles/ObstacleSceneMgr.h"
#include "game/obstacles/OsbtacleRotate.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace {

// The game's lane: 8 across, from z = -7 to 21.
const ObstacleLane kLane{.Width = 8, .MinZ = -7, .MaxZ = 21};

// Adds one for each recent log line at error level, the comparison counting as 0 or 1. It has no
// starting point of its own, so a test calls ClearRecent just before the load it wants to count.
int Errors() {
    int n = 0;
    for (const eng::LogLine& l : eng::DevLog::Recent()) n += l.level == eng::LogLevel::Error;
    return n;
}

// Tests that call Write load only what they wrote themselves. A test that never calls it reads the
// data folder already in place, which is how the first test gets at the shipped layouts.
class ObstacleLayoutTest : public dl::test::Fixture {
protected:
    // Writes data files into a folder of the test's own and reads from there.
    void Write(const std::string& path, const std::string& text) {
        // An ofstream does not make folders, so "Obstacles" has to exist before the file in it can
        // be opened.
        std::filesystem::create_directories((dir.Path() / path).parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before anything loads it. Writing the same path again replaces the old text.
        std::ofstream(dir.Path() / path) << text;
        eng::TextResources::SetDataFolder(dir.Path());
    }
    dl::test::TempDir dir;
};

TEST_F(ObstacleLayoutTest, TheShippedLayoutsAreAllGoodAndTogetherMoveInEveryWay) {
    ObstacleLayoutList list;
    // The list is read here on its own, to have a count that does not depend on what Load chose to
    // keep.
    ASSERT_TRUE(eng::LoadJsonResource(ObstacleLayouts::kListPath, list, "test"));
    // Cleared after the list is read, so that the error count below covers Load alone.
    eng::DevLog::ClearRecent();
    const std::vector<ObstacleLayout> layouts = ObstacleLayouts::Load(kLane);
    EXPECT_EQ(Errors(), 0);
    ASSERT_EQ(layouts.size(), list.Layouts.size());
    EXPECT_GE(layouts.size(), 3u) << "at least three layouts take turns";
    int slides = 0, lifts = 0, turns = 0;
    // Equal list sizes do not show that each layout is whole, since a bad obstacle is dropped
    // while its file stays. So each file is read again as plain data and the obstacle counts are
    // compared.
    for (const ObstacleLayout& l : layouts) {
        // Every obstacle of the file made it: none was left out.
        ObstacleLayout raw;
        // Source ends in ".json" while resources are asked for without it, so the last five
        // characters come off: "Obstacles/A.json" becomes "Obstacles/A".
        ASSERT_TRUE(eng::LoadJsonResource(l.Source.substr(0, l.Source.size() - 5), raw, "test"));
        EXPECT_EQ(l.Obstacles.size(), raw.Obstacles.size()) << l.Source;
        EXPECT_FALSE(l.Obstacles.empty()) << l.Source;
        for (const ObstacleDef& d : l.Obstacles) {
            // Present tells whether the obstacle's data has that motion, so each sum counts the
            // obstacles using it over all the layouts together; no single layout needs all three.
            slides += d.ObstacleMove.Present;
            lifts += d.ObstacleMoveY.Present;
            turns += d.OsbtacleRotate.Present;
        }
    }
    EXPECT_GT(slides, 0);
    EXPECT_GT(lifts, 0);
    EXPECT_GT(turns, 0);
}

// Each bad obstacle is named by file and field and left out; the good one beside it is kept.
TEST_F(ObstacleLayoutTest, ABadObstacleIsNamedByFileAndFieldAndLeftOut) {
    // The obstacle is the JSON text of one obstacle; the message is how its log line goes on after
    // the file name.
    struct Case {
        const char* obstacle;
        const char* message;
    };
    // The last three cases are about reach, in a lane that ends at x = -4 and 4 and at z = 21. The
    // slide at x = 3 has half its width (0.5), its distance (1) and another 0.02 on each side,
    // giving 1.48 to 4.52; a slide turns only after reaching its end, so it can pass it by part of
    // a step. Yaw 90 lays the 2-wide box along z, from 19.8 to 21.8. The turning box at x = -3
    // would just fit standing still, but its corners sweep a radius of √(1² + 0.1²), about 1.005,
    // to about -4.005.
    const Case cases[] = {
        {R"({"Position": [0, 4], "Size": [0, 1, 1]})", "Obstacles[0].Size[0] is 0"},
        {R"({"Position": [0, 4], "Size": [1, 9, 1]})", "Obstacles[0].Size[1] is 9"},
        {R"({"Position": [0, 4, 1]})", "Obstacles[0].Position has 3 numbers"},
        {R"({"Size": [1, 1]})", "Obstacles[0].Size has 2 numbers"},
        {R"({"ObstacleMove": {"MoveStep": 0}})", "Obstacles[0].ObstacleMove.MoveStep is 0"},
        {R"({"ObstacleMove": {"MoveStep": 0.02, "StartMoveDir": 0}})",
         "Obstacles[0].ObstacleMove.StartMoveDir is 0"},
        {R"({"ObstacleMoveY": {"HighY": -1, "LowY": -1}})", "Obstacles[0].ObstacleMoveY.HighY is -1"},
        {R"({"ObstacleMoveY": {"LowY": -2}})", "Obstacles[0].ObstacleMoveY.LowY is -2"},
        {R"({"ObstacleMoveY": {"LowStaySpace": -1}})", "Obstacles[0].ObstacleMoveY.LowStaySpace is -1"},
        {R"({"ObstacleMoveY": {"StartY": 3}})", "Obstacles[0].ObstacleMoveY.StartY is 3"},
        {R"({"OsbtacleRotate": {"RotateStep": 90}})", "Obstacles[0].OsbtacleRotate.RotateStep is 90"},
        {R"({"ObstacleMove": {}, "OsbtacleRotate": {}})", "Obstacles[0] has 2 motions"},
        {R"({"Position": [3, 4], "Size": [1, 1, 1], "ObstacleMove": {"MoveDistance": 1}})",
         "Obstacles[0] reaches across x from 1.48 to 4.52"},
        {R"({"Position": [0, 20.8], "Size": [2, 1, 0.5], "Yaw": 90})", "Obstacles[0] reaches along z"},
        {R"({"Position": [-3, 0], "Size": [2, 1, 0.2], "OsbtacleRotate": {}})",
         "Obstacles[0] reaches across x"},
    };
    // The list stays the same for all the cases; only the one file it names is rewritten.
    Write("Obstacles/Layouts.json", R"({"Layouts": ["Obstacles/Bad"]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle);
        // The bad obstacle comes first, which makes it Obstacles[0] in every message and shows
        // that loading goes on to the one after it.
        Write("Obstacles/Bad.json", std::string(R"({"Obstacles": [)") + c.obstacle +
                                        R"(, {"Position": [0, 8], "Size": [1, 1, 1]}]})");
        eng::DevLog::ClearRecent();
        const std::vector<ObstacleLayout> layouts = ObstacleLayouts::Load(kLane);
        ASSERT_EQ(layouts.size(), 1u);
        ASSERT_EQ(layouts[0].Obstacles.size(), 1u) << "only the good obstacle is kept";
        // Position is x and z, so 8 here is the z of the good obstacle and tells that the right
        // one was kept.
        EXPECT_EQ(layouts[0].Obstacles[0].Position[1], 8.0f);
        EXPECT_TRUE(
            eng::DevLog::Contains(std::string("Obstacles/Bad.json: ") + c.message, eng::LogLevel::Error));
        EXPECT_TRUE(eng::DevLog::Contains("this obstacle is left out", eng::LogLevel::Error));
        // With exactly one error logged, both texts found above must be in the same line, and the
        // good obstacle drew no complaint.
        EXPECT_EQ(Errors(), 1);
    }
}

// A file that cannot be read as a layout is left out, and the levels take the others in turn;
// without the list there are no layouts at all.
TEST_F(ObstacleLayoutTest, AFileThatCannotBeReadIsLeftOutAndTheOthersKept) {
    // Five names, of which two can be used: Missing gets no file, Typed has a word where the
    // size's numbers belong, and Broken ends in the middle of its array. The good ones stand first
    // and last, so loading has to carry on past all three failures.
    Write("Obstacles/Layouts.json", R"({"Layouts": ["Obstacles/A", "Obstacles/Missing", "Obstacles/Typed",
                                                    "Obstacles/Broken", "Obstacles/B"]})");
    Write("Obstacles/A.json", R"({"Obstacles": [{"Position": [0, 4]}]})");
    Write("Obstacles/Typed.json", R"({"Obstacles": [{"Size": "large"}]})");
    Write("Obstacles/Broken.json", R"({"Obstacles": [)");
    // An object with no fields is valid JSON, so this is a layout without obstacles and not a
    // failed one.
    Write("Obstacles/B.json", "{\n}\n");
    eng::DevLog::ClearRecent();
    const std::vector<ObstacleLayout> layouts = ObstacleLayouts::Load(kLane);
    // The layouts left out leave no gaps: B was fifth in the list and is now at index 1.
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0].Source, "Obstacles/A.json");
    EXPECT_EQ(layouts[0].Obstacles.size(), 1u);
    EXPECT_EQ(layouts[1].Source, "Obstacles/B.json");
    EXPECT_TRUE(layouts[1].Obstacles.empty()) << "an empty layout is a rest between the others";
    EXPECT_TRUE(eng::DevLog::Contains("Obstacles/Missing: the layout is missing", eng::LogLevel::Error));
    EXPECT_TRUE(eng::DevLog::Contains("Obstacles/Typed.json: Obstacles[0].Size", eng::LogLevel::Error));
    EXPECT_TRUE(eng::DevLog::Contains("Obstacles/Broken.json: the layout is left out", eng::LogLevel::Error));

    // Only the list goes. A.json and B.json are still in the folder, so the empty result shows
    // that layouts are found through the list and not by looking through the folder.
    std::filesystem::remove(dir.Path() / "Obstacles/Layouts.json");
    eng::DevLog::ClearRecent();
    EXPECT_TRUE(ObstacleLayouts::Load(kLane).empty());
    EXPECT_TRUE(
        eng::DevLog::Contains("no list of layouts; even levels have no obstacles", eng::LogLevel::Error));
}

// Each layout is built switched off; each obstacle stands where its data puts it, a box of its
// size on its base, a kinematic body with its motion when it moves, static when it does not, and
// drawn at its size.
TEST_F(ObstacleLayoutTest, TheBuilderMakesEachObstacleABodyOfItsSizeWithItsMotion) {
    ObstacleLayout layout;
    // Read straight from text and not through Load, so the builder is tested without data files or
    // lane checks. There is one obstacle for each motion and one without any.
    eng::JsonReader reader(R"({"Obstacles": [
        {"Position": [1, 4], "Size": [2, 1, 0.5], "Yaw": 90,
         "ObstacleMove": {"MoveDistance": 1.2, "MoveStep": 0.03, "StartMoveDir": -1}},
        {"Position": [-1, 6], "Size": [2, 1.1, 1],
         "ObstacleMoveY": {"HighY": 0, "LowY": -1, "HighStaySpace": 2, "LowStaySpace": 3, "StartY": -1}},
        {"Position": [0, 9], "Size": [2.6, 0.9, 0.35], "OsbtacleRotate": {"RotateStep": -1.5}},
        {"Position": [2, 12], "Size": [1, 1, 1]}]})",
                           "test");
    ASSERT_TRUE(reader.Read(layout));
    eng::Scene scene{1};
    eng::GameObject& lane = scene.CreateObject("Lane");
    // The empty second layout still gets its own entry in Scenes, so that an index means the same
    // layout in the data and in the manager.
    ObstacleSceneMgr& mgr = ObstacleLayouts::Build(scene, lane, {layout, ObstacleLayout{}});
    EXPECT_EQ(ObstacleSceneMgr::Instance(), &mgr);
    ASSERT_EQ(mgr.SceneCount(), 2);
    EXPECT_FALSE(mgr.Scenes[0]->ActiveSelf());
    EXPECT_FALSE(mgr.Scenes[1]->ActiveSelf());
    // The checks below need the layout switched on: the drawn part must be active in the
    // hierarchy, and the motions take up their starting state when they are shown.
    mgr.ShowScene(0);

    const auto& places = mgr.Scenes[0]->Children();
    ASSERT_EQ(places.size(), 4u);
    // Each obstacle is two objects: a place holding the position and yaw, and its first child
    // holding the box and motion. The motions set the child's local position or rotation, and a
    // slide starts from local zero, so the place keeps the obstacle where its data put it.
    auto body = [&](size_t i) { return places[i]->Children()[0].get(); };
    EXPECT_EQ(places[0]->GetTransform().LocalPosition(), eng::Vec3(1, 0, 4));
    // Forward is +z when unturned; a yaw of 90 degrees turns it to +x.
    EXPECT_NEAR(places[0]->GetTransform().Forward().x, 1, 1e-5f) << "turned by its yaw";

    struct Case {
        size_t index;
        eng::Vec3 size;
        bool kinematic;
    };
    for (Case c : {Case{0, {2, 1, 0.5f}, true}, Case{1, {2, 1.1f, 1}, true},
                   Case{2, {2.6f, 0.9f, 0.35f}, true}, Case{3, {1, 1, 1}, false}}) {
        SCOPED_TRACE(c.index);
        eng::GameObject* b = body(c.index);
        auto* box = b->GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Size(), c.size);
        // The box's origin is at its base, so its center is half its height up: 0.55 for the lift,
        // which is 1.1 high.
        EXPECT_EQ(box->Center(), eng::Vec3(0, c.size.y * 0.5f, 0)) << "it stands on its base";
        auto* rb = b->GetComponent<eng::Rigidbody>();
        // The fourth obstacle has no motion and must have no Rigidbody at all, not merely one that
        // is at rest.
        EXPECT_EQ(rb != nullptr, c.kinematic);
        if (rb) {
            EXPECT_TRUE(rb->IsKinematic());
        }
        eng::MeshRenderer* look = b->GetComponentInChildren<eng::MeshRenderer>();
        ASSERT_NE(look, nullptr) << "it is drawn";
        EXPECT_TRUE(look->GetGameObject().ActiveInHierarchy());
    }
    ObstacleMove* slide = body(0)->GetComponent<ObstacleMove>();
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->MoveDistance, 1.2f);
    EXPECT_EQ(slide->MoveStep, 0.03f);
    EXPECT_EQ(slide->MoveDir, -1) << "heading its start direction once shown";
    ObstacleMoveY* lift = body(1)->GetComponent<ObstacleMoveY>();
    ASSERT_NE(lift, nullptr);
    // StartY is a height within the place: the place stands at y = 0 and the body is made at -1
    // below it.
    EXPECT_EQ(lift->OriPosition, eng::Vec3(0, -1, 0)) << "made at its start height";
    EXPECT_EQ(lift->HighStaySpace, 2.0f);
    EXPECT_EQ(lift->LowStaySpace, 3.0f);
    // StaySpace is the rest now running. Starting at LowY it takes the low time, 3, and not the
    // high time, 2.
    EXPECT_EQ(lift->StaySpace, 3.0f) << "made low, it rests its low time first";
    OsbtacleRotate* turn = body(2)->GetComponent<OsbtacleRotate>();
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->RotateStep, -1.5f);
}

}  // namespace
