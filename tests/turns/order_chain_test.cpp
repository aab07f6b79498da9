// Seeded random chains of the orders the game window and the computer give, on a small battle,
// with the rules' invariants checked after every order.

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/event_log.h"
#include "battle/orders/fire_orders.h"
#include "battle/state/game_state.h"
#include "battle/orders/group_orders.h"
#include "battle/rules/group_rout.h"
#include "battle/state/hex_geometry.h"
#include "battle/orders/melee_orders.h"
#include "battle/files/saved_game_format.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_hex_links.h"
#include "battle/orders/unit_movement.h"
#include "battle/orders/unit_orders.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "platform/core/random.h"
#include "scenario/binary_io.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"
#include "tests/turns/turn_fixture.h"
#include "turns/segment_replay.h"
#include "turns/turn_cycle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace order_chains {
namespace {

using namespace yrk;

// The order of the names matters: IsGroupOrder takes the span from GroupAdvance to GroupFormation,
// so a new group order belongs inside it and a unit order outside. Each name also needs a row in
// kOrders to be drawn at all.
enum class Order {
    Select,
    Move,
    Face,
    Fire,
    FireAtBest,
    Attack,
    AttackBest,
    Charge,
    Rally,
    Resupply,
    UnitFormation,
    GroupAdvance,
    GroupAdvanceToHex,
    GroupFallBack,
    GroupFire,
    GroupAttack,
    GroupCharge,
    GroupCloseCombat,
    Regroup,
    GroupRally,
    GroupHold,
    GroupFormation,
    Replay,
    EndSegment,
};

struct OrderWeight {
    Order order;
    const char* name;
    int weight;
};

// The weights add up to 75, so a move comes up in 14 of 75 draws and the end of a segment in 4.
// DrawOrder walks the rows in turn, so changing a weight or the order of the rows gives a seed a
// different chain.
constexpr std::array<OrderWeight, 24> kOrders = {{
    {Order::Select, "select", 3},
    {Order::Move, "move", 14},
    {Order::Face, "face", 2},
    {Order::Fire, "fire", 4},
    {Order::FireAtBest, "fire at best", 2},
    {Order::Attack, "attack", 5},
    {Order::AttackBest, "attack best", 3},
    {Order::Charge, "charge", 4},
    {Order::Rally, "rally", 2},
    {Order::Resupply, "resupply", 1},
    {Order::UnitFormation, "unit formation", 1},
    {Order::GroupAdvance, "group advance", 6},
    {Order::GroupAdvanceToHex, "group advance to hex", 3},
    {Order::GroupFallBack, "group fall back", 2},
    {Order::GroupFire, "group fire", 2},
    {Order::GroupAttack, "group attack", 4},
    {Order::GroupCharge, "group charge", 3},
    {Order::GroupCloseCombat, "group close combat", 2},
    {Order::Regroup, "regroup", 3},
    {Order::GroupRally, "group rally", 2},
    {Order::GroupHold, "group hold", 1},
    {Order::GroupFormation, "group formation", 1},
    {Order::Replay, "replay", 1},
    {Order::EndSegment, "end segment", 4},
}};

bool IsGroupOrder(Order o) {
    return o >= Order::GroupAdvance && o <= Order::GroupFormation;
}

// Mirrors the event log as a net opponent would receive it and checks each move as it is sent:
// the unit stands on the logged hex, one step from where its last logged move (or the order's
// start) left it.
class MoveWatch : public NetPlayLink {
public:
    std::vector<int> at;  // per unit, -1 for a unit that was off the map
    std::string fault;

    // Both answers are a fixed yes, so that the game sends its events here whichever side is
    // active.
    bool NetGameOn() override { return true; }
    bool IsOwnNetSegment() override { return true; }
    void SendUnitSelection(int) override {}
    void SendReplayEvent(const replay_info_struct& e, int) override {
        // Action points are checked at each event, not just at the end of the order, so a dip
        // below zero that is made good later is still seen.
        for (std::size_t u = 0; u < unitList.size() && fault.empty(); ++u) {
            if (unitList[u].actionPointsLeft < 0) {
                fault = "unit " + std::to_string(u) + " has " +
                        std::to_string(unitList[u].actionPointsLeft) + " action points";
            }
        }
        if (e.eventType != static_cast<int>(EventType::UnitMoved) &&
            e.eventType != static_cast<int>(EventType::AttackEvaded)) {
            return;
        }
        const int unit = e.params[0];
        const int hex = e.params[1];
        if (!fault.empty() || !IsValidUnit(unit) || !IsValidHex(hex)) {
            return;
        }
        const unit_struct& u = UnitAt(unit);
        const std::string what =
            "unit " + std::to_string(unit) + " logged onto hex " + std::to_string(hex);
        // The link is checked from both ends: the unit names the hex and the hex names the unit.
        // The step is checked only when a last hex is known, so a unit that was off the map may
        // appear anywhere.
        if (u.hexIndex != hex || HexAt(hex).unitIndex != unit) {
            fault = what + " but stands on hex " + std::to_string(u.hexIndex) +
                    " and the hex names unit " + std::to_string(HexAt(hex).unitIndex);
        } else if (const int from = LastHex(unit); from >= 0 && !AreHexesAdjacent(from, hex)) {
            fault = what + " from hex " + std::to_string(from) + ", not a step";
        }
        // Each logged hex becomes the start of the next step, which lets a move of several hexes
        // be checked one by one. A unit added since startOrder() has no entry and is passed over.
        if (static_cast<std::size_t>(unit) < at.size()) {
            at[static_cast<std::size_t>(unit)] = hex;
        }
    }

    int LastHex(int unit) const {
        return static_cast<std::size_t>(unit) < at.size() ? at[static_cast<std::size_t>(unit)] : -1;
    }

    // Has to run just before the order is given: the positions taken here are what the first step
    // and CheckAfter's final position check are measured against.
    void startOrder() {
        at.assign(unitList.size(), -1);
        for (std::size_t u = 0; u < unitList.size(); ++u) {
            if (IsOnMap(unitList[u])) {
                at[u] = unitList[u].hexIndex;
            }
        }
        fault.clear();
    }
};

// A 24 x 12 battle of three groups a side (foot with archers, horse with horse archers, and a
// mixed group with a pavise crossbow, a heavy gun and a wagon) over woods, hills, rough and very
// rough ground (bog, and bog under mire), a morale overlay and caltrops, with reinforcements due on
// turn 3 and one due after the last turn.
class ChainBattle {
public:
    explicit ChainBattle(std::uint32_t seed) : rng(seed) {
        fixtures::ResetTurnGlobals();
        std::filesystem::create_directories(folder.file("saved games"));
        LastTurn = 6;
        gameSettings.breakPoint = {0, 10, 10};
        // From here on the sequence of draws is part of what a seed means: a draw added, removed
        // or moved changes the ones after it, and with them the battle and the chain.
        gameSettings.weather = draw(0, 3) == 0 ? weatherRain : weatherClear;
        gameSettings.fogOfWar = draw(0, 1);
        layTerrain();
        for (int side = 1; side <= 2; ++side) {
            raiseArmy(side);
            StandingOrders[side][0] = draw(0, 1) == 0 ? 1 : 3;
            StandingOrders[side][1] = draw(1, 2);
            StandingOrders[side][9] = draw(0, 1);
            StandingOrders[side][10] = draw(0, 3) == 0 ? 1 : 0;
        }
        for (std::size_t g = 0; g < battleGroupList.size(); ++g) {
            UpdateBattleGroupStats(static_cast<int>(g), true, false);
        }
        ComputeZonesOfControl();
        // The program's own random numbers get the same seed as rng, so the rules' outcomes repeat
        // along with the layout and the orders. It comes before BeginTurnSegment so that anything
        // drawn there is covered too.
        platform::SeedRandom(seed);
        BeginTurnSegment(window);
    }
    ~ChainBattle() { fixtures::ResetTurnGlobals(); }

    // Both ends are included. The standard fixes the numbers of mt19937 but not how the
    // distribution maps them, so another standard library may build a different battle from the
    // same seed.
    int draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    // The list must not be empty: draw(0, -1) is outside what the distribution allows, so callers
    // test for that first.
    int pick(const std::vector<int>& from) {
        return from[static_cast<std::size_t>(draw(0, static_cast<int>(from.size()) - 1))];
    }

    std::mt19937 rng;
    support::TempFolder folder;
    // Members are built from top to bottom and destroyed in reverse, so this scope comes after the
    // folder it refers to, and link below comes after watch.
    support::ProgramFolderScope programFolder{folder.path()};
    support::BattleFixture battle{24, 12};
    support::RecordingWindow window;
    MoveWatch watch;
    NetPlayLinkScope link{watch};

private:
    void layTerrain() {
        const int woods = battle.addTerrain("02 Woods", 2, 1, 1, 40);
        const int hill = battle.addTerrain("05 Hill", 1, 2);
        const int scrub = battle.addTerrain("02 Scrub", 2, 1, -3);
        const int bog = battle.addTerrain("01 Bog", 1, 1, -3);
        const int mire = battle.addTerrain("08 Mire", 0, 0, -5);  // over bog: very rough
        const int shrine = battle.addTerrain("08 Shrine", 1, 1, 0, 0, -4);
        for (int h = 0; h < 24 * 12; ++h) {
            // Of the 30 values, 0 to 2 give woods, 3 and 4 hill, 5 and 6 scrub, 7 and 8 bog, and
            // the other 21 open ground, so about 202 of the 288 hexes are open.
            const int ground = draw(0, 29);
            hextype_struct& hex = HexAt(h);
            hex.baseTerrain = ground < 3   ? woods
                              : ground < 5 ? hill
                              : ground < 7 ? scrub
                              : ground < 9 ? bog
                                           : support::BattleFixture::kOpen;
            // Values 7 and 8 are the bog, which gets mire on top. Only the other hexes draw for a
            // shrine, one in 40, so the overlay slot is filled once at most.
            if (ground < 9 && ground >= 7) {
                hex.overlay[0] = mire;
            } else if (draw(0, 39) == 0) {
                hex.overlay[0] = shrine;
            }
            if (draw(0, 29) == 0) {
                hex.caltropsSymbol = 9;
            }
        }
    }

    int unit(int side, int row, int column, int group) {
        // Side 2 is the mirror image across the map's width: column 3 becomes 20. Rows are not
        // mirrored.
        const int c = side == 1 ? column : 23 - column;
        const int u = battle.addUnit(side, battle.hex(row, c), group);
        UnitAt(u).combatWeapon = 7;
        UnitAt(u).armour = 2;
        UnitAt(u).shield = 3;
        UnitAt(u).morale = UnitAt(u).baseMorale = 50 + draw(0, 30);
        UnitAt(u).troopClass = draw(1, 4);
        return u;
    }

    void archer(int u, int weapon) {
        UnitAt(u).missileWeapon = weapon;
        UnitAt(u).missileAmmo = 4;
        UnitAt(u).shield = 0;
    }

    void raiseArmy(int side) {
        const int foot = battle.addGroup(side);
        const int horse = battle.addGroup(side);
        const int mixed = battle.addGroup(side);
        const bool footNorth = draw(0, 1) == 0;
        // Foot and horse swap between the rows around 2 and those around 9. They then lie within
        // rows 1 to 3 and 8 to 10, the mixed group's main body keeps rows 5 and 6, and no two
        // units are put on one hex.
        const int fr = footNorth ? 2 : 9;
        const int hr = footNorth ? 9 : 2;
        const int footLeader = unit(side, fr, 3, foot);
        for (int i = 0; i < 3; ++i) {
            unit(side, fr + i - 1, 5, foot);
        }
        archer(unit(side, fr + 1, 3, foot), 5);
        const int waiting = unit(side, 0, 0, foot);
        const int horseLeader = unit(side, hr, 2, horse);
        for (int i = 0; i < 2; ++i) {
            UnitAt(unit(side, hr + i - 1, 4, horse)).combatWeapon = 12;
        }
        archer(unit(side, hr + 1, 2, horse), 6);
        // Runs once all four horse units are in the group, so the leader and the archer are
        // changed too.
        for (int u : GroupAt(horse).members) {
            UnitAt(u).unitType = 2;
            UnitAt(u).actionPoints = UnitAt(u).actionPointsLeft = 14;
        }
        const int mixedLeader = unit(side, 5, 2, mixed);
        const int pavise = unit(side, 5, 4, mixed);
        archer(pavise, 7);
        UnitAt(pavise).missileProtection = 2;
        archer(unit(side, 6, 3, mixed), 12);
        UnitAt(unit(side, 6, 1, mixed)).unitType = 3;
        for (int leader : {footLeader, horseLeader, mixedLeader}) {
            battle.makeLeader(leader);
        }
        battle.makeWaiting(waiting, 3);
        if (side == 2) {
            // With LastTurn at 6 this unit is due on turn 8, so it should still be off the map
            // when the battle ends.
            battle.makeWaiting(unit(side, 11, 0, mixed), LastTurn + 2);
        }
        for (int g : {foot, horse, mixed}) {
            GroupAt(g).formationOrder = {2, 5, 1, 8};
        }
    }
};

// The state an order is checked against.
struct Before {
    // Indexed like unitList; CheckAfter looks up each unit's old values by its number, so an order
    // must not add units.
    std::vector<int> status;
    std::vector<int> actionPoints;
    std::vector<std::pair<int, int>> sighting;  // spotted, visible
};

Before Take() {
    Before b;
    for (const unit_struct& u : unitList) {
        b.status.push_back(u.status);
        b.actionPoints.push_back(u.actionPoints);
        b.sighting.emplace_back(u.spotted, u.visible);
    }
    return b;
}

// The end of a segment counts as well, so a routed unit may recover there without a rally order of
// its own.
bool IsRallyOrder(Order o) {
    return o == Order::Rally || o == Order::GroupRally || o == Order::EndSegment;
}

// What is wrong after the order, or "".
std::string CheckAfter(Order order, const Before& before, const MoveWatch& watch) {
    // The watch speaks first because it caught the fault while the order was running, which points
    // nearer to the cause than the state left at the end.
    if (!watch.fault.empty()) {
        return watch.fault;
    }
    if (std::string mismatch = DescribeUnitHexMismatch(); !mismatch.empty()) {
        return mismatch;
    }
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        const int was = before.status[i];
        const std::string who = "unit " + std::to_string(i);
        const std::string change =
            " went from status " + std::to_string(was) + " to " + std::to_string(u.status);
        // Rules out the forbidden changes: eliminated is final, a unit arrives only when a segment
        // ends, broken leads nowhere but to eliminated, and routed turns into a lower positive
        // status only through a rally.
        if ((was == statusEliminated && u.status != statusEliminated) ||
            (was == statusNotArrived && u.status != statusNotArrived &&
             order != Order::EndSegment) ||
            (was == statusBroken && u.status != statusBroken && u.status != statusEliminated) ||
            (was == statusRouted && u.status > 0 && u.status < statusRouted &&
             !IsRallyOrder(order))) {
            return who + change;
        }
        if (IsOnMap(u) && GetUnitStrength(static_cast<int>(i)) <= 0) {
            return who + " stands on the map with no strength";
        }
        if (u.actionPointsLeft < 0) {
            return who + " has " + std::to_string(u.actionPointsLeft) + " action points";
        }
        // actionPoints is the allowance, which an order must leave alone; actionPointsLeft is what
        // it spends.
        if (u.actionPoints != before.actionPoints[i]) {
            return who + " has its action points changed to " + std::to_string(u.actionPoints);
        }
        // Finds moves that were never logged: at still holds the hex from before such a move.
        // Units whose status was zero or less before the order are left out.
        if (IsOnMap(u) && was > 0 && i < watch.at.size() && watch.at[i] != u.hexIndex) {
            return who + " stands on hex " + std::to_string(u.hexIndex) +
                   " but its last logged move left it on hex " + std::to_string(watch.at[i]);
        }
    }
    if (order == Order::Replay && Take().sighting != before.sighting) {
        return "the replay changed what is spotted";
    }
    // A flag left behind would carry over into the next order.
    if (selectionInProgress || movementInProgress || groupActionInProgress || replayRunning ||
        segmentEnding != 0 || inputEnabled != 1) {
        return "an order flag is left set";
    }
    return {};
}

// The battle as saved, read back by the loader: the fault it finds, or "".
std::string SavedBattleFault() {
    scenario::BinaryWriter out;
    WriteSavedGame(out, 0, "chain.yrk");
    scenario::BinaryReader in(out.bytes());
    SavedGameImage image;
    if (!ReadSavedGameHeader(in, image)) {
        return "the header is cut short";
    }
    return ReadSavedGameBody(in, CountsOfBattle(), image).what;
}

std::vector<int> UnitsOfActiveSide(bool leadersOnly) {
    std::vector<int> units;
    for (int u = 0; u < static_cast<int>(unitList.size()); ++u) {
        const unit_struct& unit = UnitAt(u);
        // For group orders the leader must also be in a valid group, because Give hands
        // battleGroup on without checking it.
        if (unit.side == ActiveSide && IsOnMap(unit) &&
            (!leadersOnly || (unit.isGroupLeader != 0 && IsValidGroup(unit.battleGroup)))) {
            units.push_back(u);
        }
    }
    return units;
}

bool Enabled(const support::RecordingWindow& w, BattleButton b) {
    const auto it = w.buttons.find(b);
    return it != w.buttons.end() && it->second;
}

// The orders of a button: given only while the selection has the button enabled.
struct ButtonOrder {
    Order order;
    BattleButton button;
    void (*give)(ChainBattle& c, int unit, int group);
};

const ButtonOrder kButtonOrders[] = {
    {Order::Face, BattleButton::SB_Facing,
     [](ChainBattle& c, int u, int) { FlipFacingAndSelect(c.window, u); }},
    {Order::FireAtBest, BattleButton::SB_Missle,
     [](ChainBattle& c, int u, int) { FireAtBestTarget(c.window, u); }},
    {Order::AttackBest, BattleButton::SB_Charge,
     [](ChainBattle& c, int u, int) { ChargeBestTarget(c.window, u); }},
    {Order::Rally, BattleButton::SB_Rally,
     [](ChainBattle& c, int u, int) {
         RallyUnit(c.window, u, true);
         SelectUnit(c.window, u, 1);
     }},
    {Order::Resupply, BattleButton::SB_Supply,
     [](ChainBattle& c, int u, int) { ExecuteResupplyOrder(c.window, u); }},
    {Order::UnitFormation, BattleButton::SB_Formation,
     [](ChainBattle& c, int u, int) { ChangeFormation(c.window, -1, u); }},
    {Order::GroupAdvance, BattleButton::SB_WngAdv,
     [](ChainBattle& c, int, int g) { GroupAdvance(c.window, g, -1, 1); }},
    {Order::GroupFallBack, BattleButton::SB_WngRet,
     [](ChainBattle& c, int, int g) {
         groupActionInProgress = true;  // as the window brackets it
         GroupFallBack(c.window, g, 1);
         // CheckAfter reports this flag when it stays set, so it is put back before returning.
         groupActionInProgress = false;
     }},
    {Order::GroupFire, BattleButton::SB_WngFir,
     [](ChainBattle& c, int, int) { BattleGroupFire(c.window); }},
    {Order::GroupAttack, BattleButton::SB_WngAtk,
     [](ChainBattle& c, int, int g) { BattleGroupAttack(c.window, g, 0, 0, -1); }},
    {Order::GroupCharge, BattleButton::SB_WngChrg,
     [](ChainBattle& c, int, int g) { BattleGroupAttack(c.window, g, 1, 0, -1); }},
    {Order::Regroup, BattleButton::SB_ReGroup,
     [](ChainBattle& c, int, int g) { RegroupBattleGroup(c.window, g); }},
    {Order::GroupRally, BattleButton::SB_WngRally,
     [](ChainBattle& c, int, int g) { RallyBattleGroup(c.window, g); }},
    {Order::GroupHold, BattleButton::SB_WngHold,
     [](ChainBattle& c, int u, int g) {
         GroupHold(g);
         SelectUnit(c.window, u, 1);
     }},
    {Order::GroupFormation, BattleButton::SB_WngFrm,
     [](ChainBattle& c, int, int g) {
         // A braced list is evaluated from left to right, so the three draws come in a fixed order
         // for a given seed.
         GroupAt(g).formationOrder = {c.draw(1, 4), c.draw(1, 5), c.draw(1, 6), 8};
         // The group is given and the unit is -1 here; the unit formation order does the opposite.
         ChangeFormation(c.window, g, -1);
     }},
};

// Gives the order to the unit (or its group) as the window would: the unit is selected first,
// and only what the selection offers is ordered.
void Give(ChainBattle& c, Order order, int unit) {
    support::RecordingWindow& w = c.window;
    // This order and the replay below may come with unit -1, so they return before anything looks
    // the unit up.
    if (order == Order::EndSegment) {
        EndTurnSegment(w);
        return;
    }
    if (order == Order::Replay) {
        ReplayTurnSegment(w);
        return;
    }
    // The selection works out the buttons, the reached hexes and the target lists that the rest of
    // the function reads, so it must come first.
    SelectUnit(w, unit, 1);
    const unit_struct& u = UnitAt(unit);
    for (const ButtonOrder& b : kButtonOrders) {
        if (b.order == order) {
            if (Enabled(w, b.button)) {
                b.give(c, unit, u.battleGroup);
            }
            return;
        }
    }
    // A click on the map, or an order of the computer's.
    switch (order) {
        case Order::Move: {
            std::vector<int> reach;
            for (int h = 0; h < static_cast<int>(hexList.size()); ++h) {
                if (HexAt(h).reached >= 0 && HexAt(h).unitIndex < 0) {
                    reach.push_back(h);
                }
            }
            if (!reach.empty()) {
                MoveUnit(w, unit, c.pick(reach), 1, 1, 0);
            }
            break;
        }
        case Order::Fire:
            if (!u.fireTargets.empty()) {
                FireMissile(w, unit, c.pick(u.fireTargets));
            }
            break;
        case Order::Attack: {
            // A copy, so that adding the candidates leaves the unit's own list alone. A unit found
            // in both lists is twice as likely to be picked.
            std::vector<int> targets = u.adjacentEnemies;
            targets.insert(targets.end(), u.attackCandidates.begin(), u.attackCandidates.end());
            if (!targets.empty()) {
                AttackTarget(w, unit, c.pick(targets));
            }
            break;
        }
        case Order::Charge:
            if (!u.chargeTargets.empty()) {
                ChargeTarget(w, unit, c.pick(u.chargeTargets), 1);
            }
            break;
        case Order::GroupAdvanceToHex:
            GroupAdvance(w, u.battleGroup, c.draw(0, static_cast<int>(hexList.size()) - 1), 1);
            FaceAllUnitsOfSide(w, u.side);
            break;
        case Order::GroupCloseCombat:
            BattleGroupCloseCombat(w, u.battleGroup);
            break;
        default:
            break;  // a plain selection
    }
}

Order DrawOrder(ChainBattle& c) {
    int total = 0;
    for (const OrderWeight& o : kOrders) {
        total += o.weight;
    }
    // A roll of 20, for example: passing select leaves 17, passing move leaves 3, passing face
    // leaves 1, and 1 is below fire's 4, so the order is fire.
    int roll = c.draw(0, total - 1);
    for (const OrderWeight& o : kOrders) {
        if (roll < o.weight) {
            return o.order;
        }
        roll -= o.weight;
    }
    return Order::Select;
}

const char* NameOf(Order order) {
    for (const OrderWeight& o : kOrders) {
        if (o.order == order) {
            return o.name;
        }
    }
    return "?";
}

constexpr int kOrdersPerChain = 150;
constexpr int kOrdersBetweenSaves = 10;

class RandomOrderChain : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomOrderChain, KeepsEveryUnitOnItsOwnHexAndInItsTrueState) {
    ChainBattle c(GetParam());
    std::vector<std::string> given;
    for (int step = 0; step < kOrdersPerChain && gameSettings.BattleState == 1; ++step) {
        const Order order = DrawOrder(c);
        const std::vector<int> units = UnitsOfActiveSide(IsGroupOrder(order));
        // With no unit to order, the step is spent and nothing is recorded; ending the segment or
        // replaying needs none and goes on with unit -1.
        if (units.empty() && order != Order::EndSegment && order != Order::Replay) {
            continue;
        }
        const int unit = units.empty() ? -1 : c.pick(units);
        given.push_back(std::to_string(step) + " " + NameOf(order) + " " + std::to_string(unit));
        const Before before = Take();
        c.watch.startOrder();
        Give(c, order, unit);
        const std::string fault = CheckAfter(order, before, c.watch);
        // Stops at the first fault, as checks on a battle that is already wrong would only add
        // noise. The message names the step, the order and the unit.
        ASSERT_EQ(fault, "") << "after order " << given.back() << " (turn " << CurrentTurn
                             << ", segment " << TurnSegment << ")";
        // Steps 9, 19 and so on up to 149 are checked, at most 15 saves in a chain; a step passed
        // over above skips its check as well.
        if (step % kOrdersBetweenSaves == kOrdersBetweenSaves - 1) {
            ASSERT_EQ(SavedBattleFault(), "") << "after order " << given.back();
        }
    }
    // Guards against a chain that ends early or passes over many steps and so proves little: at
    // least 101 orders must have been given. An order counts even when its button was disabled.
    EXPECT_GT(given.size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomOrderChain,
                         ::testing::Values(3u, 38u, 274u, 427u, 432u, 955u));

}  // namespace
}  // namespace order_chains
