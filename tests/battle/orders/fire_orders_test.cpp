/*
 * Sets up tiny battles with scripted draws, gives one fire or charge order and reads the outcome
 * from shared state: the units, combatData, eventList, SelectedUnit and the recording window.
 * Volley supplies a shooting pair and Charge a cavalry pair. Globals such as ActiveSide and the
 * progress flags are set once the battle has been laid out and before the order is given. Where a
 * test needs a particular outcome, FireUntil rebuilds the battle and tries one fixed draw after
 * another until it turns up.
 */
#include "battle/orders/fire_orders.h"

#include "battle/state/battle_records.h"
#include "battle/rules/sight.h"
#include "battle/state/combat_data.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/orders/melee_orders.h"
#include "battle/rules/target_choice.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace yrk;
using support::CyclingRandom;
using support::kCrt;
using support::kLongBow;
using support::ScriptedRandom;
constexpr int kHvyLance = 13;
using support::kEarlyHvyGun;

// A West long bow in row 6, column 4, facing east, and an East target six hexes along its row.
struct Volley {
    // Declaration order matters: the battle has to exist before addUnit runs, and adding the
    // archer first makes it unit 0 and the target unit 1. The prepare and check functions given to
    // FireUntil have no Volley at hand and rely on this when they write UnitAt(1).
    support::BattleFixture battle{30, 12};
    support::RecordingWindow window;
    int archer = battle.addUnit(1, battle.hex(6, 4));
    int target = battle.addUnit(2, battle.hex(6, 11));
    Volley() {
        unit_struct& a = UnitAt(archer);
        a.missileWeapon = kLongBow;
        a.missileAmmo = 4;
        a.formation = formationNone;
        UnitAt(target).formation = formationNone;
        ActiveSide = 1;
    }
    // Searches from the newest event back, so with several events of one type the latest is
    // returned, and null means that none was logged. The result points into eventList itself, so
    // read it before another order changes the log.
    const replay_info_struct* lastOf(EventType type) const {
        for (auto it = eventList.rbegin(); it != eventList.rend(); ++it) {
            if (it->eventType == static_cast<int>(type)) {
                return &*it;
            }
        }
        return nullptr;
    }
};

// Fires once with every draw m (0..9 for the fire modifier, no misfire) until the check holds.
std::unique_ptr<Volley> FireUntil(const std::function<void()>& prepare,
                                  const std::function<bool()>& check) {
    // If none of the ten draws brings the wanted outcome the result is null, which is why callers
    // assert on it before they look inside.
    for (int m = 10; m < 20; ++m) {
        auto f = std::make_unique<Volley>();
        // Runs after the Volley is built, because prepare changes units of the new battle through
        // UnitAt. Building a battle for each draw also keeps losses and spent ammunition from
        // adding up across attempts.
        prepare();
        CyclingRandom random(kCrt, {m});
        FireMissile(f->window, f->archer, f->target);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        // The check reads what this shot left in the globals, so it must come before the next
        // attempt lays out another battle. Handing back the Volley lets the caller examine the
        // very battle that passed.
        if (check()) {
            return f;
        }
    }
    return nullptr;
}

TEST(FireMissile, AMisfireIsAnnouncedWithoutTheShot) {
    Volley f;
    // A constant draw of 1 brings on the misfire; FireUntil starts at 10 to stay clear of it.
    CyclingRandom random(kCrt, {1});
    FireMissile(f.window, f.archer, f.target);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_EQ(combatData.misfired, 1);
    const replay_info_struct* e = f.lastOf(EventType::Message);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text, "West Long Bow Misfire!");
    EXPECT_EQ(e->soundId, 5);
    // For this message params[0] is the firer's hex, whereas in a MissileFire event it is the
    // firer's unit index.
    EXPECT_EQ(e->params[0], UnitAt(f.archer).hexIndex);
    EXPECT_EQ(f.window.count("AnimateMissileFire"), 0);
    EXPECT_EQ(UnitAt(f.target).strengthLost, 0);
    EXPECT_EQ(UnitAt(f.target).status, statusReady);
}

TEST(FireMissile, AVolleyWithoutResultSaysNoEffect) {
    auto f =
        FireUntil([] {}, [] { return combatData.fireLosses == 0 && combatData.fireEffect == 0; });
    ASSERT_NE(f, nullptr);
    const replay_info_struct* e = f->lastOf(EventType::MissileFire);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text, "West Long Bow fire: No Effect");
    EXPECT_EQ(e->params[0], f->archer);
    EXPECT_EQ(e->params[2], f->target);
    EXPECT_EQ(e->params[3], UnitAt(f->target).hexIndex);
    EXPECT_EQ(f->window.count("AnimateMissileFire"), 1);
    EXPECT_EQ(UnitAt(f->target).underFire, 0);
    // With no move or group order in progress, the shot ends by selecting the firer and showing
    // the fire cursor. The test with the two progress flags covers the opposite case.
    EXPECT_EQ(SelectedUnit, f->archer);
    EXPECT_EQ(f->window.cursor, MapCursor::FireArrow);
}

TEST(FireMissile, AVolleyThatDestroysItsTargetLogsTheDestructionAfterTheFire) {
    // The target's strength is cut to 3 so that any loss at all destroys it; waiting for a nonzero
    // fireLosses is therefore enough to reach the destruction.
    auto f = FireUntil([] { UnitAt(1).strength = 3; }, [] { return combatData.fireLosses != 0; });
    ASSERT_NE(f, nullptr);
    // Without two events, size() - 2 would wrap round to a huge unsigned index, so the test has to
    // stop here.
    ASSERT_GE(eventList.size(), 2u);
    const replay_info_struct& fire = eventList[eventList.size() - 2];
    EXPECT_EQ(fire.eventType, static_cast<int>(EventType::MissileFire));
    EXPECT_EQ(fire.text, "West Long Bow fire: East: Destroyed!");
    EXPECT_EQ(eventList.back().eventType, static_cast<int>(EventType::UnitDestroyed));
    EXPECT_EQ(eventList.back().params[0], f->target);
    EXPECT_EQ(eventList.back().soundId, 15);
}

TEST(FireMissile, ARoutedTargetFallsBack) {
    // An effect above 3 takes in 4 (rout) and 5 (break), as the texts in the FireResultText cases
    // show; 3 is still a mere morale loss.
    auto f = FireUntil(
        [] {
            UnitAt(1).strength = 6;  // a loss of 3 is heavy
            UnitAt(1).morale = 10;
        },
        [] { return combatData.fireEffect > 3; });
    ASSERT_NE(f, nullptr);
    EXPECT_GT(UnitAt(f->target).status, statusDisordered);
    EXPECT_NE(UnitAt(f->target).hexIndex, f->battle.hex(6, 11));
}

// A shot that throws a target in a shieldwall into disorder ends the shieldwall and the zones it
// held all round, also when no selection follows the shot (a group's fire).
TEST(FireMissile, ATargetThrownIntoDisorderHoldsNoShieldwallZonesAfterTheShot) {
    // The zones are computed after the formation and status are set, so they start out as those of
    // a shieldwall. Setting groupActionInProgress keeps the shot from selecting a unit, which
    // leaves the shot itself to bring the zones up to date.
    auto f = FireUntil(
        [] {
            UnitAt(1).formation = formationShieldwall;
            UnitAt(1).status = statusDisrupted;
            ComputeZonesOfControl();
            groupActionInProgress = true;
        },
        [] { return UnitAt(1).status == statusDisordered; });
    // Cleared before the assertion, since a failed ASSERT leaves the test at once and the global
    // flag would stay set for the tests that follow.
    groupActionInProgress = false;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(UnitAt(f->target).formation, formationNone);
    EXPECT_TRUE(support::ZonesOfControlAreFresh());
}

TEST(FireMissile, DuringAMoveOrAGroupOrderTheSelectionStays) {
    // Either flag alone must hold the selection back, so each is raised and lowered by itself. The
    // starting values, no unit selected and a plain arrow cursor, have to survive the shot.
    for (bool* flag : {&movementInProgress, &groupActionInProgress}) {
        Volley f;
        *flag = true;
        CyclingRandom random(kCrt, {50});
        FireMissile(f.window, f.archer, f.target);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        EXPECT_EQ(SelectedUnit, -1);
        EXPECT_EQ(f.window.cursor, MapCursor::Arrow);
        EXPECT_EQ(hoverTargetHex, -1);
        *flag = false;
    }
}

TEST(FireMissile, AShotItCannotTakeOnlyTurnsTheFirer) {
    Volley f;
    f.battle.moveUnit(f.archer, f.battle.hex(6, 25));
    f.battle.moveUnit(f.target, f.battle.hex(6, 5));
    // An empty script holds no draws: the shot is turned down before chance comes into it. The
    // target now stands twenty columns west of a firer that faced east, so the turn shows in the
    // facing.
    ScriptedRandom random(kCrt, {});
    FireMissile(f.window, f.archer, f.target);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.archer).facing, 1);
    EXPECT_EQ(f.lastOf(EventType::MissileFire), nullptr);
    EXPECT_EQ(f.window.redraws, 0);
}

TEST(FireResultText, BuildsTheTargetsPart) {
    struct Case {
        int misfired, losses, effect;
        bool eliminated;
        std::string text;
    };
    // The rows also settle which part wins. A misfire hides a loss of 3, and an eliminated target
    // reads as destroyed whatever the loss and effect. Otherwise losses of 3, 6 and 9 give the
    // three grades of loss, with an effect such as 2 added in brackets; with no loss the effect
    // stands alone.
    const Case cases[] = {
        {1, 3, 1, false, "Misfire!"},
        {0, 3, 0, false, "East: Loss"},
        {0, 6, 2, false, "East: Major Loss (Disorder)"},
        {0, 9, 5, false, "East: Crushing Loss (Breaks!)"},
        {0, 0, 4, false, "East: Rout!"},
        {0, 0, 3, false, "East: Morale Loss"},
        {0, 3, 1, true, "East: Destroyed!"},
        {0, 0, 0, false, "No Effect"},
    };
    for (const Case& c : cases) {
        Volley f;
        combatData.misfired = c.misfired;
        combatData.fireLosses = c.losses;
        combatData.fireEffect = c.effect;
        UnitAt(f.target).status = c.eliminated ? statusEliminated : statusReady;
        // The second argument 1 asks for the result as the return value; the preview test below
        // passes 0.
        EXPECT_EQ(FireResultText(f.window, 1, f.archer, f.target), c.text);
    }
}

TEST(FireResultText, APreviewGoesToTheUnitLine) {
    struct Case {
        int estimate, overhead;
        std::string line;
    };
    for (const Case& c : {Case{1, 0, "Long Bow Fire: Negligible"},
                          Case{2, 1, "Long Bow Fire: Probable Disruption [OH]"},
                          Case{3, 0, "Long Bow Fire: Possible Loss"}}) {
        Volley f;
        combatData.fireEstimate = c.estimate;
        combatData.overheadFire = c.overhead;
        // A preview reads fireEstimate rather than the losses, returns an empty string and writes
        // its text to the window's unit line. A nonzero overheadFire adds the [OH] mark.
        EXPECT_EQ(FireResultText(f.window, 0, f.archer, f.target), "");
        EXPECT_EQ(f.window.unitLineCaption, c.line);
    }
}

TEST(OpportunityFire, AnEnemyArcherAnswersTheMove) {
    Volley f;
    // After the swap the names follow the roles: unit 0, the West unit in column 4, is now the
    // target, and unit 1, the East unit in column 11, is the archer.
    std::swap(f.archer, f.target);
    UnitAt(f.target).side = 1;
    UnitAt(f.archer).side = 2;
    UnitAt(f.archer).missileWeapon = kLongBow;
    UnitAt(f.archer).missileAmmo = 4;
    UnitAt(f.target).missileWeapon = 0;
    // Starting in column 1 and standing in column 4, the mover has cut the distance to the archer
    // from ten columns to seven.
    UnitAt(f.target).segmentStartHex = f.battle.hex(6, 1);  // it has come nearer
    CyclingRandom random(kCrt, {50});
    EXPECT_EQ(OpportunityFire(f.window, f.target), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.archer).opportunityFired, 1);
    EXPECT_EQ(UnitAt(f.target).reactionFireTaken, 1);
    EXPECT_NE(f.lastOf(EventType::MissileFire), nullptr);
    // Selection goes back to the mover rather than the firer, unless the fire eliminated it; then
    // nothing is selected.
    EXPECT_EQ(SelectedUnit, UnitAt(f.target).status > 0 ? f.target : -1);
}

TEST(FireAtBestTarget, FiresAtTheChosenTarget) {
    Volley f;
    CyclingRandom random(kCrt, {50});
    FireAtBestTarget(f.window, f.archer);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    const replay_info_struct* e = f.lastOf(EventType::MissileFire);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->params[2], f.target);
}

TEST(GroupFireAll, EveryUnitAbleToFireShootsInListOrder) {
    Volley f;
    const int group = f.battle.addGroup(1);
    f.battle.join(f.archer, group);
    const int second = f.battle.addUnit(1, f.battle.hex(7, 4), group);
    f.battle.addUnit(1, f.battle.hex(5, 4), group);  // no missile weapon
    f.battle.makeLeader(f.archer);
    UnitAt(second).missileWeapon = kLongBow;
    UnitAt(second).missileAmmo = 4;
    UnitAt(second).formation = formationNone;
    std::vector<int> able;
    // The list is taken before the volley as the expected order. It holds two of the three
    // members, since the unit in row 5 has nothing to shoot with.
    ASSERT_EQ(ListGroupUnitsAbleToFire(group, able), 2);
    CyclingRandom random(kCrt, {50});
    GroupFireAll(f.window, group);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    std::vector<int> firers;
    for (const replay_info_struct& e : eventList) {
        if (e.eventType == static_cast<int>(EventType::MissileFire)) {
            firers.push_back(e.params[0]);
        }
    }
    // Comparing whole lists checks the order and also that no unit fired twice or was left out.
    EXPECT_EQ(firers, able);
}

TEST(SideArtilleryFire, OnlyReadyCommandedGunsOfTheSideOnTheMoveFire) {
    struct Case {
        int status;
        int leader;
        int activeSide;
        bool fires;
    };
    // The first row meets all the conditions and the gun fires; each later row breaks just one of
    // them: status, commanding leader or active side. Leader 0 is the gun's own index, and -1
    // means it has no commander.
    for (const Case& c : {Case{statusReady, 0, 1, true}, Case{statusDisrupted, 0, 1, false},
                          Case{statusReady, -1, 1, false}, Case{statusReady, 0, 2, false}}) {
        Volley f;
        unit_struct& gun = UnitAt(f.archer);
        gun.missileWeapon = kEarlyHvyGun;
        gun.formation = formationUnLimbered;
        gun.status = c.status;
        gun.commandingLeader = c.leader;
        ActiveSide = c.activeSide;
        CyclingRandom random(kCrt, {50});
        SideArtilleryFire(f.window);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        EXPECT_EQ(f.lastOf(EventType::MissileFire) != nullptr, c.fires)
            << c.status << "/" << c.leader << "/" << c.activeSide;
    }
}

// A West cavalry unit in row 6, column 10, facing east, four hexes from a spotted East unit.
struct Charge {
    support::BattleFixture battle{30, 12};
    support::RecordingWindow window;
    // The group comes before the charger because addUnit needs its index; the charger then becomes
    // the leader of its own group.
    int west = battle.addGroup(1);
    int charger = battle.addUnit(1, battle.hex(6, 10), west);
    int target = battle.addUnit(2, battle.hex(6, 14));
    Charge() {
        battle.makeLeader(charger);
        UnitAt(charger).unitType = 2;
        UnitAt(charger).combatWeapon = kHvyLance;
        UnitAt(target).spotted = 1;
        StandingOrders[1][0] = 3;
        StandingOrders[2][0] = 3;
        ActiveSide = 1;
    }
};

TEST(ChargeTarget, WithoutAPathNothingHappens) {
    Charge f;
    // An unspotted target gives the charge no path. Although the last argument is 1, not even the
    // "Setting for Charge..." message is logged.
    UnitAt(f.target).spotted = 0;
    ScriptedRandom random(kCrt, {});
    EXPECT_EQ(ChargeTarget(f.window, f.charger, f.target, 1), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_FALSE(selectionInProgress);
    EXPECT_TRUE(eventList.empty());
    EXPECT_EQ(UnitAt(f.charger).hexIndex, f.battle.hex(6, 10));
}

TEST(ChargeTarget, AChargerThatFailsItsMoraleCheckPanicsInPlace) {
    Charge f;
    CyclingRandom random(kCrt, {99});
    // The return value is 0 here, as it is without a path and after a completed charge, so these
    // tests tell the outcomes apart by the log and the unit. Panic costs the charger its order and
    // its action points, but not its hex.
    EXPECT_EQ(ChargeTarget(f.window, f.charger, f.target, 1), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_GE(eventList.size(), 2u);
    EXPECT_EQ(eventList[0].text, "Setting for Charge...");
    EXPECT_EQ(eventList[1].text, "Panic");
    EXPECT_EQ(eventList[1].soundId, 5);
    EXPECT_EQ(UnitAt(f.charger).status, statusDisrupted);
    EXPECT_EQ(UnitAt(f.charger).actionPointsLeft, 0);
    EXPECT_EQ(UnitAt(f.charger).hexIndex, f.battle.hex(6, 10));
    EXPECT_FALSE(selectionInProgress);
    EXPECT_EQ(SelectedUnit, f.charger);
}

TEST(ChargeTarget, AChargeRushesAlongItsPathAndAttacksWithTheChargeBonus) {
    Charge f;
    CyclingRandom random(kCrt, {5});
    EXPECT_EQ(ChargeTarget(f.window, f.charger, f.target, 0), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_FALSE(selectionInProgress);
    std::vector<int> moved;
    bool charged = false;
    for (const replay_info_struct& e : eventList) {
        // The flag is updated before the move test, so collection stops at the odds message. Moves
        // logged later, such as those following the fight, would not belong to the approach.
        charged = charged || e.text.find(" Charge Attack Odds: ") != std::string::npos;
        if (!charged && e.eventType == static_cast<int>(EventType::UnitMoved) &&
            e.params[0] == f.charger) {
            moved.push_back(e.params[1]);
        }
    }
    std::vector<int> line;
    GetHexLine(f.battle.hex(6, 10), f.battle.hex(6, 14), line);
    // The last hex of the line is the target's own, which the charger never enters on its
    // approach; it stops on the hex before it.
    line.pop_back();
    EXPECT_EQ(moved, line);
    ASSERT_FALSE(moved.empty());
    EXPECT_TRUE(AreHexesAdjacent(moved.back(), f.battle.hex(6, 14)));
    EXPECT_TRUE(charged);
    // With 0 as the last argument the announcement is left out and the log opens with a sound
    // event instead.
    EXPECT_NE(eventList.front().text, "Setting for Charge...");
    EXPECT_EQ(eventList.front().eventType, static_cast<int>(EventType::SoundOnly));
    EXPECT_NE(UnitAt(f.charger).status, statusReady);
    EXPECT_EQ(UnitAt(f.charger).actionPointsLeft, 0);
}

}  // namespace
