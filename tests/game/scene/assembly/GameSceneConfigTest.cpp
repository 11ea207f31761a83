// The scene's tunables: the shipped file reads cleanly, and every kind of bad value is reported
// with the file and the key and keeps the built-in value.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DevLog.h"
#include "game/scene/assembly/GameSceneConfig.h"
#include "tests/support/Fixture.h"

namespace {

class GameSceneConfigTest : public dl::test::Fixture {};

TEST_F(GameSceneConfigTest, TheShippedFileReadsWithoutAProblem) {
    // With no argument, Load reads the shipped scene file, so the numbers below have to change
    // along with that file.
    const GameSceneConfig c = GameSceneConfig::Load();
    EXPECT_FALSE(eng::DevLog::Contains("", eng::LogLevel::Warn));
    EXPECT_EQ(c.Lane.Width, 8);
    EXPECT_EQ(c.Lane.Length, 28);
    EXPECT_EQ(c.EnemyBirth.Count, 6);
    EXPECT_EQ(c.PlayerBirth.Count, 3);
    EXPECT_EQ(c.EnemyClasses.size(), 9u);
    // The class lookups return a pointer that is null for an unknown name, so these assertions
    // stop the test before the scale is read through one.
    ASSERT_NE(c.PlayerClass("Stickman_x1.5"), nullptr);
    ASSERT_NE(c.EnemyClass("Stickman_x5"), nullptr);
    EXPECT_FLOAT_EQ(c.EnemyClass("Stickman_x5")->Scale, 2.5f);
    // The walls' colliders stand higher than the hand, so no die clears them.
    EXPECT_GT(c.Lane.WallColliderHeight, c.DiceHand.y + 1);
}

TEST_F(GameSceneConfigTest, BadValuesAreReportedAndKeepTheBuiltInValue) {
    // A default-constructed config holds the built-in values, which the rows below compare against
    // as their second argument.
    const GameSceneConfig builtIn;
    struct Case {
        const char* text;
        const char* reported;  // in the dev-log line, beside the file name
        // A plain function pointer, so the lambdas in the table can capture nothing and must judge
        // by their two arguments alone.
        bool (*kept)(const GameSceneConfig&, const GameSceneConfig&);
    };
    // Most rows break one key and expect its built-in value back. Some expect a particular result
    // instead: a width of 7.6 ends as 8, a wall that is too low ends at least 1.5 above the hand,
    // and of two entries for the same class the first one wins, giving scale 4 and not 9.
    const Case cases[] = {
        {R"({"Lane": {"Width": "wide"}})", "Lane.Width",
         [](auto& c, auto& d) { return c.Lane.Width == d.Lane.Width; }},
        {R"({"Lane": {"Width": -3}})", "Lane.Width",
         [](auto& c, auto& d) { return c.Lane.Width == d.Lane.Width; }},
        {R"({"Lane": {"Length": 1e9}})", "Lane.Length",
         [](auto& c, auto& d) { return c.Lane.Length == d.Lane.Length; }},
        {R"({"Lane": {"Width": 7.6}})", "Lane.Width", [](auto& c, auto&) { return c.Lane.Width == 8; }},
        // Walls lower than the hand let dice off the lane.
        {R"({"Lane": {"WallColliderHeight": 0.5}})", "Lane.WallColliderHeight",
         [](auto& c, auto&) { return c.Lane.WallColliderHeight >= c.DiceHand.y + 1.5f; }},
        {R"({"EnemyBirth": {"Count": 2}})", "EnemyBirth.Count",
         [](auto& c, auto&) { return c.EnemyBirth.Count == 6; }},
        {R"({"PlayerBirth": {"Count": 5}})", "PlayerBirth.Count",
         [](auto& c, auto&) { return c.PlayerBirth.Count == 3; }},
        {R"({"Camera": {"Position": [1, 2]}})", "Camera.Position",
         [](auto& c, auto& d) { return c.Camera.Position == d.Camera.Position; }},
        {R"({"Camera": {"Position": [0, 10, 5], "LookAt": [0, 10, 5]}})", "Camera.Position",
         [](auto& c, auto& d) { return c.Camera.LookAt == d.Camera.LookAt; }},
        {R"({"Colors": {"Sky": [2, 0, 0]}})", "Colors.Sky",
         [](auto& c, auto& d) { return c.Colors.Sky == d.Colors.Sky; }},
        {R"({"Light": {"Direction": [0, 1, 0]}})", "Light.Direction",
         [](auto& c, auto& d) { return c.Light.Direction == d.Light.Direction; }},
        {R"({"EnemyClasses": [{"Name": "Stickman_x7", "Scale": 3}]})", "Stickman_x7",
         [](auto& c, auto&) { return c.EnemyClasses.size() == 9 && c.EnemyClass("Stickman_x7") == nullptr; }},
        {R"({"EnemyClasses": [{"Name": "Stickman_x2", "Radius": -1}]})", "EnemyClasses[0].Radius",
         [](auto& c, auto&) {
             // Only the bad radius falls back. The size stays 9 because a list naming one class is
             // merged into the built-in table and does not replace it.
             return c.EnemyClass("Stickman_x2")->Radius == 0.3f && c.EnemyClasses.size() == 9;
         }},
        {R"({"EnemyClasses": [{"Name": "Stickman_x2", "Scale": 4}, {"Name": "Stickman_x2", "Scale": 9}]})",
         "listed already", [](auto& c, auto&) { return c.EnemyClass("Stickman_x2")->Scale == 4; }},
        {R"({"PlayerClasses": []})", "PlayerClasses lacks",
         [](auto& c, auto&) { return c.PlayerClass("Stickman_x1.5") != nullptr; }},
        {"{ not json", "scene.json", [](auto& c, auto& d) { return c.Lane.Width == d.Lane.Width; }},
    };
    // Every row runs even when an earlier one fails, and the trace names the row by its JSON text.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Without this, a report from an earlier row could satisfy a later one: three rows expect
        // the same Lane.Width key.
        eng::DevLog::ClearRecent();
        // The second argument is the name that reports must carry; the text itself comes from the
        // row.
        const GameSceneConfig c = GameSceneConfig::FromText(k.text, "scene.json");
        EXPECT_TRUE(eng::DevLog::Contains("scene.json", eng::LogLevel::Error));
        EXPECT_TRUE(eng::DevLog::Contains(k.reported, eng::LogLevel::Error));
        EXPECT_TRUE(k.kept(c, builtIn));
    }
}

TEST_F(GameSceneConfigTest, AMissingFileIsReportedAndPlaysWithTheBuiltInValues) {
    // A failed load still returns a usable config, so the caller gets the full class table and
    // lane size along with the error.
    const GameSceneConfig c = GameSceneConfig::Load("Scene/NoSuchScene");
    EXPECT_TRUE(eng::DevLog::Contains("Scene/NoSuchScene", eng::LogLevel::Error));
    EXPECT_EQ(c.Lane.Width, GameSceneConfig{}.Lane.Width);
    EXPECT_EQ(c.EnemyClasses.size(), 9u);
}

}  // namespace
