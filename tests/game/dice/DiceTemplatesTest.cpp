// The shipped dice, pinned: each template's face value on each side of its own frame, its kind, and
// opposite faces summing to 7. The table is the dice's design, written out, not read from the code.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Scene.h"
#include "game/dice/DiceTemplates.h"
#include "game/dice/GameDice.h"
#include "game/dice/kit/DiceSides.h"
#include "tests/support/Fixture.h"

namespace {

class DiceTemplatesTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

struct Shipped {
    const char* name;
    DiceType type;
    std::array<int, 6> faces;  // on +y, −y, +z, −z, +x, −x
};

const Shipped kShipped[] = {
    {"PlayerDice", DiceType::None, {1, 6, 2, 5, 3, 4}},
    {"AnimalDice_Cow", DiceType::DiceBaseAnimal, {1, 6, 2, 5, 3, 4}},
    {"AnimalDice_Pig", DiceType::DiceBaseAnimal, {2, 5, 1, 6, 4, 3}},
    {"PlantDice_Sunflower", DiceType::DiceBasePlant, {1, 6, 3, 4, 2, 5}},
    {"PlantDice_Cactus", DiceType::DiceBasePlant, {3, 4, 2, 5, 1, 6}},
    {"LuckyDice", DiceType::None, {6, 1, 5, 2, 4, 3}},
};

TEST_F(DiceTemplatesTest, EachShippedDieHasItsFacesOnItsAxes) {
    const eng::Vec3 axes[6] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    DiceTemplates::Register(scene.GetTemplates());
    eng::GameObject& holder = scene.CreateObject("Templates");
    holder.SetActive(false);
    for (const Shipped& die : kShipped) {
        SCOPED_TRACE(die.name);
        eng::GameObject* o = DiceTemplates::MakeTemplateObject(scene, die.name, holder);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->GetComponent<GameDice>(), nullptr);
        EXPECT_EQ(o->GetComponent<GameDice>()->DiceType, die.type);
        const DiceSides* sides = o->GetComponent<DiceSides>();
        ASSERT_NE(sides, nullptr);
        ASSERT_EQ(sides->Sides.size(), 6u);
        std::array<int, 6> faces{};
        for (size_t a = 0; a < 6; ++a) {
            int found = 0;
            for (const DiceSide& s : sides->Sides)
                if (glm::dot(s.Direction, axes[a]) > 0.999f) {
                    faces[a] = s.FaceValue();
                    ++found;
                }
            EXPECT_EQ(found, 1) << "sides along axis " << a;
        }
        EXPECT_EQ(faces, die.faces);
        // Every shipped die is a real one: opposite faces sum to 7.
        for (size_t a = 0; a < 6; a += 2) EXPECT_EQ(faces[a] + faces[a + 1], 7) << "axis " << a / 2;
    }
}

}  // namespace
