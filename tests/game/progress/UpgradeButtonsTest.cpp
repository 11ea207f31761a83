#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/io/MemorySettingsStore.h"
#include "engine/io/Settings.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/progress/BirthCountUpgrade.h"
#include "game/progress/BirthTimeUpgrade.h"
#include "game/progress/DiceTimeUpgrade.h"
#include "game/progress/GameUpgrade.h"
#include "game/ui/UIEventManager.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

struct KCount : UpgradeBase {
    using UpgradeBase::GetKCount;
};

TEST(UpgradeButtonsTest, PricesAreAbbreviatedInThousands) {
    struct Case {
        int count;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{-1500, "-1500"}, Case{1000, "1K"}, Case{1500, "1.5K"},
                         Case{1050, "1.05K"}, Case{1234, "1.234K"}, Case{1001, "1.001K"}, Case{10500, "10.5K"},
                         Case{20000, "20K"}, Case{INT_MAX, "2147483.647K"}})
        EXPECT_EQ(KCount::GetKCount(c.count), c.text) << c.count;
}

// One button of each kind on a canvas, as the start screen's items carry them, and a listener on
// the "Upgrade" message.
class UpgradePurchaseTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        GameUpgrade::Instance().Init();
        canvas = &uitest::MakeCanvas(scene);
        MessageMgr::AddMsgListener("Upgrade", MessageMgr::MessageDelegate(this, [this](const MessageKeyValue& kv) {
                                       heard.push_back(kv.key);
                                   }));
    }
    template <class T>
    T& MakeButton(const char* name) {
        eng::GameObject& item = scene.CreateObject(name, canvas);
        item.SetActive(false);
        auto& b = item.AddComponent<T>();
        b.UpgradeLvText = &scene.CreateObject("Level", &item).AddComponent<eng::Text>();
        b.UpgradeCostText = &scene.CreateObject("Price", &item).AddComponent<eng::Text>();
        b.UpgradeBtn = &uitest::MakeBox(scene, item, "Buy", {0, 0}, {200, 80});
        b.MaxLvTip = &scene.CreateObject("Max", &item);
        item.SetActive(true);
        scene.Tick(1.0f / 60);  // the first frame: the buy button's click is installed
        return b;
    }
    void Click(UpgradeBase& b) {
        eng::PointerEventData data;
        UIEventManager::Get(*b.UpgradeBtn).OnPointerClick(data);
    }
    PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }

    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
    std::vector<std::string> heard;
};

TEST_F(UpgradePurchaseTest, AFreshInstallShowsLevelOneAndItsPrice) {
    auto& b = MakeButton<BirthCountUpgrade>("StickmanBirthUpgrade");
    EXPECT_EQ(b.UpgradeLvText->text, "Level 1");
    EXPECT_EQ(b.UpgradeCostText->text, "100");
    EXPECT_TRUE(b.UpgradeBtn->ActiveSelf());
    EXPECT_FALSE(b.MaxLvTip->ActiveSelf());
}

// Each button, at a level of its own, buys its own next level with an exact balance, leaving 0
// coins, and says so by message; too few coins buy nothing and say nothing. The prices are the
// shipped table's.
TEST_F(UpgradePurchaseTest, AClickBuysTheNextLevelWhenTheBalanceCoversIt) {
    struct Case {
        const char* key;
        std::function<UpgradeBase&()> make;
        std::function<int32_t()> level;
        int32_t start, price;
        const char *shown, *next;
    };
    PlayerPrefsManager& prefs = Prefs();
    prefs.BirthCountLevel(1);
    prefs.BirthTimeLevel(6);
    prefs.DiceTimeLevel(9);
    const Case cases[] = {
        {"BirthCount", [&]() -> UpgradeBase& { return MakeButton<BirthCountUpgrade>("A"); },
         [&] { return prefs.BirthCountLevel(); }, 1, 100, "100", "250"},
        {"BirthTime", [&]() -> UpgradeBase& { return MakeButton<BirthTimeUpgrade>("B"); },
         [&] { return prefs.BirthTimeLevel(); }, 6, 850, "850", "1.5K"},
        {"DiceTime", [&]() -> UpgradeBase& { return MakeButton<DiceTimeUpgrade>("C"); },
         [&] { return prefs.DiceTimeLevel(); }, 9, 2025, "2.025K", "2.25K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        heard.clear();
        UpgradeBase& b = c.make();
        EXPECT_EQ(b.UpgradeCostText->text, c.shown);
        prefs.PlayerCoin(c.price - 1);
        Click(b);
        EXPECT_EQ(c.level(), c.start);
        EXPECT_EQ(prefs.PlayerCoin(), c.price - 1);
        EXPECT_TRUE(heard.empty());

        prefs.PlayerCoin(c.price);
        Click(b);
        EXPECT_EQ(c.level(), c.start + 1);
        EXPECT_EQ(prefs.PlayerCoin(), 0);
        EXPECT_EQ(heard, std::vector<std::string>{c.key});
        EXPECT_EQ(b.UpgradeLvText->text, "Level " + std::to_string(c.start + 1));
        EXPECT_EQ(b.UpgradeCostText->text, c.next) << "the next level's price";
    }
}

// Reaching the top level hides the buy button and shows the marker with the last row's price; a
// click that still arrives (or a saved level beyond the top) buys nothing and takes no coins.
TEST_F(UpgradePurchaseTest, NothingIsBoughtAtTheTopLevel) {
    Prefs().BirthCountLevel(14);
    auto& b = MakeButton<BirthCountUpgrade>("Item");
    Prefs().PlayerCoin(1'000'000);
    Click(b);
    EXPECT_EQ(Prefs().BirthCountLevel(), 15);
    EXPECT_FALSE(b.UpgradeBtn->ActiveSelf());
    EXPECT_TRUE(b.MaxLvTip->ActiveSelf());
    EXPECT_EQ(b.UpgradeLvText->text, "Level 15");
    EXPECT_EQ(b.UpgradeCostText->text, "3.6K") << "the level-15 row's price";

    const int32_t coins = Prefs().PlayerCoin();
    heard.clear();
    Click(b);
    EXPECT_EQ(Prefs().PlayerCoin(), coins) << "no coins taken at level 15";
    EXPECT_EQ(Prefs().BirthCountLevel(), 15);
    EXPECT_TRUE(heard.empty());

    Prefs().BirthCountLevel(99);
    b.UpdateText();
    EXPECT_EQ(b.UpgradeLvText->text, "Level 15");
    Click(b);
    EXPECT_EQ(Prefs().PlayerCoin(), coins);
    EXPECT_EQ(Prefs().BirthCountLevel(), 99) << "a bad saved level is read, not rewritten";

    Prefs().BirthCountLevel(-3);  // reads as level 1: the purchase makes it 2
    b.UpdateText();
    EXPECT_EQ(b.UpgradeLvText->text, "Level 1");
    Click(b);
    EXPECT_EQ(Prefs().BirthCountLevel(), 2);
}

// The new balance and the new level are saved together. A store that cannot write holds both in
// memory: the purchase shows and takes effect, and both reach the store once it can write.
TEST_F(UpgradePurchaseTest, APurchaseThatCannotBeSavedYetIsHeldAndSavedLater) {
    auto store = std::make_unique<eng::MemorySettingsStore>();
    eng::MemorySettingsStore& memory = *store;
    eng::Settings::Use(std::move(store));
    auto& b = MakeButton<DiceTimeUpgrade>("Item");
    Prefs().PlayerCoin(5000);
    memory.FailWrites(true);
    Click(b);
    EXPECT_EQ(Prefs().PlayerCoin(), 5000 - 150);  // the shipped price of dice-interval level 1
    EXPECT_EQ(Prefs().DiceTimeLevel(), 2);
    EXPECT_EQ(b.UpgradeLvText->text, "Level 2");
    EXPECT_EQ(heard, std::vector<std::string>{"DiceTime"});
    EXPECT_TRUE(memory.HasUnsavedProgress());
    memory.FailWrites(false);
    EXPECT_TRUE(memory.Flush());
    EXPECT_FALSE(memory.HasUnsavedProgress());
}

}  // namespace
