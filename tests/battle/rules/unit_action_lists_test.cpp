/*
 * Checks the lists a unit acts from: whom it attacks when berserk, whether it may change
 * formation, the order of leaders, and the batched update of action lists. The first tests are
 * small set positions with scripted draws. The batch tests demand that ActionListBatch skips only
 * floods that cannot matter, first on chosen distances and then by running the same random battle
 * twice, once through UpdateUnitActionLists and once through the batch, and comparing lists,
 * marks, draws and state.
 */
#include "battle/rules/unit_action_lists.h"

#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/sight.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/battle/random_range_battle.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace yrk;
using support::kCrt;
using support::ScriptedRandom;

TEST(ActionTests, ABerserkUnitPicksARandomNeighbourWithoutAMoraleCheck) {
    support::BattleFixture battle(16, 9);
    const int first = battle.addUnit(2, battle.hex(3, 4));
    const int unit = battle.addUnit(1, battle.hex(4, 4));
    const int second = battle.addUnit(2, GetNeighbourHex(dirS, battle.hex(4, 4)));
    UnitAt(unit).berserkTurns = 2;
    // A draw with bound 2 picks between the two enemy neighbours, 0 for the first and 1 for the
    // second. No roll of 100 is scripted, because a unit already berserk takes no check.
    ScriptedRandom random(kCrt, {{2, 0}, {2, 1}});
    EXPECT_EQ(TryGoBerserk(unit), first);
    EXPECT_EQ(TryGoBerserk(unit), second);
    // One melee in the segment is enough to stop a further attack, even with berserk turns left.
    UnitAt(unit).meleesThisSegment = 1;
    EXPECT_EQ(TryGoBerserk(unit), -1);
}

TEST(ActionTests, AUnitThatFailsItsCheckGoesBerserk) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, battle.hex(4, 4));
    const int enemy = battle.addUnit(2, GetNeighbourHex(dirN, battle.hex(4, 4)));
    UnitAt(unit).fatigue = 2;
    {
        // With fatigue 2 the limit lies between 59 and 60: this roll passes the check, and the
        // next script fails it by one. The inner scope ends this script before the other is set
        // up.
        ScriptedRandom keepsHead(kCrt, {{100, 59}});
        EXPECT_EQ(TryGoBerserk(unit), -1);
    }
    // The last draw has bound 1 because a single enemy stands next to the unit; the pick is still
    // drawn.
    ScriptedRandom random(kCrt, {{100, 60}, {10, 3}, {3, 1}, {1, 0}});
    EXPECT_EQ(TryGoBerserk(unit), enemy);
    random.expectAllUsed();
    const unit_struct& u = UnitAt(unit);
    EXPECT_EQ(u.berserkTurns, 2);
    EXPECT_EQ(u.morale, 73);
    // Going berserk also wipes out the fatigue and breaks up the formation.
    EXPECT_EQ(u.fatigue, 0);
    EXPECT_EQ(u.formation, formationNone);
}

TEST(ActionTests, FormationChangeRefusals) {
    support::BattleFixture battle(16, 9);
    const int g = battle.addGroup(1);
    const int unit = battle.addUnit(1, battle.hex(4, 4), g);
    battle.makeLeader(unit);
    EXPECT_EQ(CanChangeFormation(unit), 1);
    // The two terrains differ in their last argument, a ground modifier: 3 is refused with -5 and
    // -1 with -6.
    HexAt(UnitAt(unit).hexIndex).baseTerrain = battle.addTerrain("01 Wood", 2, 1, 3);
    EXPECT_EQ(CanChangeFormation(unit), -5);
    HexAt(UnitAt(unit).hexIndex).baseTerrain = battle.addTerrain("01 Rough", 2, 1, -1);
    EXPECT_EQ(CanChangeFormation(unit), -6);
    // The terrain is put back so that the zone mark alone can cause the next refusal.
    HexAt(UnitAt(unit).hexIndex).baseTerrain = 0;
    HexAt(UnitAt(unit).hexIndex).zocUnit[1] = 5;
    EXPECT_EQ(CanChangeFormation(unit), -7);
    // From here on the earlier obstacles stay in place while new ones are added, so each code also
    // shows precedence: status (-1) comes before a missing leader (-2), that before a change
    // already made (-3), and that before the enemy zone (-7).
    UnitAt(unit).formationChanged = 1;
    EXPECT_EQ(CanChangeFormation(unit), -3);
    UnitAt(unit).commandingLeader = -1;
    EXPECT_EQ(CanChangeFormation(unit), -2);
    UnitAt(unit).status = statusDisrupted;
    EXPECT_EQ(CanChangeFormation(unit), -1);
}

TEST(ActionTests, LeadersAreListedFrontToBack) {
    support::BattleFixture battle(16, 9);
    std::vector<int> leaders;
    for (int column : {5, 5, 9}) {
        const int g = battle.addGroup(1);
        const int leader = battle.addUnit(1, battle.hex(leaders.size() + 1, column), g);
        battle.makeLeader(leader);
        leaders.push_back(leader);
    }
    std::vector<int> out;
    EXPECT_EQ(ListGroupLeadersFrontToBack(1, out), 3);
    // For side 1 the front is the higher column, so column 9 comes first. Of the two leaders in
    // column 5, the one added later is listed earlier.
    EXPECT_EQ(out, (std::vector<int>{leaders[2], leaders[1], leaders[0]}));
    // A leader counts as its own leader in both lookups.
    EXPECT_EQ(GetGroupLeaderOfUnit(leaders[1]), leaders[1]);
    EXPECT_EQ(FindUnitLeader(leaders[1]), leaders[1]);
}

// Every unit's action lists and the search marks of every hex, as lines.
std::vector<std::string> ListsAndMarks() {
    std::vector<std::string> lines;
    const auto join = [](const std::vector<int>& list) {
        std::string text;
        for (int value : list) {
            text += std::to_string(value) + " ";
        }
        return text;
    };
    for (const unit_struct& u : unitList) {
        // The bars keep the five lists apart, so an entry that lands in the wrong list changes the
        // line.
        lines.push_back(join(u.fireTargets) + "| " + join(u.adjacentEnemies) + "| " +
                        join(u.attackCandidates) + "| " + join(u.attackHexes) + "| " +
                        join(u.chargeTargets));
    }
    for (const hextype_struct& h : hexList) {
        lines.push_back(join({h.reached, h.predecessor, h.pathCost, h.rangeScratch, h.pathMark,
                              h.zocUnit[0], h.zocUnit[1]}));
    }
    return lines;
}

// On open ground a flood of n points ends n columns away, next to an enemy n + 1 columns away;
// the batch leaves out only floods that cannot end next to any enemy, and none near the map's
// side edges, where a step crosses to the other side.
TEST(ActionListBatch, LeavesOutAFloodOnlyWhenNoEnemyIsWithinReach) {
    struct Case {
        int column;
        int actionPoints;
        int enemyRow;
        int enemyColumn;
        bool listsTheEnemy;
        int leftOut;
    };
    for (const Case c :
         {Case{10, 3, 5, 14, true, 0}, Case{10, 3, 5, 15, false, 1}, Case{10, 4, 5, 15, true, 0},
          Case{10, 3, 5, 6, true, 0}, Case{10, 3, 1, 10, true, 0}, Case{10, 3, 0, 10, false, 1},
          // a step west from column 0 lands in the last column, and back
          Case{1, 2, 4, 28, true, 0}, Case{28, 2, 6, 1, true, 0}}) {
        support::BattleFixture battle(30, 12);
        const int unit = battle.addUnit(1, battle.hex(5, c.column));
        const int enemy = battle.addUnit(2, battle.hex(c.enemyRow, c.enemyColumn));
        UnitAt(unit).actionPointsLeft = c.actionPoints;
        ComputeZonesOfControl();
        ActionListBatch lists;
        lists.update(unit);
        EXPECT_EQ(lists.floodsLeftOut(), c.leftOut) << c.column << " " << c.enemyColumn;
        EXPECT_EQ(UnitAt(unit).attackCandidates,
                  c.listsTheEnemy ? std::vector<int>{enemy} : std::vector<int>{})
            << c.column << " " << c.enemyColumn;
    }
}

// Units in runs, some far from every enemy: the batch gives the lists, the draws, the battle and
// the map that updating each unit in turn gives, while it leaves floods out. 120 battles take
// about 27 s under the sanitizers: a flood the batch wrongly leaves out shows in few of them.
TEST(ActionListBatch, EqualsUpdatingEachUnitInTurnOnRandomBattles) {
    // The fixed seed makes a failing battle repeatable with the same standard library; the order
    // std::shuffle produces may differ between libraries.
    std::mt19937 rng(15122027);
    int leftOut = 0;
    int listed = 0;
    for (int battleNo = 0; battleNo < 120; ++battleNo) {
        support::RandomRangeBattle b(rng, {20, 70, 8, 30, 30});
        if (battleNo % 3 == 0) {  // open ground, where a flood goes as far as its points
            for (hextype_struct& h : hexList) {
                h.baseTerrain = support::BattleFixture::kOpen;
                h.wreckSymbol = 0;
            }
            gameSettings.weather = 0;
        }
        for (unit_struct& u : unitList) {
            if (battleNo % 3 == 0) {
                u.formation = b.draw(0, 1) == 0 ? formationNone : u.formation;
                u.fatigue = b.draw(0, 1);
                u.status = b.draw(0, 1) == 0 ? statusReady : u.status;
            }
            u.troopClass = b.draw(0, 4);
            u.combatWeapon = b.draw(0, 10);
            u.missileWeapon = b.draw(0, 3) == 0 ? b.draw(1, 5) : 0;
            u.armour = b.draw(0, 5);
            u.shield = b.draw(0, 4);
            u.spotted = b.draw(0, 3) == 0 ? 0 : 1;
        }
        for (int run = 0; run < 4; ++run) {
            std::vector<int> units;
            for (int unit = 0; unit < b.units; ++unit) {
                // Only units with a positive status are updated, and about a third of those are
                // left out at random, so runs vary in length.
                if (UnitAt(unit).status > 0 && b.draw(0, 2) != 0) {
                    units.push_back(unit);
                }
            }
            std::shuffle(units.begin(), units.end(), rng);
            // Each run starts from one of three conditions of the map marks: freshly computed,
            // overwritten from outside, or left as the previous run ended.
            switch (b.draw(0, 2)) {
                case 0:
                    ComputeZonesOfControl();
                    break;
                case 1:  // units moved and zones some other writer left behind
                    for (int i = 0; i < 4; ++i) {
                        const int to = b.draw(0, static_cast<int>(hexList.size()) - 1);
                        unit_struct& u = UnitAt(b.draw(0, b.units - 1));
                        if (HexAt(to).unitIndex < 0 && u.status > 0) {
                            // The old hex has to be emptied while u.hexIndex still points at it.
                            // Setting the new index first would leave the unit registered on two
                            // hexes.
                            HexAt(u.hexIndex).unitIndex = -1;
                            HexAt(to).unitIndex = static_cast<int>(&u - unitList.data());
                            u.hexIndex = to;
                        }
                    }
                    for (hextype_struct& h : hexList) {
                        h.zocUnit = {b.draw(-1, 1) * 3, b.draw(-1, 1) * 3};
                    }
                    // The hexes were changed without the search knowing, so its record of marked
                    // hexes no longer fits them. The same call follows the restoring of hexList
                    // below.
                    ForgetMarkedSearchHexes();
                    break;
                default:  // the marks the last run left
                    break;
            }
            const unsigned seed = static_cast<unsigned>(b.draw(0, 1 << 20));
            // Units, hexes and the combat record are the shared state that an update can alter.
            // They are copied so that the second pass starts exactly where the first did, with the
            // same seed.
            const std::vector<unit_struct> unitsBefore = unitList;
            const std::vector<hextype_struct> hexesBefore = hexList;
            const combatData_struct fightBefore = combatData;
            std::vector<int> plainBounds;
            std::vector<bool> plainAnswers;
            {
                // The scope ends this random source before the batch pass creates its own.
                support::SeededRandom random(kCrt, seed);
                for (int unit : units) {
                    plainAnswers.push_back(UpdateUnitActionLists(unit));
                }
                plainBounds = random.bounds;
            }
            const std::vector<std::string> plainLists = ListsAndMarks();
            const std::vector<std::string> plainBattle = support::BattleStateLines();
            unitList = unitsBefore;
            hexList = hexesBefore;
            ForgetMarkedSearchHexes();
            combatData = fightBefore;
            support::SeededRandom random(kCrt, seed);
            std::vector<bool> answers;
            {
                // One batch serves the whole run, so anything it keeps between units is put to the
                // test. Its count is read before it goes out of scope.
                ActionListBatch lists;
                for (int unit : units) {
                    answers.push_back(lists.update(unit));
                }
                leftOut += lists.floodsLeftOut();
            }
            EXPECT_EQ(answers, plainAnswers) << battleNo << " run " << run;
            // Equal bounds mean the same draws in the same order. A skipped flood that should have
            // led to a roll would shift the sequence here.
            EXPECT_EQ(random.bounds, plainBounds) << battleNo << " run " << run;
            // This stops at the first difference, because the next run goes on from the state the
            // batch left and would only repeat the error.
            ASSERT_EQ(ListsAndMarks(), plainLists) << battleNo << " run " << run;
            ASSERT_TRUE(support::SameBattle(plainBattle, support::BattleStateLines()))
                << battleNo << " run " << run;
            listed += static_cast<int>(std::count(answers.begin(), answers.end(), true));
        }
    }
    // These minimums guard against an empty success: the two passes would also agree if the batch
    // skipped nothing or no unit had anything to list.
    EXPECT_GT(leftOut, 150);
    EXPECT_GT(listed, 200);
}

}  // namespace
