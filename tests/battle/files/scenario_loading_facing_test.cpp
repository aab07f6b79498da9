#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/equipment_rows.h"
#include "battle/rules/nearest_enemy.h"
#include "battle/files/scenario_loading.h"
#include "scenario/record_operations.h"
#include "tests/battle/files/game_files_fixture.h"
#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace yrk {
namespace {

// A random battle: sizes, places, sides, weapons, strengths, facings, arrivals and disrupted
// starts drawn, so that nearest enemies tie, fall either side of 30 hexes and share columns.
cwr::EditorBattle RandomBattle(std::mt19937& rng) {
    const auto draw = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    cwr::EditorBattle b = fixtures::smallScenario();
    b.mapColumns = draw(16, 80);
    b.mapRows = draw(9, 45);
    const int hexes = b.mapColumns * b.mapRows;
    b.hexList.assign(static_cast<std::size_t>(hexes), cwr::EmptyHex(0));
    b.ViewOrigin = 0;
    b.structureList.clear();
    b.objectiveList.clear();
    b.mapTextList.clear();
    const cwr::unit_struct model = b.unitList.front();
    b.unitList.clear();
    const int units = draw(1, 60);
    for (int i = 0; i < units; ++i) {
        const int hex = draw(0, hexes - 1);
        if (b.hexList[static_cast<std::size_t>(hex)].unitIndex >= 0) {
            continue;
        }
        cwr::unit_struct u = model;
        u.side = draw(1, 2);
        u.battleGroup = draw(-1, 1);
        u.isGroupLeader = draw(0, 3) == 0 ? 1 : 0;
        u.commandRange = draw(0, 12);
        u.hexIndex = hex;
        u.facing = draw(0, 1);
        u.strength = draw(5, 20);
        u.combatWeapon = draw(0, static_cast<int>(equipment_rows::kMeleeRows.size()) - 1);
        u.activationTurn = draw(0, 5) == 0 ? 2 : 1;
        u.startsDisrupted = draw(0, 6) == 0 ? 1 : 0;
        b.hexList[static_cast<std::size_t>(hex)].unitIndex = static_cast<int>(b.unitList.size());
        b.unitList.push_back(u);
    }
    return b;
}

class ScenarioLoadingFacingTest : public fixtures::GameFilesTest {};

// Each unit in good order ends facing its nearest enemy, worked out unit by unit with the plain
// search on the loaded battle: a unit is turned exactly when that enemy was behind it. Groups
// hold exactly the units that name them, of either side, so that some are left out, and each
// unit names its group leader when within that leader's command range.
TEST_F(ScenarioLoadingFacingTest, UnitsTurnAndGroupsGatherAsThePlainSearchesFindThem) {
    std::mt19937 rng(1461);
    int turned = 0;
    int kept = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const cwr::EditorBattle battle = RandomBattle(rng);
        support::CyclingRandom steady(platform::RandomStream::Crt, {0});
        ASSERT_TRUE(LoadBattleScenario(writeScenario("random.yrk", battle)));
        ASSERT_EQ(unitList.size(), battle.unitList.size());
        std::vector<bool> expectTurned(unitList.size());
        for (std::size_t i = 0; i < unitList.size(); ++i) {
            unit_struct& u = unitList[i];
            const int loaded = u.facing;
            u.facing = battle.unitList[i].facing;
            expectTurned[i] = IsInGoodOrder(u) && IsNearestEnemyBehind(static_cast<int>(i));
            u.facing = loaded;
        }
        for (std::size_t i = 0; i < unitList.size(); ++i) {
            const int stored = battle.unitList[i].facing;
            EXPECT_EQ(unitList[i].facing, expectTurned[i] ? 1 - stored : stored) << "unit " << i;
            (expectTurned[i] ? turned : kept) += 1;
        }
        for (std::size_t i = 0; i < unitList.size(); ++i) {
            EXPECT_EQ(unitList[i].commandingLeader, GetLeaderInCommandRange(static_cast<int>(i)))
                << "unit " << i;
        }
        // Each group's members: its side's units that name it, in list order.
        for (std::size_t k = 0; k < battleGroupList.size(); ++k) {
            std::vector<int> members;
            for (std::size_t i = 0; i < unitList.size(); ++i) {
                if (unitList[i].battleGroup == static_cast<int>(k) &&
                    unitList[i].side == battleGroupList[k].side) {
                    members.push_back(static_cast<int>(i));
                }
            }
            EXPECT_EQ(battleGroupList[k].members, members) << "group " << k;
        }
    }
    // The draws reach both outcomes often.
    EXPECT_GT(turned, 500);
    EXPECT_GT(kept, 500);
}

// One enemy straight behind at a range each side of where the check stops.
TEST_F(ScenarioLoadingFacingTest, AnEnemyBehindTurnsTheUnitOnlyBelowThirtyHexes) {
    const struct Case {
        int range;
        bool turned;
    } cases[] = {{1, true}, {28, true}, {29, true}, {30, false}, {31, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        cwr::EditorBattle b = fixtures::smallScenario();
        b.mapColumns = 80;
        cwr::hextype_struct empty;
        empty.overlay.fill(-1);
        empty.unitIndex = -1;
        empty.structureIndex = -1;
        empty.mapTextIndex = -1;
        empty.objectiveIndex = -1;
        b.hexList.assign(80 * 9, empty);
        b.structureList.clear();
        b.objectiveList.clear();
        b.mapTextList.clear();
        b.unitList.resize(2);
        b.unitList[0].hexIndex = 4 * 80 + 45;  // facing 0: its back to lower columns
        b.unitList[0].facing = 0;
        b.unitList[1].side = 2;
        b.unitList[1].battleGroup = 1;
        b.unitList[1].hexIndex = 4 * 80 + 45 - c.range;
        b.hexList[static_cast<std::size_t>(b.unitList[0].hexIndex)].unitIndex = 0;
        b.hexList[static_cast<std::size_t>(b.unitList[1].hexIndex)].unitIndex = 1;
        support::CyclingRandom steady(platform::RandomStream::Crt, {0});
        ASSERT_TRUE(LoadBattleScenario(writeScenario("pair.yrk", b)));
        EXPECT_EQ(unitList[0].facing, c.turned ? 1 : 0);
    }
}

}  // namespace
}  // namespace yrk
