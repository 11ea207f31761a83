/*
 * Answers what each upgrade level is worth and costs, from a table that is read from a text
 * resource and patched with built-in rows. Each lookup goes through Table(), which runs Init on
 * first use, and then picks a row by the saved level, clamped and less one. Init reads the file
 * into a fresh table, has Mend replace bad rows, and only then installs it, so the getters index
 * it without checks of their own. Levels and coins are fetched from PlayerPrefsManager on each
 * call, so a saved change shows in the next answer.
 */
#include "game/progress/GameUpgrade.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/DevLog.h"
#include "engine/io/JsonReader.h"
#include "engine/io/TextResources.h"
#include "game/core/GameReset.h"
#include "game/core/PlayerPrefsManager.h"

std::unique_ptr<GameUpgrade> GameUpgrade::Mgr;

namespace {

constexpr std::string_view kTag = "upgrades";
constexpr const char* kResource = "Upgrade/PlayerUpgrade";
// Sizes the built-in arrays and must stay equal to UpgradeMaxLevel(): Clamped lets levels up to
// that maximum through, and Mend guarantees only this many rows.
constexpr int kLevels = 15;

// clang-format off
constexpr int32_t kBirthCount[kLevels]     = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
constexpr int32_t kBirthCountCost[kLevels] = {100, 250, 400, 550, 700, 850, 1000, 1150, 1300, 1450, 1600, 1800, 2000, 2200, 2400};
constexpr float kBirthTime[kLevels]        = {3.5f, 3.35f, 3.2f, 3.05f, 2.9f, 2.75f, 2.6f, 2.45f, 2.3f, 2.15f, 2.0f, 1.9f, 1.8f, 1.7f, 1.6f};
constexpr int32_t kBirthTimeCost[kLevels]  = {120, 250, 400, 550, 700, 850, 1000, 1150, 1300, 1450, 1600, 1800, 2000, 2200, 2420};
constexpr float kDiceTime[kLevels]         = {5.5f, 5.25f, 5.0f, 4.75f, 4.5f, 4.25f, 4.0f, 3.75f, 3.5f, 3.3f, 3.1f, 2.9f, 2.7f, 2.55f, 2.4f};
// Element i is the price of leaving level i + 1: at level 1 the next dice-time level costs 150
// coins, at level 2 it costs 300.
constexpr int32_t kDiceTimeCost[kLevels]   = {150, 300, 450, 600, 750, 900, 1050, 1200, 1350, 1500, 1650, 1850, 2050, 2250, 2550};
// clang-format on

std::string Number(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// What is wrong with a row, or empty when it is good.
std::string Problem(const PlayerBirthCountUpgrade& row) {
    if (row.TotalCount < 0) return "TotalCount " + Number(row.TotalCount) + " is negative";
    if (row.UpdateCost < 0) return "UpdateCost " + Number(row.UpdateCost) + " is negative";
    return {};
}
template <class Row>
std::string IntervalProblem(const Row& row) {
    // Written as a negated "above 0" so that NaN, for which every comparison is false, is rejected
    // along with 0 and negative intervals.
    if (!(row.SpaceTime > 0)) return "SpaceTime " + Number(row.SpaceTime) + " is not above 0";
    if (row.UpdateCost < 0) return "UpdateCost " + Number(row.UpdateCost) + " is negative";
    return {};
}
std::string Problem(const PlayerBirthTimeUpgrade& row) {
    return IntervalProblem(row);
}
std::string Problem(const PlayerDiceTimeUpgrade& row) {
    return IntervalProblem(row);
}

// True when the reader found a problem inside `field` ("BirthTimeUpgrade[3]") of `source`.
bool HasErrorIn(const eng::JsonReader& reader, const std::string& source, const std::string& field) {
    for (const std::string& error : reader.Errors()) {
        // Skips the source name and the two characters after it, which leaves the field path at
        // the front. The min keeps substr from throwing when a message is shorter than that
        // prefix.
        const std::string_view path =
            std::string_view(error).substr(std::min(error.size(), source.size() + 2));
        // The path must go on with '.' (a field inside the row) or a space (the row itself). The
        // size test comes first so that path[field.size()] stays in range.
        if (path.starts_with(field) && path.size() > field.size() &&
            (path[field.size()] == '.' || path[field.size()] == ' '))
            return true;
    }
    return false;
}

// Puts the built-in row in place of every row of `rows` that is missing or wrong.
template <class Row>
void Mend(std::vector<Row>& rows, const std::vector<Row>& builtIn, const char* name,
          const eng::JsonReader* reader, const std::string& source) {
    // Rows are numbered from level 1, so a list of 12 rows is logged as levels 13 to 15 using the
    // built-in ones.
    if (rows.size() < builtIn.size())
        eng::DevLog::Error(kTag, source + ": " + name + " has " + std::to_string(rows.size()) +
                                     " rows, not " + std::to_string(builtIn.size()) + "; levels " +
                                     std::to_string(rows.size() + 1) + " to " +
                                     std::to_string(builtIn.size()) + " use the built-in rows");
    // Walks the built-in rows, not the file's: short lists are filled up to 15, while rows beyond
    // that stay in the vector and are not reached by a clamped level.
    for (size_t i = 0; i < builtIn.size(); ++i) {
        if (i >= rows.size()) {
            rows.push_back(builtIn[i]);
            continue;
        }
        const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
        std::string problem = Problem(rows[i]);
        // Asked only when the values look good, because a row with a read error can still hold
        // acceptable numbers: a TotalCount of 0 passes Problem.
        if (problem.empty() && reader && HasErrorIn(*reader, source, field)) problem = "did not read";
        if (problem.empty()) continue;
        eng::DevLog::Error(kTag, source + ": " + field + " " + problem + "; level " + std::to_string(i + 1) +
                                     " uses the built-in row");
        rows[i] = builtIn[i];
    }
}

// Keeps level - 1 inside the 15 rows: a saved 0 becomes 1 (element 0) and a saved 40 becomes 15
// (element 14).
int32_t Clamped(int32_t level) {
    return std::clamp(level, 1, GameUpgrade::UpgradeMaxLevel());
}

}  // namespace

GameUpgrade& GameUpgrade::Instance() {
    if (!Mgr) {
        Mgr.reset(new GameUpgrade());
        // Registered each time an object is made, so the reset that destroys it also lets the next
        // Instance() start with no table.
        GameReset::Register(&Mgr, [] { Mgr.reset(); });
    }
    return *Mgr;
}

::PlayerUpgrade GameUpgrade::BuiltInTable() {
    ::PlayerUpgrade table;
    for (int i = 0; i < kLevels; ++i) {
        table.BirthCountUpgrade.push_back({i + 1, kLevels, kBirthCount[i], kBirthCountCost[i]});
        table.BirthTimeUpgrade.push_back({i + 1, kLevels, kBirthTime[i], kBirthTimeCost[i]});
        table.DiceTimeUpgrade.push_back({i + 1, kLevels, kDiceTime[i], kDiceTimeCost[i]});
    }
    return table;
}

// Without a file the new table stays empty and there is no reader, so Mend fills all 15 rows of
// each list from the built-in ones. Calling it again destroys the previous table, so references
// and pointers to the old one must not be kept.
void GameUpgrade::Init() {
    auto table = std::make_unique<::PlayerUpgrade>();
    const ::PlayerUpgrade builtIn = BuiltInTable();
    std::string source = kResource;
    std::optional<eng::TextResource> file = eng::TextResources::Read(kResource);
    std::optional<eng::JsonReader> reader;
    if (file) {
        source = file->name;
        reader.emplace(file->text, source);
        reader->Read(*table);
        reader->Report(kTag);
    }
    // A null pointer tells Mend that there are no read errors to look up.
    const eng::JsonReader* errors = reader ? &*reader : nullptr;
    Mend(table->BirthCountUpgrade, builtIn.BirthCountUpgrade, "BirthCountUpgrade", errors, source);
    Mend(table->BirthTimeUpgrade, builtIn.BirthTimeUpgrade, "BirthTimeUpgrade", errors, source);
    Mend(table->DiceTimeUpgrade, builtIn.DiceTimeUpgrade, "DiceTimeUpgrade", errors, source);
    table_ = std::move(table);
}

const ::PlayerUpgrade& GameUpgrade::Table() {
    if (!table_) Init();
    return *table_;
}

// With the built-in rows a saved level of 3 reads element 2, which gives 2 stickmen.
int32_t GameUpgrade::GetBirthCount() {
    return Table()
        .BirthCountUpgrade[Clamped(PlayerPrefsManager::Instance().BirthCountLevel()) - 1]
        .TotalCount;
}
float GameUpgrade::GetBirthSpaceTime() {
    return Table().BirthTimeUpgrade[Clamped(PlayerPrefsManager::Instance().BirthTimeLevel()) - 1].SpaceTime;
}
float GameUpgrade::GetDiceSpaceTime() {
    return Table().DiceTimeUpgrade[Clamped(PlayerPrefsManager::Instance().DiceTimeLevel()) - 1].SpaceTime;
}
int32_t GameUpgrade::GetUpgradeBirthCountCost() {
    return Table()
        .BirthCountUpgrade[Clamped(PlayerPrefsManager::Instance().BirthCountLevel()) - 1]
        .UpdateCost;
}
int32_t GameUpgrade::GetUpgradeBirthTimeCost() {
    return Table().BirthTimeUpgrade[Clamped(PlayerPrefsManager::Instance().BirthTimeLevel()) - 1].UpdateCost;
}
int32_t GameUpgrade::GetUpgradeDiceTimeCost() {
    return Table().DiceTimeUpgrade[Clamped(PlayerPrefsManager::Instance().DiceTimeLevel()) - 1].UpdateCost;
}

void GameUpgrade::UpgradeBirthCount() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Steps up from the clamped level, so a saved 0 counts as 1 and is stored as 2, while 15 or
    // more writes nothing.
    const int32_t level = Clamped(prefs.BirthCountLevel());
    if (level < UpgradeMaxLevel()) prefs.BirthCountLevel(level + 1);
}
void GameUpgrade::UpgradeBirthTime() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int32_t level = Clamped(prefs.BirthTimeLevel());
    if (level < UpgradeMaxLevel()) prefs.BirthTimeLevel(level + 1);
}
void GameUpgrade::UpgradeDiceTime() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int32_t level = Clamped(prefs.DiceTimeLevel());
    if (level < UpgradeMaxLevel()) prefs.DiceTimeLevel(level + 1);
}

bool GameUpgrade::EnableUpgrade() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int32_t coins = prefs.PlayerCoin();
    // An item at its top level still carries a price, but nothing is left to buy there.
    auto buyable = [&](int32_t level, int32_t price) {
        return Clamped(level) < UpgradeMaxLevel() && coins >= price;
    };
    // One affordable upgrade is enough. With all three at level 1 and the built-in prices, 100
    // coins give true through the spawn count, and 99 give false.
    return buyable(prefs.DiceTimeLevel(), GetUpgradeDiceTimeCost()) ||
           buyable(prefs.BirthCountLevel(), GetUpgradeBirthCountCost()) ||
           buyable(prefs.BirthTimeLevel(), GetUpgradeBirthTimeCost());
}

bool GameUpgrade::EnableUpgradeBirthCount() {
    return PlayerPrefsManager::Instance().PlayerCoin() >= GetUpgradeBirthCountCost();
}

bool GameUpgrade::EnableShowUpgradeBirthCountTip() {
    // Tests the saved level unclamped, so levels 1 to 3 qualify. At level 3 the built-in price
    // asks for 400 coins.
    return EnableUpgradeBirthCount() && PlayerPrefsManager::Instance().BirthCountLevel() < 4;
}
