/*
 * Checks the ratings, display texts and formation rules that are worked out from a unit's record.
 * The tests pass a record directly, or put it into the global lists of namespace cwr and name it
 * by its index. The combat and missile formulas are checked over a sweep of weapons and strengths
 * against the shared tables, and also against fixed numbers, which would catch a changed table
 * entry that the sweep simply follows.
 */
#include "scenario/unit_ratings.h"

#include "scenario/combat_tables.h"
#include "scenario/editor_data.h"
#include "tests/scenario/battle_fixtures.h"

#include <gtest/gtest.h>

namespace {

using support::UnitOn;

class UnitRatings : public support::EditorDataTest {
protected:
    // Copies the unit to the end of the list, so a test may change its own record and add it again
    // without touching the earlier entry.
    int add(const cwr::unit_struct& unit) {
        cwr::unitList.push_back(unit);
        return static_cast<int>(cwr::unitList.size()) - 1;
    }
};

TEST_F(UnitRatings, CombatRatingIsStrengthTimesWeaponOver200RoundedHalfUp) {
    for (int strength = 5; strength <= 20; ++strength) {
        for (int weapon = 0; weapon < 14; ++weapon) {
            const int t = yrk::meleeStrengthTable[weapon][0];
            cwr::unit_struct unit = UnitOn(0, 1, 0, weapon, strength);
            // Adding 100 before the whole-number division by 200 rounds half up: a product of 215
            // gives 315 / 200 = 1, while 300 gives 400 / 200 = 2.
            EXPECT_EQ(cwr::UnitCombatRating(unit), (strength * t + 100) / 200)
                << strength << " x " << t;
        }
    }
    cwr::presetList = {UnitOn(0, 1, 0, 13, 20)};
    cwr::unitList = {UnitOn(0, 1, 0, 0, 5), UnitOn(0, 1, 0, 1, 15)};
    EXPECT_EQ(cwr::UnitCombatRating(0, true), 10);
    EXPECT_EQ(cwr::UnitCombatRating(0, false), 1);
    EXPECT_EQ(cwr::UnitCombatRating(1, false), 3);
}

TEST_F(UnitRatings, CombatRatingsOfTheListedCases) {
    // T 15 does not stand in the table; the formula is checked with the float recipe directly.
    struct Case {
        int weapon;
        int strength;
        int rating;
    };
    const Case cases[] = {{2, 20, 5}, {0, 5, 1}, {1, 15, 3}, {3, 5, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(cwr::UnitCombatRating(UnitOn(0, 1, 0, c.weapon, c.strength)), c.rating);
    }
}

TEST_F(UnitRatings, MissileRatingUsesFullStrengthForHeavyGunsAndIsAtLeastOne) {
    struct Case {
        int weapon;
        int strength;
        int rating;
    };
    const Case cases[] = {
        {0, 20, -1},  // none
        {12, 5, 7},   // heavy gun rated at strength 20: 20 x 70 / 200
        {13, 5, 9},   // 20 x 90 / 200
        {11, 5, 6},   // the editor's light gun is artillery too
        {5, 5, 2},    // bow: 5 x 70 / 200 = 1.75
        {1, 5, 1},    // 5 x 43 / 200 = 1.075
        {8, 20, 8},
    };
    for (const Case& c : cases) {
        cwr::unit_struct unit = UnitOn(0, 1, 0, 3, c.strength);
        unit.missileWeapon = c.weapon;
        EXPECT_EQ(cwr::UnitMissileRating(unit), c.rating) << c.weapon;
    }
    for (int strength = 5; strength <= 20; ++strength) {
        for (int weapon = 1; weapon < 14; ++weapon) {
            cwr::unit_struct unit = UnitOn(0, 1, 0, 3, strength);
            unit.missileWeapon = weapon;
            // Codes 11 to 13 are rated at strength 20 whatever the unit has left, so strengths 5
            // and 20 expect the same value for them.
            const int s = weapon >= 11 ? 20 : strength;
            const int expected = std::max(1, (s * yrk::fireStrengthTable[weapon][0] + 100) / 200);
            EXPECT_EQ(cwr::UnitMissileRating(unit), expected) << strength << " " << weapon;
        }
    }
}

TEST_F(UnitRatings, RatingsReadPresetsOrUnits) {
    cwr::unit_struct preset = UnitOn(0, 1, 0);
    preset.armour = 3;
    preset.missileWeapon = 7;
    cwr::presetList = {preset};
    // The unit differs from the preset at the same index, so a lookup in the wrong list would
    // change each pair of answers below.
    cwr::unitList = {UnitOn(0, 1, 0)};
    EXPECT_EQ(cwr::UnitArmourRating(0, true), 4);
    EXPECT_EQ(cwr::UnitArmourRating(0, false), 1);
    EXPECT_TRUE(cwr::HasBowClassMissileWeapon(0, true));
    EXPECT_FALSE(cwr::HasBowClassMissileWeapon(0, false));
    EXPECT_EQ(cwr::UnitMissileRating(0, true), 4);
    EXPECT_EQ(cwr::UnitMissileRating(0, false), -1);
    EXPECT_THROW(cwr::UnitCombatRating(1, true), std::out_of_range);
}

TEST_F(UnitRatings, TextsOfAUnit) {
    cwr::unit_struct plain = UnitOn(0, 1, 0, 0);
    const int none = add(plain);
    EXPECT_EQ(cwr::UnitCombatWeaponName(none), "None");
    EXPECT_EQ(cwr::UnitMissileWeaponName(none), "-");
    EXPECT_EQ(cwr::UnitAmmoText(none), "-");
    EXPECT_EQ(cwr::UnitArmourText(none), "No Armor");

    cwr::unit_struct mail = UnitOn(0, 1, 0, 7);
    mail.armour = 2;
    mail.shield = 3;
    EXPECT_EQ(cwr::UnitArmourText(add(mail)), "Mail, Kite Shield");
    // Missile protection 2 replaces the shield's name in the text, while 1 leaves it; the shield
    // field stays 3 throughout.
    mail.missileProtection = 2;
    EXPECT_EQ(cwr::UnitArmourText(add(mail)), "Mail, Pavise");
    mail.missileProtection = 1;
    EXPECT_EQ(cwr::UnitArmourText(add(mail)), "Mail, Kite Shield");
    EXPECT_EQ(cwr::UnitCombatWeaponName(add(mail)), "Spear");

    const char* ammo[] = {"X", "1 Shot", "Low", "Hi", "Always Hi", "?"};
    for (int level = 0; level <= 5; ++level) {
        cwr::unit_struct bow = UnitOn(0, 1, 0);
        bow.missileWeapon = 5;
        bow.missileAmmo = level;
        const int u = add(bow);
        EXPECT_EQ(cwr::UnitAmmoText(u), ammo[level]);
        EXPECT_EQ(cwr::UnitMissileWeaponName(u), "Bow");
    }
}

TEST_F(UnitRatings, DispositionTextIsEmptyForNoGroupOrAnotherDisposition) {
    // Groups 0 to 4 get these dispositions in order, so group 3 holds 4 and group 4 holds 0, the
    // two values without a text.
    for (int disposition : {1, 2, 3, 4, 0}) {
        cwr::battleGroupList.push_back({});
        cwr::battleGroupList.back().disposition = disposition;
    }
    const char* expected[] = {"Attack", "Defend", "Reserve", "", ""};
    for (int group = 0; group < 5; ++group) {
        EXPECT_EQ(cwr::UnitDispositionText(add(UnitOn(0, 1, group))), expected[group]);
    }
    EXPECT_EQ(cwr::UnitDispositionText(add(UnitOn(0, 1, -1))), "");
    EXPECT_EQ(cwr::UnitDispositionText(add(UnitOn(0, 1, 5))), "");
}

TEST_F(UnitRatings, KindsAndFormationsOfAUnit) {
    struct Case {
        const char* what;
        int unitType;
        int missileWeapon;
        int troopClass;
        int shield;
        int kind;
        bool artillery;
        bool shieldwall;
        bool square;
    };
    // The kind equals the unit type except in three rows: type 2 with a bow becomes 4, and type 1
    // with weapon 11 or 12 becomes 5. Among these rows a square goes with type 1 and troop class
    // 2, and a shieldwall needs shield 4 as well.
    const Case cases[] = {
        {"cavalry bow", 2, 5, 2, 0, 4, false, false, false},
        {"infantry heavy gun", 1, 12, 3, 4, 5, true, false, false},
        {"infantry light gun", 1, 11, 3, 0, 5, true, false, false},
        {"militia", 1, 0, 1, 4, 1, false, false, false},
        {"veteran", 1, 0, 2, 0, 1, false, false, true},
        {"veteran with a large shield", 1, 0, 2, 4, 1, false, true, true},
        {"veteran with a kite shield", 1, 0, 2, 3, 1, false, false, true},
        {"supply", 3, 0, 3, 0, 3, false, false, false},
    };
    for (const Case& c : cases) {
        cwr::unit_struct unit = UnitOn(0, 1, 0);
        unit.unitType = c.unitType;
        unit.missileWeapon = c.missileWeapon;
        unit.troopClass = c.troopClass;
        unit.shield = c.shield;
        const int u = add(unit);
        EXPECT_EQ(cwr::UnitTypeOf(u), c.kind) << c.what;
        EXPECT_EQ(cwr::IsArtilleryWeapon(u), c.artillery) << c.what;
        EXPECT_EQ(cwr::CanFormShieldwall(u), c.shieldwall) << c.what;
        EXPECT_EQ(cwr::CanFormSquare(u), c.square) << c.what;
    }
}

TEST_F(UnitRatings, RosterPutsTheBestLeaderFirst) {
    const auto leader = [](int rating, int side = 1, int group = 0) {
        cwr::unit_struct u = UnitOn(0, side, group);
        u.isGroupLeader = 1;
        u.commandRating = rating;
        return u;
    };
    // Units 1 and 2 tie at rating 3, and the earlier one leads. Unit 3 is of the other side and
    // unit 4 of another group, so neither joins the roster, although unit 4 has the highest
    // rating.
    cwr::unitList = {UnitOn(0, 1, 0), leader(3), leader(3), UnitOn(0, 2, 0), leader(5, 1, 1)};
    std::vector<int> roster;
    EXPECT_EQ(cwr::GroupRosterOfUnit(0, roster), 1);
    EXPECT_EQ(roster, (std::vector<int>{1, 0, 2}));
    // The better leader at index 5 moves to the front and the others keep their list order. The
    // same vector is passed again, so its old content must be replaced.
    cwr::unitList.push_back(leader(4));
    EXPECT_EQ(cwr::GroupRosterOfUnit(0, roster), 5);
    EXPECT_EQ(roster, (std::vector<int>{5, 0, 1, 2}));
    EXPECT_EQ(cwr::GroupLeaderOfUnit(2), 5);

    // A negative rating still makes a leader, so a search for the best one cannot start from 0 or
    // -1.
    cwr::unitList = {UnitOn(0, 1, 0), leader(-3), UnitOn(0, 1, 0)};
    EXPECT_EQ(cwr::GroupLeaderOfUnit(2), 1);
    EXPECT_EQ(cwr::GroupRosterOfUnit(0, roster), 1);
    EXPECT_EQ(roster, (std::vector<int>{1, 0, 2}));

    // Units without a group share -1 and form a roster of their own in list order; with no leader
    // among them the result is -1.
    cwr::unitList = {UnitOn(0, 1, -1), UnitOn(0, 1, 0), UnitOn(0, 1, -1)};
    EXPECT_EQ(cwr::GroupRosterOfUnit(2, roster), -1);
    EXPECT_EQ(roster, (std::vector<int>{0, 2}));
}

}  // namespace
