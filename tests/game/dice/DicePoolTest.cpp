/*
 * Exercises the dice pools and the catalogue they draw templates from, on the small scene that
 * DiceScene builds. Each test fetches dice with GetFreeDice, marks them used with Init and returns
 * them with Recycle or RecycleAllDice, so what is checked is which die comes back and whether
 * Caches grew. A pool chooses its template on its first frame or first request, whichever comes
 * first, so a test must set the template field or saved preference before then. The later tests
 * take away templates, dice or the pool itself and expect null and a logged error rather than a
 * touch of freed memory.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/dice/DicePrefabManager.h"
#include "game/dice/EnemyDiceCache.h"
#include "game/dice/LuckyDiceCache.h"
#include "tests/game/dice/DiceScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::DiceScene;

class DicePoolTest : public dl::test::Fixture {
protected:
    // A catalogue of three plant dice and two animal dice.
    DicePrefabManager& Catalogue(DiceScene& s) {
        // The order matters to the tests below: indices 0 and 2 are animal dice, and 1, 3 and 4
        // are plant dice. Sunflower stands at both 1 and 4, which gives the lookup by id a
        // duplicate to resolve and the random draw two separate entries with one name.
        auto& m = s.scene.CreateObject("DicePrefabManager").AddComponent<DicePrefabManager>();
        for (auto name : {"AnimalDice_Cow", "PlantDice_Sunflower", "AnimalDice_Pig", "PlantDice_Cactus",
                          "PlantDice_Sunflower"})
            m.DicePrefabs.push_back(DiceTemplates::MakeTemplateObject(s.scene, name, *s.holder));
        return m;
    }
    template <class Pool>
    Pool& MakePool(DiceScene& s, const char* name) {
        // Returns before a frame has run, so the caller can still fill in the pool's template
        // field.
        eng::GameObject& o = s.scene.CreateObject(name);
        return o.AddComponent<Pool>();
    }
};

TEST_F(DicePoolTest, HandsOutTheFirstFreeDieAndGrowsOnlyWhenAllAreBusy) {
    DiceScene s;
    GameDice* first = s.pool->GetFreeDice();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.pool->GetFreeDice(), first);  // handing out does not mark it used
    // Init is what marks a die as used. Without it the next request would return the same die, as
    // the line above shows.
    first->Init({0, 0, 0});
    GameDice* second = s.pool->GetFreeDice();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetGameObject().Parent(), s.thrower);
    EXPECT_EQ(second->GetTransform().LocalPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(s.pool->GetFreeDice(), second);  // first in use, second free
    second->Init({0, 0, 0});
    GameDice* third = s.pool->GetFreeDice();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    third->Init({0, 0, 0});
    // Caches keeps the dice in the order they were made, and a request takes the first free one in
    // that order.
    ASSERT_EQ(s.pool->Caches.size(), 3u);
    EXPECT_EQ(s.pool->Caches[0], first);
    EXPECT_EQ(s.pool->Caches[1], second);

    s.pool->RecycleAllDice();
    for (GameDice* d : s.pool->Caches) {
        EXPECT_FALSE(d->IsUsing());
        EXPECT_FALSE(d->GetGameObject().ActiveSelf());
    }
    // After the recycle the search starts again from the front, and the three dice are reused
    // instead of a fourth being made.
    EXPECT_EQ(s.pool->GetFreeDice(), first);
    EXPECT_EQ(s.pool->Caches.size(), 3u);
}

TEST_F(DicePoolTest, PlayerPoolCopiesCountAsNoKindAndKeepTheirId) {
    DiceScene s;
    eng::GameObject* cow = DiceTemplates::MakeTemplateObject(s.scene, "AnimalDice_Cow", *s.holder);
    auto& pool = MakePool<PlayerDiceCache>(s, "PlayerPool");
    pool.Dice = cow;
    s.Frames(1);  // the pool chooses its template on its first frame
    EXPECT_EQ(pool.DicePrefab, cow);
    // The pool changes the kind on the template itself, not only on its copies: the cow template
    // is an animal die until the pool chooses it.
    EXPECT_EQ(cow->GetComponent<DiceObject>()->DiceType, DiceType::None);
    GameDice* d = pool.GetFreeDice();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DiceType, DiceType::None);
    EXPECT_EQ(d->DiceId, "AnimalDice_Cow");

    auto& lucky = MakePool<LuckyDiceCache>(s, "LuckyPool");
    lucky.DPrefab = DiceTemplates::MakeTemplateObject(s.scene, DiceTemplates::LuckyDice, *s.holder);
    // Asked before its first frame, the pool chooses its template first.
    GameDice* l = lucky.GetFreeDice();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->DiceId, "LuckyDice");
}

TEST_F(DicePoolTest, CatalogueDrawsUniformlyAmongDiceOfTheRequestedKind) {
    // A fixed seed makes the 3000 draws the same on each run, so the tolerance below cannot fail
    // by chance.
    DiceScene s(42);
    DicePrefabManager& m = Catalogue(s);
    EXPECT_EQ(DicePrefabManager::Instance, &m);
    std::map<eng::GameObject*, int> counts;
    const int draws = 3000;
    // Counting by object rather than by name keeps the two Sunflower templates apart, so three
    // keys are expected and not two.
    for (int i = 0; i < draws; ++i) counts[m.GetDicePrefabByType(DiceType::DiceBasePlant)]++;
    ASSERT_EQ(counts.size(), 3u);
    for (int i : {1, 3, 4}) {
        EXPECT_EQ(m.DicePrefabs[i]->GetComponent<DiceObject>()->DiceType, DiceType::DiceBasePlant);
        // The standard deviation of a share of 1/3 over 3000 draws is about 0.0086, so 0.04 allows
        // more than four of them. A draw by distinct name would give Cactus about 1/2 and fail.
        EXPECT_NEAR(counts[m.DicePrefabs[i]] / double(draws), 1.0 / 3.0, 0.04) << i;
    }
    EXPECT_EQ(m.GetDicePrefabById("PlantDice_Cactus"), m.DicePrefabs[3]);
    EXPECT_EQ(m.GetDicePrefabById("PlantDice_Sunflower"), m.DicePrefabs[1]);  // the first of two
    EXPECT_EQ(m.GetDicePrefabById("Nope"), nullptr);
}

TEST_F(DicePoolTest, EnemyPoolUsesTheSavedKind) {
    struct Case {
        int saved;  // < 0: nothing saved (the default is the plant kind)
        DiceType want;
    };
    for (const Case c : {Case{-1, DiceType::DiceBasePlant}, Case{0, DiceType::DiceBaseAnimal},
                         Case{1, DiceType::DiceBasePlant}}) {
        // The template is drawn at random within the kind, so several seeds check that the kind
        // holds whichever die is drawn.
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            // The reset comes first so that the case with nothing saved does not see a value left
            // by an earlier pass. The preference is then written before the pool exists, and so
            // before it can choose a template.
            eng::ProcessReset::ResetAll();
            if (c.saved >= 0) PlayerPrefsManager::Instance().EnemyDiceType(c.saved);
            DiceScene s(seed);
            Catalogue(s);
            auto& pool = MakePool<EnemyDiceCache>(s, "EnemyPool");
            s.Frames(1);
            ASSERT_NE(pool.DicePrefab, nullptr);
            EXPECT_EQ(pool.DicePrefab->GetComponent<DiceObject>()->DiceType, c.want);
            GameDice* d = pool.GetFreeDice();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->DiceType, c.want);
        }
    }
}

TEST_F(DicePoolTest, MissingTemplatesAreConfigurationErrorsNotCrashes) {
    DiceScene s;
    Catalogue(s);
    PlayerPrefsManager::Instance().EnemyDiceType(7);  // no such kind
    auto& enemy = MakePool<EnemyDiceCache>(s, "EnemyPool");
    s.Frames(1);
    EXPECT_TRUE(eng::DevLog::Contains("DicePrefabManager.DicePrefabs (5 templates) holds no die of type 7",
                                      eng::LogLevel::Error));
    EXPECT_EQ(enemy.GetFreeDice(), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("EnemyPool: DiceCache has no die template", eng::LogLevel::Error));

    // No template is set and no frame is run, so the request itself makes the pool look for one,
    // find none and report it.
    auto& empty = MakePool<PlayerDiceCache>(s, "EmptyPool");
    EXPECT_EQ(empty.GetFreeDice(), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("EmptyPool: DiceCache has no die template", eng::LogLevel::Error));

    auto& stray = MakePool<PlayerDiceCache>(s, "StrayPool");
    // A plain object that did not come from MakeTemplateObject. It is refused by name, and Caches
    // stays empty, so no null entry is left behind for later requests to trip over.
    stray.Dice = &s.scene.CreateObject("HandMadeDie");
    EXPECT_EQ(stray.GetFreeDice(), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("StrayPool: die template \"HandMadeDie\" is not a registered template",
                                      eng::LogLevel::Error));
    EXPECT_TRUE(stray.Caches.empty());
}

TEST_F(DicePoolTest, EnemyPoolWithoutCatalogueIsReported) {
    DiceScene s;
    auto& enemy = MakePool<EnemyDiceCache>(s, "EnemyPool");
    // Catalogue is not called in this test, so the pool has no manager to ask.
    EXPECT_EQ(enemy.GetFreeDice(), nullptr);
    EXPECT_TRUE(
        eng::DevLog::Contains("EnemyPool: EnemyDiceCache needs a DicePrefabManager", eng::LogLevel::Error));
}

TEST_F(DicePoolTest, DestroyedDiceLeaveTheirPool) {
    DiceScene s;
    GameDice* a = s.pool->GetFreeDice();
    a->Init({0, 0, 0});
    GameDice* b = s.pool->GetFreeDice();
    b->Init({0, 0, 0});
    // Recycled first, so that a would be the next free die if the pool looked only at use.
    // Destroying it merely marks it until the next frame, and the pool has to honour that mark.
    a->Recycle(true);
    s.scene.Destroy(a->GetGameObject());
    GameDice* c = s.pool->GetFreeDice();
    EXPECT_NE(c, a) << "a die marked destroyed is not handed out";
    c->Init({0, 0, 0});
    s.Frames(1);  // a is freed; the sanitizer build sees any touch of it
    EXPECT_EQ(s.pool->Caches, (std::vector<GameDice*>{b, c}));
    s.pool->RecycleAllDice();
    EXPECT_EQ(s.pool->GetFreeDice(), b);

    // A die that outlives its pool goes quietly.
    eng::GameObject& hand = s.scene.CreateObject("Hand");
    // Moved under another parent so that b does not depend on the thrower's object. The pool is
    // then gone a frame before b is destroyed, and b's own removal must cope with having no pool
    // to leave.
    b->SetParent(&hand, {0, 0, 0});
    s.scene.Destroy(*s.pool);
    s.Frames(1);
    s.scene.Destroy(b->GetGameObject());
    s.Frames(1);
}

TEST_F(DicePoolTest, DestroyedTemplatesAreNotCopied) {
    DiceScene s;
    DicePrefabManager& m = Catalogue(s);
    // Indexing inside the loop relies on the list keeping its positions until the frame below
    // runs. Afterwards two of the five templates are left, the count the error message quotes.
    for (int i : {1, 3, 4}) s.scene.Destroy(*m.DicePrefabs[i]);  // every plant die
    s.Frames(1);  // the sanitizer build sees any touch of the freed templates
    EXPECT_EQ(m.GetDicePrefabById("PlantDice_Cactus"), nullptr);
    EXPECT_EQ(m.GetDicePrefabByType(DiceType::DiceBasePlant), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("DicePrefabManager.DicePrefabs (2 templates) holds no die of type DiceBasePlant",
                                      eng::LogLevel::Error));
    EXPECT_EQ(m.GetDicePrefabByType(DiceType::DiceBaseAnimal)->GetComponent<DiceObject>()->DiceType,
              DiceType::DiceBaseAnimal);

    // The player's template, after the pool has chosen it.
    GameDice* d = s.pool->GetFreeDice();
    // With the only die in use, the next request has to make a copy, and that is where the missing
    // template shows.
    d->Init({0, 0, 0});
    s.scene.Destroy(*s.playerTemplate);
    s.Frames(1);
    EXPECT_EQ(s.pool->GetFreeDice(), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("Thrower: DiceCache has no die template", eng::LogLevel::Error));
}

}  // namespace
