/*
 * Clicks the unit and group order buttons of the battle window with Qt mouse events and checks
 * what each order left in the event log, the battle records and the action log. A case claims
 * units that earlier cases have not used, then moves them or edits their records until the button
 * applies. It then selects the unit and presses the button, and the press returns just the events
 * that click added. Edits must come before the selection, which recomputes sight and zones from
 * the moved units. Cases of one test share one running battle, so what an earlier case did stays
 * in force for the next.
 */
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/rules/sight.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "game_window/action_log.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/new_game.h"
#include "platform/core/random.h"
#include "tests/game_window_screen/screen_fixture.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using yrk::EventType;

// Ashford Crossing with both sides played at this window, West to move, everything in sight;
// the tests move units of the sample battle into the situations that enable each button.
class OrderButtonsOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: TearDown puts back kept[0] as the message delay and kept[1] as the
        // sound switch.
        kept = {yrk::messageDelay, yrk::soundOn};
        yrk::messageDelay = 0;
        yrk::soundOn = 0;
        // Seeded before the battle begins, so that random draws made through the platform
        // generator repeat from run to run.
        platform::SeedRandom(1327u);
        {
            // The answerer lives only for this block. It has to exist before begin() is called,
            // because reports that open on the way would otherwise wait for a player.
            screen::ReportAnswerer answerer;
            ASSERT_EQ(window.begin(
                          0, [](QWidget* d) { qobject_cast<yrk::TNewGame*>(d)->CmpNone->click(); }),
                      1);
        }
        ASSERT_EQ(yrk::ActiveSide, 1);
        yrk::gameSettings.fogOfWar = 0;
        yrk::gameSettings.visibilityAlways = 1;
        // distance() needs the column count to split a hex index into a row and a column.
        columns = yrk::mapDisplay.columns;
    }
    void TearDown() override {
        yrk::messageDelay = kept[0];
        yrk::soundOn = kept[1];
    }

    // The first unit of the side that passes the test and is not yet in a case.
    int unitWhere(int side, const std::function<bool(const yrk::unit_struct&)>& test) {
        for (std::size_t i = 0; i < yrk::unitList.size(); ++i) {
            const yrk::unit_struct& u = yrk::unitList[i];
            const int unit = static_cast<int>(i);
            // Readiness is checked as well as use, so a unit that an earlier case left routed is
            // passed over even if no case had claimed it.
            if (u.side == side && u.status == yrk::statusReady && test(u) &&
                std::find(used.begin(), used.end(), unit) == used.end()) {
                // Claiming happens here, inside the search, so two calls with the same test give
                // two different units.
                used.push_back(unit);
                return unit;
            }
        }
        ADD_FAILURE() << "no such unit of side " << side;
        return -1;
    }
    // Group leaders are left out, so placing this unit next to a Western one does not pull a
    // leader of side 2 out of its position.
    int enemy() {
        return unitWhere(2, [](const yrk::unit_struct& u) { return u.isGroupLeader == 0; });
    }
    // Moves the unit onto the first free hex `steps` hexes from the other unit's, trying the six
    // directions from the given one on.
    void place(int unit, int nextTo, int steps, int direction = 1) {
        for (int turn = 0; turn < 6; ++turn) {
            int hex = yrk::UnitAt(nextTo).hexIndex;
            // Directions run from 1 to 6 and wrap: starting at 4, the turns try 4, 5, 6, 1, 2, 3.
            const int d = (direction - 1 + turn) % 6 + 1;
            // A negative index means the walk has left the map, which ends it and rules this
            // direction out. Only the last hex has to be free; hexes passed on the way may be
            // occupied.
            for (int step = 0; step < steps && hex >= 0; ++step) {
                hex = yrk::GetNeighbourHex(d, hex);
            }
            if (hex >= 0 && yrk::HexAt(hex).unitIndex < 0) {
                yrk::unit_struct& u = yrk::UnitAt(unit);
                // The unit's hexIndex and the hex's unitIndex point at each other and must change
                // together. The old hex is cleared first, while hexIndex still names it.
                yrk::HexAt(u.hexIndex).unitIndex = -1;
                u.hexIndex = hex;
                yrk::HexAt(hex).unitIndex = unit;
                return;
            }
        }
        ADD_FAILURE() << "no free hex " << steps << " from unit " << nextTo;
    }
    // Selects the unit as a click on it does, after the battle's sight and zones follow the moves.
    void select(int unit) {
        // place() writes the records directly, so sight and zones are still those of the old
        // positions until these two calls.
        yrk::UpdateSpottingFlags();
        yrk::ComputeZonesOfControl();
        yrk::SelectUnit(*window.main, unit, 1);
        // Running the loop until the control panel is on the display lets the buttons take their
        // new state before press() checks them.
        EXPECT_TRUE(screen::ScreenWindow::settleOn(window.main->CntrlPnl));
    }
    // Presses the button with the mouse; the events it logged.
    std::vector<yrk::replay_info_struct> press(QAbstractButton* button) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        // The log's length before the click marks where the new events start. If it was 12 and is
        // 15 afterwards, the last three are returned; a disabled button ignores the click and
        // gives an empty list.
        const std::size_t before = yrk::eventList.size();
        QTest::mouseClick(button, Qt::LeftButton);
        return {yrk::eventList.begin() + static_cast<std::ptrdiff_t>(before), yrk::eventList.end()};
    }
    static bool logged(const std::vector<yrk::replay_info_struct>& events, EventType type,
                       int first = -1) {
        // The first parameter is compared only when `first` is zero or more, so the default of -1
        // accepts an event of that type whatever it carries.
        return std::any_of(events.begin(), events.end(), [&](const yrk::replay_info_struct& e) {
            return e.eventType == static_cast<int>(type) && (first < 0 || e.params[0] == first);
        });
    }
    static bool said(const std::vector<yrk::replay_info_struct>& events, const std::string& text) {
        return std::any_of(events.begin(), events.end(), [&](const yrk::replay_info_struct& e) {
            return e.text.find(text) != std::string::npos;
        });
    }
    bool inActionLog(const std::string& text) const {
        return yrk::Forms().ActionLog->Memo->toPlainText().contains(QString::fromStdString(text));
    }
    // A leader of the West whose group has members besides it, not yet in a case, and the first
    // of those members.
    std::pair<int, int> groupWithMember() {
        const int leader = unitWhere(1, [](const yrk::unit_struct& u) {
            return u.isGroupLeader != 0 && yrk::IsValidGroup(u.battleGroup);
        });
        // The leader is chosen without looking for members; the search below reports a failure if
        // its group has no ready, unclaimed member of unit type 1. Both units end up claimed, even
        // when the caller uses only the leader.
        const int group = yrk::UnitAt(leader).battleGroup;
        const int member = unitWhere(1, [group](const yrk::unit_struct& u) {
            return u.isGroupLeader == 0 && u.battleGroup == group && u.unitType == 1;
        });
        return {leader, member};
    }
    int distance(int a, int b) const {
        const int ha = yrk::UnitAt(a).hexIndex;
        const int hb = yrk::UnitAt(b).hexIndex;
        // Adds the row difference to the column difference, which is not a count of hexes walked.
        // With 40 columns, hexes 85 (row 2, column 5) and 126 (row 3, column 6) give 1 + 1 = 2.
        return std::abs(ha / columns - hb / columns) + std::abs(ha % columns - hb % columns);
    }

    screen::ScreenWindow window;
    std::vector<int> kept;
    // Googletest builds a new fixture for each test, so this list starts empty with each new
    // battle.
    std::vector<int> used;
    int columns = 0;
};

TEST_F(OrderButtonsOnScreen, TheUnitButtonsFireAttackResupplyAndRally) {
    yrk::TMainForm& m = *window.main;
    {
        SCOPED_TRACE("Fire at best target");
        const int archer = unitWhere(1, [](const yrk::unit_struct& u) {
            return u.missileWeapon > 0 && u.missileAmmo > 0 && u.isGroupLeader == 0;
        });
        const int target = enemy();
        // Two hexes away, so the target is not right beside the archer as it is in the close
        // combat case below.
        place(target, archer, 2);
        select(archer);
        const auto events = press(m.SB_Missle);
        // The outcome depends on chance, so either event will do. They identify the archer
        // differently: the shot carries its unit index, the message the index of its hex.
        EXPECT_TRUE(logged(events, EventType::MissileFire, archer) ||
                    logged(events, EventType::Message, yrk::UnitAt(archer).hexIndex))
            << "the archer shot (or misfired)";
    }
    {
        SCOPED_TRACE("Attack best target");
        const int foot = unitWhere(1, [](const yrk::unit_struct& u) {
            return u.missileWeapon <= 0 && u.isGroupLeader == 0 && u.unitType == 1;
        });
        const int target = enemy();
        place(target, foot, 1);
        select(foot);
        const auto events = press(m.SB_Charge);
        // Four outcomes count as an attack. Close combat and panic name the attacker in their
        // first parameter, surrender and evasion name the enemy.
        EXPECT_TRUE(logged(events, EventType::CloseCombat, foot) ||
                    logged(events, EventType::Surrender, target) ||
                    logged(events, EventType::AttackEvaded, target) ||
                    logged(events, EventType::Panic, foot))
            << "the unit went into close combat with the enemy beside it";
    }
    {
        SCOPED_TRACE("Resupply unit");
        const int archer = unitWhere(1, [](const yrk::unit_struct& u) {
            return u.missileWeapon > 0 && u.isGroupLeader == 0;
        });
        const int wagon = unitWhere(1, [](const yrk::unit_struct& u) { return u.unitType == 3; });
        place(wagon, archer, 1, 4);
        // Lowered to 1 so that the refill to 3 shows, whatever the archer carried before.
        yrk::UnitAt(archer).missileAmmo = 1;
        select(archer);
        const auto events = press(m.SB_Supply);
        EXPECT_TRUE(logged(events, EventType::Resupplied, archer));
        EXPECT_EQ(yrk::UnitAt(archer).missileAmmo, 3) << "ammunition refilled (HI)";
        EXPECT_TRUE(inActionLog("Resupplied"));
        EXPECT_FALSE(m.SB_Supply->isEnabled());
    }
    {
        SCOPED_TRACE("Rally unit");
        const int routed = unitWhere(1, [](const yrk::unit_struct& u) {
            return u.isGroupLeader == 0 && u.troopClass >= 2 && u.commandingLeader >= 0;
        });
        yrk::unit_struct& u = yrk::UnitAt(routed);
        // Routed only now, because unitWhere() accepts ready units alone. Full action points and a
        // cleared attempt count make the value of 1 checked below the work of this single press.
        u.status = yrk::statusRouted;
        u.rallyAttempts = 0;
        u.actionPointsLeft = u.actionPoints;
        select(routed);
        const auto events = press(m.SB_Rally);
        EXPECT_TRUE(logged(events, EventType::RallyAttempt, routed));
        EXPECT_EQ(yrk::UnitAt(routed).rallyAttempts, 1);
        // The "?" stands in when nothing was logged, since back() on an empty vector is undefined.
        EXPECT_TRUE(inActionLog(events.empty() ? "?" : events.back().text));
        EXPECT_FALSE(m.SB_Rally->isEnabled());
    }
}

TEST_F(OrderButtonsOnScreen, TheGroupButtonsFallBackRegroupAndRally) {
    yrk::TMainForm& m = *window.main;
    {
        SCOPED_TRACE("FallBack");
        const int leader = groupWithMember().first;
        const int attacker = enemy();
        place(attacker, leader, 1);
        const int before = yrk::UnitAt(leader).hexIndex;
        select(leader);
        const auto events = press(m.SB_WngRet);
        EXPECT_TRUE(said(events, " Fall Back..."));
        EXPECT_NE(yrk::UnitAt(leader).hexIndex, before) << "the group moved";
        EXPECT_GT(distance(leader, attacker), 1) << "away from the enemy";
    }
    {
        SCOPED_TRACE("Regroup");
        const auto [leader, straggler] = groupWithMember();
        place(straggler, leader, 4, 4);
        // Measured after the move, because place() may have had to turn to another direction than
        // the one asked for.
        const int apart = distance(straggler, leader);
        select(leader);
        const auto events = press(m.SB_ReGroup);
        EXPECT_TRUE(said(events, " ReGroup..."));
        EXPECT_LT(distance(straggler, leader), apart) << "the straggler came back";
    }
    {
        SCOPED_TRACE("Rally");
        const int leader = groupWithMember().first;
        const int group = yrk::UnitAt(leader).battleGroup;
        yrk::GroupAt(group).GroupState = yrk::groupRouted;
        yrk::GroupAt(group).rallyAttempts = 0;
        yrk::unit_struct& l = yrk::UnitAt(leader);
        l.actionPointsLeft = l.actionPoints;
        select(leader);
        const auto events = press(m.SB_WngRally);
        // A rally can succeed, fail or break the group, depending on chance; the attempt count
        // below must be 1 in all three cases.
        EXPECT_TRUE(said(events, " Rally!") || said(events, "Rally attempt fails") ||
                    logged(events, EventType::GroupBreaks, group))
            << "the group's rally was tried";
        EXPECT_EQ(yrk::GroupAt(group).rallyAttempts, 1);
        EXPECT_FALSE(m.SB_WngRally->isEnabled());
    }
}

}  // namespace
