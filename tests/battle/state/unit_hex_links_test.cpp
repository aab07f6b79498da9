/*
 * Units and hexes point at each other, and these tests verify the support check that the two sides
 * agree. One test accepts a consistent battle, including an eliminated unit. The other breaks one
 * link at a time and requires the failure message to name the kind of damage, so that a failing
 * check elsewhere can be understood from its text.
 */
#include "battle/state/unit_hex_links.h"

#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/unit_hex_invariant.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace yrk;

struct BrokenLink {
    const char* name;
    // Unit a stands on (2, 2) and unit b on (4, 4) when this is called; it should damage one link
    // and leave the rest intact.
    std::function<void(support::BattleFixture&, int, int)> breakIt;  // fixture, unit a, unit b
    const char* expectedWords;
};

TEST(UnitHexLinksTest, AgreeingUnitsAndHexesPass) {
    support::BattleFixture battle(16, 9);
    battle.addUnit(1, battle.hex(2, 2));
    const int gone = battle.addUnit(2, battle.hex(3, 3));
    // Removing a unit takes both steps: the status marks it as gone, and the hex must stop naming
    // it. Its own hexIndex may keep the old position.
    unitList[static_cast<std::size_t>(gone)].status = statusEliminated;
    hexList[static_cast<std::size_t>(battle.hex(3, 3))].unitIndex = -1;
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST(UnitHexLinksTest, EveryBrokenLinkIsNamed) {
    const BrokenLink cases[] = {
        {"hex names the other unit",
         [](support::BattleFixture& b, int a, int other) {
             hexList[static_cast<std::size_t>(b.hex(2, 2))].unitIndex = other;
             (void)a;
         },
         "stands on hex"},
        {"two units on one hex",
         [](support::BattleFixture& b, int, int other) {
             // The hex still names unit a, so the second unit claims a hex that does not point
             // back to it.
             unitList[static_cast<std::size_t>(other)].hexIndex = b.hex(2, 2);
         },
         "stands on hex"},
        {"hex names an eliminated unit",
         [](support::BattleFixture&, int a, int) {
             // The hex link is left in place, which is the half-finished removal this case is
             // about.
             unitList[static_cast<std::size_t>(a)].status = statusEliminated;
         },
         "off the map"},
        {"hex names a unit outside the list",
         [](support::BattleFixture& b, int, int) {
             // The battle has two units, so 99 is beyond the list, and the hex used is one where
             // no unit stands.
             hexList[static_cast<std::size_t>(b.hex(0, 0))].unitIndex = 99;
         },
         "outside the unit list"},
        {"unit outside the map",
         [](support::BattleFixture&, int a, int) {
             unitList[static_cast<std::size_t>(a)].hexIndex = 100000;
         },
         "outside the map"},
    };
    for (const BrokenLink& c : cases) {
        SCOPED_TRACE(c.name);
        support::BattleFixture battle(16, 9);
        const int a = battle.addUnit(1, battle.hex(2, 2));
        const int b = battle.addUnit(2, battle.hex(4, 4));
        // Checking agreement before the damage ties the later failure to breakIt and not to the
        // setup.
        ASSERT_TRUE(support::UnitsAndHexesAgree());
        c.breakIt(battle, a, b);
        const ::testing::AssertionResult result = support::UnitsAndHexesAgree();
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.message()).find(c.expectedWords), std::string::npos)
            << result.message();
    }
}

}  // namespace
