/*
 * The tests check that a unit's melee rating is its remaining strength times a value set by its
 * weapon and the opposing armour, scaled down, rounded and held to at least 1. The unrounded
 * figure comes back through an output parameter. One unit is reused, with its fields overwritten
 * before each call.
 */
#include "battle/state/melee_strength.h"

#include "battle/state/battle_records.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;

TEST(ComputeMeleeStrength, RatingIsRoundedAndAtLeastOne) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, 20);
    struct Case {
        int weapon, armour, strength, lost, status;
        int rating;
        float raw;
    };
    // The rating is (product + 100) div 200, while raw is product / 20. A routed or broken unit
    // drops to 1 but keeps its full raw value.
    const Case cases[] = {
        {7, 0, 20, 0, 1, 7, 70.0f},    // Spear against cloth: 20 x 70 / 20
        {7, 3, 15, 0, 1, 3, 30.0f},    // 15 x 40 = 600: (600 + 100) div 200 = 3
        {13, 0, 19, 0, 1, 9, 90.25f},  // 19 x 95 = 1805: 9
        {6, 0, 5, 0, 1, 2, 17.5f},     // 5 x 70 = 350: 2 (17.5 rounds up)
        {0, 5, 5, 0, 1, 1, 2.5f},      // 5 x 10 = 50: 0 becomes 1
        {13, 0, 20, 0, 4, 1, 95.0f},   // routed
        {13, 0, 20, 0, 5, 1, 95.0f},   // broken
        {13, 0, 20, 25, 1, 1, 0.0f},   // no men left
    };
    for (const Case& c : cases) {
        unit_struct& u = UnitAt(unit);
        u.combatWeapon = c.weapon;
        u.strength = c.strength;
        u.strengthLost = c.lost;
        u.status = c.status;
        // Starting from -1, which no case expects, shows that raw is written even when it is 0.
        float raw = -1.0f;
        EXPECT_EQ(ComputeMeleeStrength(unit, c.armour, raw), c.rating)
            << c.weapon << "/" << c.armour;
        EXPECT_FLOAT_EQ(raw, c.raw) << c.weapon << "/" << c.armour;
    }
    UnitAt(unit).combatWeapon = 20;
    float raw = 0.0f;
    EXPECT_THROW(ComputeMeleeStrength(unit, 0, raw), std::out_of_range);
}

}  // namespace
