/*
 * Runs melee orders between one West and one East unit and checks who fights, who gives way and
 * what is logged. ExecuteMeleeAttack can end early, by the attacker's panic or the defender's
 * surrender or evasion, and otherwise leads to a close combat whose figures stay in the global
 * combatData for the tests to read. AttackTarget and ChargeBestTarget may move the unit before
 * such a fight, and ReactionAttack lets the other side strike at a mover. Tests set up the Melee
 * fixture first, then adjust units and standing orders, and install the random source before
 * giving the order.
 */
#include "battle/orders/melee_orders.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/target_choice.h"
#include "battle/orders/unit_selection.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace yrk;
using support::CyclingRandom;
using support::kCrt;
using support::ScriptedRandom;
// Values for troopClass, which decides who may panic; they are indexes with a gap at 3, not a
// continuous list.
constexpr int kPeasant = 0, kMilitia = 1, kVeteran = 2, kElite = 4, kHero = 5;

// A West attacker with its East defender to the NE, both in commanded groups, neither of which
// would evade.
struct Melee {
    // Members are initialised in the order declared, so battle must stay first, and the groups
    // must come before the units that join them. The attacker is thereby unit 0 and the defender
    // unit 1, the numbers the expected messages contain.
    support::BattleFixture battle{30, 12};
    support::RecordingWindow window;
    int west = battle.addGroup(1);
    int east = battle.addGroup(2);
    int attacker = battle.addUnit(1, battle.hex(6, 10), west);
    int defender = battle.addUnit(2, GetNeighbourHex(dirNE, battle.hex(6, 10)), east);
    // StandingOrders is indexed by side and then by kind of order. Entry 0 governs evading, where
    // 3 means no evasion and 1 allows it; entry 1 governs counter-attacks. A test that needs other
    // behaviour overwrites these after construction.
    Melee() {
        battle.makeLeader(attacker);
        battle.makeLeader(defender);
        StandingOrders[1][0] = 3;
        StandingOrders[2][0] = 3;
        ActiveSide = 1;
    }
    // Gives positions in eventList in ascending order, not copies of the events, so that a test
    // can compare the order of two kinds or look at the event just before a combat.
    std::vector<int> eventsOf(EventType type) const {
        std::vector<int> found;
        for (std::size_t i = 0; i < eventList.size(); ++i) {
            if (eventList[i].eventType == static_cast<int>(type)) {
                found.push_back(static_cast<int>(i));
            }
        }
        return found;
    }
    bool said(const std::string& text) const {
        for (const auto& m : window.statusMessages) {
            if (m.text == text) {
                return true;
            }
        }
        return false;
    }
};

// An attack out of reach must leave no trace: no points spent, no window call and no event. The
// empty script adds that no roll is expected either.
TEST(ExecuteMeleeAttack, UnitsThatAreNotNeighboursDoNotFight) {
    Melee f;
    f.battle.moveUnit(f.defender, f.battle.hex(2, 20));
    ScriptedRandom random(kCrt, {});
    ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.attacker).actionPointsLeft, 10);
    EXPECT_TRUE(f.window.calls.empty());
    EXPECT_TRUE(eventList.empty());
}

TEST(ExecuteMeleeAttack, AnEliminatedUnitDoesNotFight) {
    Melee f;
    // The hex is emptied while the defender's hexIndex still names it; once that index is changed
    // below, the old hex could no longer be found this way and would keep pointing at the unit.
    HexAt(UnitAt(f.defender).hexIndex).unitIndex = -1;
    UnitAt(f.defender).status = statusEliminated;
    // Keeps the eliminated unit next to the attacker, so that distance cannot be the reason the
    // attack is refused.
    UnitAt(f.defender).hexIndex = GetNeighbourHex(dirN, UnitAt(f.attacker).hexIndex);
    ScriptedRandom random(kCrt, {});
    ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.attacker).actionPointsLeft, 10);
    EXPECT_TRUE(eventList.empty());
}

// Panic still uses up the attack. The attacker is disrupted, has its melee counted and loses its
// remaining points, the defender's points go as well, and no close combat is logged. The four
// scripted draws fix the exact morale figures, 57 and 61, so a changed draw order would show here.
TEST(ExecuteMeleeAttack, APanickedAttackerIsDisruptedAndTheCombatEnds) {
    Melee f;
    UnitAt(f.attacker).troopClass = kPeasant;
    UnitAt(f.defender).troopClass = kElite;
    ScriptedRandom random(kCrt, {{100, 31}, {100, 99}, {3, 2}, {3, 0}});
    ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    random.expectAllUsed();
    const unit_struct& a = UnitAt(f.attacker);
    EXPECT_EQ(a.status, statusDisrupted);
    EXPECT_EQ(a.morale, 57);
    EXPECT_EQ(UnitAt(f.defender).morale, 61);
    EXPECT_EQ(a.meleesThisSegment, 1);
    EXPECT_EQ(a.actionPointsLeft, 0);
    EXPECT_EQ(UnitAt(f.defender).actionPointsLeft, 0);
    EXPECT_EQ(UnitAt(f.defender).defenderMark, 0);
    EXPECT_EQ(SelectedUnit, f.attacker);
    EXPECT_TRUE(f.said("West Unit 0 Panic"));
    EXPECT_EQ(f.eventsOf(EventType::CloseCombat).size(), 0u);
    EXPECT_EQ(f.window.cursor, MapCursor::Arrow);
}

// After a panic the buttons must match what selecting the unit again would show, or the player
// would be offered actions the unit can no longer take.
TEST(ExecuteMeleeAttack, APanickedAttackersButtonsAreThoseOfAFreshSelection) {
    Melee f;
    UnitAt(f.attacker).troopClass = kPeasant;
    UnitAt(f.defender).troopClass = kElite;
    SelectUnit(f.window, f.attacker, 1);
    // Facing and charge must be on beforehand, otherwise finding them off at the end would prove
    // nothing.
    ASSERT_TRUE(f.window.buttons.at(BattleButton::SB_Facing)) << "before the attack";
    ASSERT_TRUE(f.window.buttons.at(BattleButton::SB_Charge));
    {
        ScriptedRandom random(kCrt, {{100, 31}, {100, 99}, {3, 2}, {3, 0}});
        ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
        random.expectAllUsed();
    }
    ASSERT_EQ(f.eventsOf(EventType::Panic).size(), 1u);
    // A copy is needed because the second SelectUnit writes into the same map of buttons.
    const std::map<BattleButton, bool> after = f.window.buttons;
    SelectUnit(f.window, f.attacker, 1);
    EXPECT_EQ(after, f.window.buttons);
    EXPECT_FALSE(after.at(BattleButton::SB_Facing)) << "a unit that has fought turns no more";
    EXPECT_FALSE(after.at(BattleButton::SB_Charge));
    EXPECT_EQ(SelectedUnit, f.attacker);
}

// Each row changes who attacks whom or how, under the same rolls. Panic needs an attacker that is
// not clearly better than its enemy: elite may panic against elite but not against militia.
// Heroes, charges, berserk and ferocious attacks are exempt, and a rear attack protects a veteran
// but not a peasant.
TEST(ExecuteMeleeAttack, WhoCanPanic) {
    struct Case {
        const char* name;
        int attackerClass, defenderClass;
        bool charge, berserk, ferocious, rear;
        bool panics;
    };
    const Case cases[] = {
        {"peasant against elite", kPeasant, kElite, false, false, false, false, true},
        {"elite against elite", kElite, kElite, false, false, false, false, true},
        {"elite against militia never", kElite, kMilitia, false, false, false, false, false},
        {"a hero never", kHero, kHero, false, false, false, false, false},
        {"a charge never", kPeasant, kElite, true, false, false, false, false},
        {"a berserk attack never", kPeasant, kElite, false, true, false, false, false},
        {"a ferocious attack never", kPeasant, kElite, false, false, true, false, false},
        {"a veteran's rear attack never", kVeteran, kElite, false, false, false, true, false},
        {"a peasant's rear attack can", kPeasant, kElite, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        Melee f;
        unit_struct& a = UnitAt(f.attacker);
        unit_struct& d = UnitAt(f.defender);
        a.troopClass = c.attackerClass;
        d.troopClass = c.defenderClass;
        a.berserkTurns = c.berserk ? 2 : 0;
        a.ferociousAttack = c.ferocious ? 1 : 0;
        // A rear attack is set up by making the defender look the same way as the attacker and by
        // giving it a melee already fought in this segment.
        if (c.rear) {
            d.facing = a.facing;
            d.meleesThisSegment = 1;
        }
        // With 99 on each draw, anyone who is able to panic does, so the result depends on
        // eligibility and not on luck.
        CyclingRandom random(kCrt, {99});
        ExecuteMeleeAttack(f.window, f.attacker, f.defender, c.charge ? 1 : 0);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        // The two counts mirror each other: an attack ends either in a panic or in a fight, and
        // none of the rows may give both or neither.
        EXPECT_EQ(f.eventsOf(EventType::Panic).size(), c.panics ? 1u : 0u) << c.name;
        EXPECT_EQ(f.eventsOf(EventType::CloseCombat).size(), c.panics ? 0u : 1u) << c.name;
    }
}

// Surrender removes the defender before any fight or evasion. The attacker is elite so that the
// same 99 that fails the defender's check does not make it panic first.
TEST(ExecuteMeleeAttack, ADisorderedDefenderThatFailsItsCheckSurrenders) {
    Melee f;
    UnitAt(f.attacker).troopClass = kElite;
    UnitAt(f.defender).status = statusDisordered;
    CyclingRandom random(kCrt, {99});
    ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(f.defender).status, statusEliminated);
    EXPECT_EQ(f.eventsOf(EventType::Surrender).size(), 1u);
    EXPECT_TRUE(f.said("East Unit 1 Surrender"));
    EXPECT_EQ(f.eventsOf(EventType::CloseCombat).size(), 0u);
    EXPECT_EQ(f.eventsOf(EventType::AttackEvaded).size(), 0u);
    EXPECT_EQ(f.window.cursor, MapCursor::HandPoint);
}

// The same disordered defender and the same rolls that led to a surrender above must now lead to a
// fight. The first pass attacks from the rear without a charge, the second charges from the front,
// so each exemption is tested alone.
TEST(ExecuteMeleeAttack, ARearAttackOrAChargeNeverMakesTheDefenderSurrender) {
    for (bool rear : {true, false}) {
        Melee f;
        UnitAt(f.attacker).troopClass = kElite;
        unit_struct& d = UnitAt(f.defender);
        d.status = statusDisordered;
        if (rear) {
            d.facing = UnitAt(f.attacker).facing;
            d.meleesThisSegment = 1;
        }
        CyclingRandom random(kCrt, {99});
        ExecuteMeleeAttack(f.window, f.attacker, f.defender, rear ? 0 : 1);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        EXPECT_EQ(f.eventsOf(EventType::Surrender).size(), 0u) << rear;
        EXPECT_EQ(f.eventsOf(EventType::CloseCombat).size(), 1u) << rear;
    }
}

TEST(ExecuteMeleeAttack, AnEvadedAttackIsNotFoughtButSpendsBothUnits) {
    Melee f;
    // Overrides the fixture's order so that East may evade. The Hero attacker cannot panic on the
    // 99, which lets the attack get as far as the evasion.
    StandingOrders[2][0] = 1;
    UnitAt(f.attacker).troopClass = kHero;
    const int from = UnitAt(f.defender).hexIndex;
    CyclingRandom random(kCrt, {99});
    ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_EQ(f.eventsOf(EventType::AttackEvaded).size(), 1u);
    EXPECT_NE(UnitAt(f.defender).hexIndex, from);
    EXPECT_EQ(f.eventsOf(EventType::CloseCombat).size(), 0u);
    // The attack counts as a melee although nobody fought, so the attacker cannot simply try again
    // at the next target.
    EXPECT_EQ(UnitAt(f.attacker).meleesThisSegment, 1);
    EXPECT_EQ(UnitAt(f.attacker).actionPointsLeft, 0);
    EXPECT_EQ(UnitAt(f.defender).actionPointsLeft, 0);
}

TEST(ExecuteMeleeAttack, AFightIsAnnouncedWithItsOddsAndResult) {
    Melee f;
    UnitAt(f.attacker).troopClass = kHero;
    CyclingRandom random(kCrt, {50});
    ExecuteMeleeAttack(f.window, f.attacker, f.defender, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    const auto combat = f.eventsOf(EventType::CloseCombat);
    ASSERT_EQ(combat.size(), 1u);
    // The odds must be logged directly before the combat event, hence the index one lower. The
    // expected text is built from combatData.oddsText, which still holds the values of this fight
    // because nothing has fought since.
    const replay_info_struct& odds = eventList[static_cast<std::size_t>(combat[0] - 1)];
    EXPECT_EQ(odds.text, "West Unit 0 Charge Attack Odds: " + combatData.oddsText);
    EXPECT_EQ(odds.soundId, 20);
    EXPECT_EQ(eventList[static_cast<std::size_t>(combat[0])].params[0], f.attacker);
    EXPECT_EQ(eventList[static_cast<std::size_t>(combat[0])].params[1], f.defender);
    EXPECT_NE(UnitAt(f.attacker).status, statusReady);
    EXPECT_EQ(UnitAt(f.defender).defenderMark, 0);
    EXPECT_EQ(hoverTargetHex, -1);
}

TEST(ExecuteMeleeAttack, ARoutedDefenderFallsBackAndTheWinnerAdvances) {
    bool seen = false;
    // Which roll leads to a rout depends on the combat tables, so the loop tries each value from 0
    // to 99 and stops at the first fight that fits. Uneven strengths, 40 against 12, and a morale
    // of 10 favour such a result.
    for (int m = 0; m < 100 && !seen; ++m) {
        Melee f;
        UnitAt(f.attacker).troopClass = kHero;
        UnitAt(f.attacker).strength = 40;
        UnitAt(f.defender).strength = 12;
        UnitAt(f.defender).morale = 10;
        UnitAt(f.defender).isGroupLeader = 0;  // leaders never rout
        const int dh = UnitAt(f.defender).hexIndex;
        CyclingRandom random(kCrt, {m});
        ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        // An effect above 3 means rout (4) or break (5), as the result texts below word them.
        // Defenders without a positive status are skipped too, since they have no retreat to
        // check.
        if (combatData.defenderEffect <= 3 || UnitAt(f.defender).status <= 0) {
            continue;
        }
        seen = true;
        EXPECT_NE(UnitAt(f.defender).hexIndex, dh);
        // The winner must stand in the hex the loser left, which also requires the retreat to
        // happen before the advance.
        EXPECT_EQ(UnitAt(f.attacker).hexIndex, dh);
    }
    // Fails if no roll produced a rout; otherwise the test would pass without having checked
    // anything.
    EXPECT_TRUE(seen);
}

// Each side's part is made of its losses and its effect, attacker first, joined by a bar, and a
// side with neither is left out. Losses of 3, 6 and 9 read as Loss, Major Loss and Crushing Loss.
// An effect stands in brackets after losses but alone without them, and an eliminated defender is
// simply Destroyed, whatever its losses and effect were.
TEST(CombatResultText, BuildsBothSidesParts) {
    struct Case {
        int attackerLosses, attackerEffect, defenderLosses, defenderEffect;
        bool defenderEliminated;
        std::string text;
    };
    const Case cases[] = {
        {3, 0, 0, 4, false, "West Loss | East Rout!"},
        {6, 3, 0, 0, false, "West Major Loss"},
        {9, 1, 0, 0, false, "West Crushing Loss (Disruption)"},
        {0, 2, 0, 5, false, "West Disordered | East Breaks!"},
        {0, 5, 0, 3, false, "West Break! | East Morale Loss"},
        {0, 0, 6, 4, true, "East Destroyed!"},
        {0, 0, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        Melee f;
        combatData.attackerLosses = c.attackerLosses;
        combatData.attackerEffect = c.attackerEffect;
        combatData.defenderLosses = c.defenderLosses;
        combatData.defenderEffect = c.defenderEffect;
        // Has to be 0 here, because a raging battle replaces the whole text, as the end of this
        // test shows.
        combatData.ragingBattleResult = 0;
        UnitAt(f.defender).status = c.defenderEliminated ? statusEliminated : statusReady;
        EXPECT_EQ(CombatResultText(f.window, 1, f.attacker, f.defender, 1), c.text);
    }
    Melee f;
    combatData.attackerLosses = 6;
    combatData.attackerEffect = 3;
    CombatResultText(f.window, 1, f.attacker, f.defender, 1);
    // Building the text also changes combatData: a morale loss of the attacker, effect 3, is
    // cleared when it has losses too. That is why the second row reads just Major Loss, and why
    // code that needs the effect must read it before this call.
    EXPECT_EQ(combatData.attackerEffect, 0);
    combatData.ragingBattleResult = 1;
    EXPECT_EQ(CombatResultText(f.window, 1, f.attacker, f.defender, 1), "The Battle Rages On...");
}

// With 0 as second argument the function returns nothing and writes the odds to the window's unit
// line instead. The last argument names the direction, 1 for frontal and 2 for flank. The combat
// factors are shown in addition while the developer information is visible.
TEST(CombatResultText, APreviewGoesToTheUnitLine) {
    Melee f;
    combatData.oddsText = "3/2";
    f.window.devInfoVisible = true;
    EXPECT_EQ(CombatResultText(f.window, 0, f.attacker, f.defender, 2), "");
    EXPECT_EQ(f.window.unitLineCaption, "Projected Combat Odds: ~3/2 (Flank Atk)");
    EXPECT_EQ(f.window.count("ShowCombatFactors"), 1);
    CombatResultText(f.window, 0, f.attacker, f.defender, 1);
    EXPECT_EQ(f.window.unitLineCaption, "Projected Combat Odds: ~3/2 (Frontal Atk)");
}

// Order 3 gives no counter-attack even against a mover of strength 2, and order 1 gives one even
// against strength 40. Order 2 weighs the chances: it refuses against 40 and attacks against 2.
TEST(ReactionAttack, FollowsTheCounterAttackOrder) {
    struct Case {
        int order;
        int defenderStrength;
        int attacks;
    };
    for (const Case& c : {Case{3, 2, 0}, Case{1, 40, 1}, Case{2, 40, 0}, Case{2, 2, 1}}) {
        Melee f;
        // Only the fixture's two indexes change places; the units keep their sides and hexes. The
        // function is then given the West mover and has to find the East attacker by itself.
        std::swap(f.attacker, f.defender);  // the East unit counter-attacks the West mover
        UnitAt(f.defender).strength = c.defenderStrength;
        UnitAt(f.attacker).troopClass = kHero;
        StandingOrders[2][1] = c.order;
        CyclingRandom random(kCrt, {50});
        EXPECT_EQ(ReactionAttack(f.window, f.defender), c.attacks)
            << c.order << "/" << c.defenderStrength;
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        EXPECT_EQ(f.eventsOf(EventType::CloseCombat).size(), static_cast<std::size_t>(c.attacks));
    }
}

TEST(AttackTarget, AttacksAnAdjacentEnemyOrMovesToAnAttackHexFirst) {
    Melee f;
    UnitAt(f.attacker).troopClass = kHero;
    const int far = f.battle.addUnit(2, f.battle.hex(6, 14));
    // Without counter-attacks from East, the one combat counted below must be the attacker's own.
    StandingOrders[2][1] = 3;
    CyclingRandom random(kCrt, {50});
    // The target is four columns away and no attack hexes have been chosen yet, so the order does
    // nothing.
    AttackTarget(f.window, f.attacker, far);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_TRUE(eventList.empty());

    HexAt(UnitAt(f.defender).hexIndex).unitIndex = -1;
    UnitAt(f.defender).status = statusEliminated;
    // Fills attackCandidates and the matching attackHexes. With the near enemy gone, the far one
    // is the single candidate, and entry 0 of attackHexes is the hex to strike it from.
    ChooseAttackHex(f.attacker, -1);
    ASSERT_EQ(UnitAt(f.attacker).attackCandidates, std::vector<int>{far});
    const int hex = UnitAt(f.attacker).attackHexes[0];
    AttackTarget(f.window, f.attacker, far);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(f.eventsOf(EventType::CloseCombat).size(), 1u);
    const auto moves = f.eventsOf(EventType::UnitMoved);
    ASSERT_FALSE(moves.empty());
    EXPECT_LT(moves.front(), f.eventsOf(EventType::CloseCombat).front());
    // A move can log several steps, so it is enough that one of them names the chosen hex as its
    // destination.
    bool reachedAttackHex = false;
    for (int e : moves) {
        reachedAttackHex =
            reachedAttackHex || eventList[static_cast<std::size_t>(e)].params[1] == hex;
    }
    EXPECT_TRUE(reachedAttackHex);
}

// The attacker walks up to an enemy that counter-attacks it as it arrives: having fought (and
// perhaps routed or fallen), it makes no attack of its own after the move.
TEST(AttackTarget, AUnitThatFoughtOnItsWayDoesNotAttackAfterItsMove) {
    // The table holds plain function pointers, to which lambdas without captures convert. Both
    // orders thus share one signature, and the second ignores the target it is handed.
    const struct {
        const char* order;
        void (*give)(WindowServices&, int, int);
    } orders[] = {
        {"attack", [](WindowServices& w, int u, int t) { AttackTarget(w, u, t); }},
        {"attack best target", [](WindowServices& w, int u, int) { ChargeBestTarget(w, u); }},
    };
    for (const auto& o : orders) {
        // Two rolls, so that the rule is checked for more than one course of the counter-attack.
        for (int roll : {10, 50}) {
            Melee f;
            f.battle.eliminate(f.defender);
            const int far = f.battle.addUnit(2, f.battle.hex(6, 14), f.east);
            UnitAt(far).facing = 1;
            StandingOrders[2][1] = 1;  // always
            CyclingRandom random(kCrt, {roll});
            ChooseAttackHex(f.attacker, -1);
            ASSERT_EQ(UnitAt(f.attacker).attackCandidates, std::vector<int>{far});
            o.give(f.window, f.attacker, far);
            EXPECT_TRUE(support::UnitsAndHexesAgree()) << o.order << roll;
            const auto combats = f.eventsOf(EventType::CloseCombat);
            // Exactly one fight, with the enemy as its attacker in params[0]: the counter-attack
            // took place and the moving unit added none of its own.
            ASSERT_EQ(combats.size(), 1u) << o.order << roll;
            EXPECT_EQ(eventList[static_cast<std::size_t>(combats[0])].params[0], far)
                << o.order << roll;
        }
    }
}

TEST(ChargeBestTarget, AttacksTheAdjacentEnemyWithoutACharge) {
    Melee f;
    UnitAt(f.attacker).troopClass = kHero;
    CyclingRandom random(kCrt, {50});
    ChargeBestTarget(f.window, f.attacker);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    const auto combat = f.eventsOf(EventType::CloseCombat);
    ASSERT_EQ(combat.size(), 1u);
    // The odds event carries the word Charge for a charge, so its absence shows that an enemy
    // already adjacent is attacked in the ordinary way, despite the order's name.
    EXPECT_EQ(eventList[static_cast<std::size_t>(combat[0] - 1)].text.find("Charge"),
              std::string::npos);
}

// The combatants' groups are led by units standing back, so that the combatants can rout.
void LeadFromTheRear(Melee& f) {
    UnitAt(f.attacker).isGroupLeader = 0;
    UnitAt(f.defender).isGroupLeader = 0;
    f.battle.makeLeader(f.battle.addUnit(1, f.battle.hex(1, 2), f.west));
    f.battle.makeLeader(f.battle.addUnit(2, f.battle.hex(1, 27), f.east));
}

int ColumnOf(int hex) {
    int row = 0, column = 0;
    HexToRowCol(hex, row, column);
    return column;
}

TEST(ExecuteMeleeAttack, DefenderRoutedInTheFightFallsBackTowardsItsEdge) {
    int routs = 0;
    // Steps of 3 give 34 fights, each with a different cycle of rolls: a seed of 30 draws 30, 69,
    // 7 and then starts over.
    for (int seed = 0; seed < 100; seed += 3) {
        Melee f;
        LeadFromTheRear(f);
        UnitAt(f.attacker).troopClass = kHero;  // a Hero never panics
        UnitAt(f.defender).morale = 20;
        const int before = UnitAt(f.defender).hexIndex;
        support::CyclingRandom random(kCrt, {seed, 99 - seed, 7});
        ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        const unit_struct& d = UnitAt(f.defender);
        if (combatData.defenderEffect > 3 && d.status > 0) {
            ++routs;
            // East's home edge lies at the high columns, so its retreat must raise the column by
            // one to three, the mirror image of a West group's.
            EXPECT_GT(ColumnOf(d.hexIndex), ColumnOf(before)) << seed;
            EXPECT_LE(ColumnOf(d.hexIndex), ColumnOf(before) + 3) << seed;
        }
    }
    EXPECT_GT(routs, 0);
}

TEST(ExecuteMeleeAttack, GroupAtItsBreakPointAfterItsLossesBreaks) {
    int losses = 0;
    for (int seed = 0; seed < 100; seed += 3) {
        Melee f;
        LeadFromTheRear(f);
        UnitAt(f.attacker).troopClass = kHero;
        // A break point this high leaves the group at or below it after a fight with losses, so a
        // surviving defender's group has to break in each such fight.
        GroupAt(f.east).breakPoint = 90;
        support::CyclingRandom random(kCrt, {seed, 99 - seed, 7});
        ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        // Only a defender that took losses and survived counts; without losses the test claims
        // nothing about the group.
        const bool lost = combatData.defenderLosses != 0 && UnitAt(f.defender).status > 0;
        if (lost) {
            ++losses;
            EXPECT_EQ(GroupAt(f.east).GroupState, groupBroken) << seed;
            EXPECT_EQ(UnitAt(f.defender).status, statusBroken) << seed;
            // The defender starts in column 11, north-east of the attacker's column 10, so a
            // higher column shows that the broken unit also fell back.
            EXPECT_GT(ColumnOf(UnitAt(f.defender).hexIndex), 11) << seed;
        }
    }
    EXPECT_GT(losses, 0);
}

}  // namespace
