/*
 * Drives the real main window with synthetic mouse events on its map and checks what the clicks
 * did to the battle state, the event log, the cursor and the status texts. One fixture loads the
 * sample battle and steps through its turn message; a second builds on it by setting three enemies
 * within reach of chosen West units. Tests select a unit by clicking its hex, hover or press on
 * another hex, then read the shared globals such as SelectedUnit, hoverTargetHex and eventList.
 * Selection has to come first, because move range and targets are worked out for the selected
 * unit. A hex must also be in view before it can be clicked.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/rules/sight.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/screen_cursor.h"
#include "platform/core/random.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace yrk;

// The real main window playing the sample battle "Ashford Crossing 1327" (40 x 24, West on the
// move first, both sides played here), its first segment opened through the turn message.
class SampleBattleClicks : public ::testing::Test {
protected:
    SampleBattleClicks()
        : programFolder(YRK_PROGRAM_DIR),
          crt(platform::RandomStream::Crt, {40}),
          main(CreateGameForms()) {
        main->resize(1100, 800);
        main->show();
        EXPECT_EQ(main->StartScenario(scenariosFolder + "Ashford Crossing 1327.yrk"), 1);
        // Without this a side could still be set to the computer, and the tests give orders to
        // West units by hand.
        gameSettings.ComputerSides = 0;
        ActiveSide = 1;  // the West moves, whatever a test before left
        // The sample's waiting reinforcements still hold their arrival hexes' slots; the orders
        // here are checked against the units on the map only.
        for (hextype_struct& h : hexList) {
            if (IsValidUnit(h.unitIndex) && !IsOnMap(UnitAt(h.unitIndex))) {
                h.unitIndex = -1;
            }
        }
        // The answer to the turn message has to be queued before StartFirstTurn, since the modal
        // dialog opens inside that call and nothing after it runs until the dialog is accepted.
        support::ModalScript script;
        script.then([this](QWidget* modal) {
            // The window under a modal one loses the pointer, as on the desktop.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(main->MapWin, &leave);
            static_cast<QDialog*>(modal)->accept();
        });
        main->StartFirstTurn();
    }
    // The destructor body runs while main is still alive. The selection and the hover target are
    // globals that outlive the window, so they are put back to -1 for the next test.
    ~SampleBattleClicks() override {
        main->SetBattleLoaded(0);
        SelectedUnit = -1;
        hoverTargetHex = -1;
    }

    // Sets a unit down on another hex, both records naming each other.
    void place(int unit, int hex) {
        // The target hex should be empty: its slot is simply overwritten, and a unit standing
        // there would go on naming a hex that no longer names it.
        unit_struct& u = UnitAt(unit);
        // The old slot is cleared only if it still names this unit. The constructor empties the
        // slots of units that are not on the map, and another unit may hold the hex by now.
        if (IsValidHex(u.hexIndex) && HexAt(u.hexIndex).unitIndex == unit) {
            HexAt(u.hexIndex).unitIndex = -1;
        }
        u.hexIndex = hex;
        HexAt(hex).unitIndex = unit;
        // Spotting and zones of control follow from where the units stand, so both are worked out
        // again after each placement. Otherwise the next selection would judge targets by the old
        // positions.
        UpdateSpottingFlags();
        ComputeZonesOfControl();
    }
    void showHex(int hex) {
        main->CenterViewOnHex(hex);
        main->UpdateScrollBars();
        main->RedrawMap();
    }
    // Finds a pixel that belongs to the hex by trying a 60 by 60 box, row by row, from the point
    // HexToPixel gives, until PixelToHex leads back to the same hex. The starting point alone will
    // not do, because it may belong to a neighbour or to no hex. If nothing matches, the test is
    // marked failed and the point (0, 0) is returned, so callers still go on to send their event
    // there.
    QPoint pixelOf(int hex) {
        int x = 0, y = 0;
        HexToPixel(hex, x, y);
        for (int dy = 0; dy < 60; ++dy) {
            for (int dx = 0; dx < 60; ++dx) {
                if (PixelToHex(x + dx, y + dy) == hex) {
                    return {x + dx, y + dy};
                }
            }
        }
        ADD_FAILURE() << "hex " << hex << " is not in view";
        return {};
    }
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button) {
        const QPointF local(p);
        const QPointF global(main->MapWin->mapToGlobal(p));
        // Qt lists a button among the held ones during its press but no longer at its release, and
        // a plain move here holds none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
        // sendEvent calls the handler directly rather than queueing, so the order has been dealt
        // with when this returns and a test can check the result on its next line.
        QApplication::sendEvent(main->MapWin, &event);
    }
    void hover(int hex) { send(QEvent::MouseMove, pixelOf(hex), Qt::NoButton); }
    // A press and release where the pointer already is, with no move before it.
    void press(int hex, Qt::MouseButton button = Qt::LeftButton) {
        send(QEvent::MouseButtonPress, pixelOf(hex), button);
        send(QEvent::MouseButtonRelease, pixelOf(hex), button);
    }
    // The move comes first, so the hover preview for this hex has run before the press. Tests that
    // need a press without it call press instead.
    void click(int hex, Qt::MouseButton button = Qt::LeftButton) {
        hover(hex);
        press(hex, button);
    }
    // An empty hex the selected unit can reach, at least two hexes from where it stands.
    int reachableEmptyHex() {
        // Needs a selected unit, as SelectedUnit is used as an index unchecked. The reached marks
        // read below are those of the current selection, so the result is stale once another unit
        // is selected.
        const int from = UnitAt(SelectedUnit).hexIndex;
        for (int hex = 0; hex < mapDisplay.hexCount; ++hex) {
            // Hexes are tried in index order and the first fit wins. Neighbours of the unit are
            // left out, so the move covers at least two hexes, and hexes with a reinforcement
            // marker are left out too.
            if (HexAt(hex).reached >= 0 && HexAt(hex).unitIndex < 0 && IsHexInView(hex) != 0 &&
                !AreHexesAdjacent(hex, from) && hex != from && HexAt(hex).reinforcementMarker < 0) {
                return hex;
            }
        }
        // Returns -1 with a failure noted; callers stop on it with ASSERT_GE before using it as a
        // hex.
        ADD_FAILURE() << "unit " << SelectedUnit << " has no move range in view";
        return -1;
    }
    bool cursorIs(ScreenCursor cursor) const {
        const QCursor shown = main->MapWin->cursor();
        const QCursor wanted = CursorOf(cursor);
        // A standard cursor is known by its shape. Custom cursors all share the shape
        // BitmapCursor, so those are told apart by the cache key of their pixmap, which matches
        // only when both cursors share the same pixmap data.
        if (wanted.shape() != Qt::BitmapCursor) {
            return shown.shape() == wanted.shape();
        }
        return shown.shape() == Qt::BitmapCursor &&
               shown.pixmap().cacheKey() == wanted.pixmap().cacheKey();
    }
    std::string infoLine() const { return main->UntPnl->text().toStdString(); }
    // The whole text must match, not a part of it.
    bool logged(const std::string& text) const {
        for (const replay_info_struct& e : eventList) {
            if (e.text == text) {
                return true;
            }
        }
        return false;
    }
    // Counts the log entries of one type whose first parameter is the given unit. The tests read
    // type 1 as a move and type 2 as a shot, so eventsOfType(2, 9) is the number of shots unit 9
    // has fired.
    int eventsOfType(int type, int firstParam) const {
        int n = 0;
        for (const replay_info_struct& e : eventList) {
            n += e.eventType == type && e.params[0] == firstParam ? 1 : 0;
        }
        return n;
    }
    // Hexes are numbered row by row. With 40 columns, hexAt(13, 12) is 13 * 40 + 12 = 532.
    int hexAt(int row, int column) const { return row * mapDisplay.columns + column; }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The program folder, sounds, random numbers and delays are therefore in place before
    // main creates the forms and remain until main is gone.
    support::StockProgramFolder programFolder;
    support::RecordingSounds sounds;
    support::CyclingRandom crt;
    // The orders' pauses (shots, fights, status messages) pass at once; what they show is
    // checked where they are timed.
    DelayScope noWaits{[](int) {}};
    std::unique_ptr<TMainForm> main;
};

// One way a unit may be kept from an order, and what the status line then says.
struct Refusal {
    // A plain function pointer takes only lambdas without captures, so each change is written with
    // constants.
    void (*make)(unit_struct&);
    std::string said;
};

// West unit 2 (foot) has East unit 26 two hexes away and unit 31 beyond; West unit 1 (horse)
// may charge unit 31; West unit 9 (bow) has East unit 25 in range.
class SampleBattleTargets : public SampleBattleClicks {
protected:
    SampleBattleTargets() {
        place(26, hexAt(13, 12));
        place(25, hexAt(7, 17));
        place(31, hexAt(11, 10));
        // The view is centred among the units involved, because pixelOf fails for a hex that is
        // scrolled out of sight.
        showHex(hexAt(11, 11));
    }

    // For each refusal: the unit made so and selected afresh (after another unit), a click on
    // the enemy gives no order and says why on the status line.
    void expectRefusals(int unit, int other, int enemy, const std::vector<Refusal>& refusals) {
        // The whole record is kept, so one copy back undoes whatever a refusal changed. That
        // includes the hex, which stays right because a refused order moves nobody.
        const unit_struct fresh = UnitAt(unit);
        for (const Refusal& r : refusals) {
            // The change is made before the unit is selected, so the selection already works with
            // the altered unit. Clicking the other unit first makes the next click a real change
            // of selection.
            r.make(UnitAt(unit));
            click(UnitAt(other).hexIndex);
            click(UnitAt(unit).hexIndex);
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_EQ(SelectedUnit, unit);
            const std::size_t events = eventList.size();
            click(UnitAt(enemy).hexIndex);
            EXPECT_EQ(eventList.size(), events) << "no order: " << r.said;
            EXPECT_EQ(main->XTerPnl->text().toStdString(), r.said);
            UnitAt(unit) = fresh;
        }
    }
};

TEST_F(SampleBattleClicks, AClickAfterTheTurnMessageActsOnTheClickedHex) {
    ASSERT_EQ(mousePosX, -1) << "the turn message took the pointer away";
    // No pointer move precedes this press, so the hex has to come from the press event itself; the
    // last known pointer position is still -1.
    press(UnitAt(2).hexIndex);
    ASSERT_EQ(SelectedUnit, 2) << "the click selects the unit under it";
    const int target = reachableEmptyHex();
    ASSERT_GE(target, 0);
    press(target);
    EXPECT_EQ(UnitAt(2).hexIndex, target);
    EXPECT_EQ(HexAt(target).unitIndex, 2);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(SampleBattleClicks, AClickActsWhereItIsNotWhereThePointerLastMoved) {
    click(UnitAt(3).hexIndex);
    ASSERT_EQ(SelectedUnit, 3);
    const int target = reachableEmptyHex();
    ASSERT_GE(target, 0);
    // Parks the pointer on another West unit. If the press used that position, it would select
    // unit 2 and leave unit 3 where it was.
    hover(UnitAt(2).hexIndex);
    press(target);
    EXPECT_EQ(UnitAt(3).hexIndex, target);
    EXPECT_EQ(SelectedUnit, 3);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(SampleBattleClicks, HoverOverAReachableHexShowsTheArrowHeadAndTheClickMoves) {
    click(UnitAt(2).hexIndex);
    const int target = reachableEmptyHex();
    ASSERT_GE(target, 0);
    const int start = UnitAt(2).hexIndex;
    hover(target);
    EXPECT_TRUE(cursorIs(ScreenCursor::ArrowHead));
    // The hover target is set only for an enemy that can be shot at or fought; a hex to move to
    // leaves it at -1.
    EXPECT_EQ(hoverTargetHex, -1);
    press(target);
    EXPECT_EQ(UnitAt(2).hexIndex, target);
    EXPECT_EQ(HexAt(start).unitIndex, -1);
    EXPECT_EQ(eventsOfType(1, 2) > 0, true) << "the move is logged";
    EXPECT_EQ(SelectedUnit, 2);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(SampleBattleTargets, HoverOverAFireTargetPreviewsTheShotAndTheClickFires) {
    click(UnitAt(9).hexIndex);
    // The hex is read once, so hover and press hit the same spot and the checks after the shot do
    // not depend on where unit 25 then stands.
    const int hex = UnitAt(25).hexIndex;
    hover(hex);
    EXPECT_EQ(main->MapWin->cursor().shape(), Qt::CrossCursor);
    EXPECT_NE(infoLine().find(" Fire: "), std::string::npos) << infoLine();
    EXPECT_EQ(hoverTargetHex, hex);
    press(hex);
    EXPECT_EQ(eventsOfType(2, 9), 1) << "one shot of unit 9";
    EXPECT_EQ(UnitAt(9).hexIndex, hexAt(7, 15)) << "a shot does not move";
    // Once the shot is ordered the preview is over, and its target is cleared.
    EXPECT_EQ(hoverTargetHex, -1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

// A click on an enemy the selected unit can neither shoot nor reach orders nothing and says why.
TEST_F(SampleBattleTargets, AClickOnAnEnemyOutOfRangeSaysSoOnTheStatusLine) {
    const int range = MissileWeaponRow(UnitAt(9).missileWeapon).range;
    ASSERT_GT(range, 0);
    // Along one row the distance is the difference in columns, so this hex is one beyond the
    // range. With a range of 4, far is column 20, five hexes from column 15, and the view below
    // centres on column 15 + 5 / 2 = 17, which keeps both units in sight.
    const int far = hexAt(7, 15 + range + 1);
    ASSERT_EQ(GetHexRange(UnitAt(9).hexIndex, far), range + 1);
    place(26, far);
    showHex(hexAt(7, 15 + (range + 1) / 2));
    click(UnitAt(9).hexIndex);
    ASSERT_EQ(SelectedUnit, 9);
    const std::size_t events = eventList.size();
    click(far);
    EXPECT_EQ(eventList.size(), events) << "no order";
    EXPECT_EQ(SelectedUnit, 9);
    const std::string status = main->XTerPnl->text().toStdString();
    EXPECT_NE(status.find("is out of range: " + std::to_string(range + 1) + " hexes, range " +
                          std::to_string(range)),
              std::string::npos)
        << status;

    // Foot unit 2, eight hexes from the enemy: too far to close with it this turn.
    const int beyondReach = hexAt(13, 18);
    ASSERT_EQ(HexAt(beyondReach).unitIndex, -1);
    place(26, beyondReach);
    showHex(hexAt(13, 14));
    click(UnitAt(2).hexIndex);
    ASSERT_EQ(SelectedUnit, 2);
    // Without a missile weapon the refusal has to speak of reach instead of range.
    ASSERT_EQ(UnitAt(2).missileWeapon, 0);
    click(beyondReach);
    // Still compared with the count taken before the first click, so neither of the two clicks may
    // have added an event.
    EXPECT_EQ(eventList.size(), events) << "no order";
    EXPECT_NE(main->XTerPnl->text().toStdString().find("is out of reach"), std::string::npos)
        << main->XTerPnl->text().toStdString();
}

// The pointer over a target previews the shot or the fight and leaves the battle as it was: its
// marks (a charge's path search included), its target lists and the generators' next draws.
TEST_F(SampleBattleTargets, AHoverPreviewLeavesTheBattleAsItWas) {
    const struct {
        int unit;
        int target;
    } cases[] = {{9, 25}, {2, 26}, {1, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.unit) + " over " + std::to_string(c.target));
        click(UnitAt(c.unit).hexIndex);
        ASSERT_EQ(SelectedUnit, c.unit);
        // Taken after the selection and before the hover, so the marks and lists that selecting
        // produces are part of the picture and any difference comes from the preview alone.
        const std::vector<std::string> before = support::WorkingStateLines();
        hover(UnitAt(c.target).hexIndex);
        // Shows that a preview really took place; without one, an unchanged battle would prove
        // nothing.
        EXPECT_EQ(hoverTargetHex, UnitAt(c.target).hexIndex);
        EXPECT_TRUE(support::SameBattle(before, support::WorkingStateLines()));
    }
}

// A click on the enemy next to a unit that may not attack it names the rule that refuses the
// attack; "not next to it" is said only of an enemy that is not.
TEST_F(SampleBattleTargets, AClickOnAnEnemyNextToAUnitThatMayNotAttackSaysWhy) {
    // Unit 26 is moved from two hexes away to right beside unit 2, so distance can no longer be
    // the reason for a refusal.
    const int near = GetNeighbourHex(dirNE, UnitAt(2).hexIndex);
    ASSERT_EQ(HexAt(near).unitIndex, -1);
    place(26, near);
    const std::string who = UnitTitle(2);
    const std::string enemy = UnitTitle(26);
    // Each entry alters one field of unit 2 and is undone before the next, so each message answers
    // to a single cause.
    expectRefusals(
        2, 3, 26,
        {{[](unit_struct& u) { u.meleesThisSegment = 1; },
          who + " has already fought this segment and cannot attack " + enemy + "."},
         {[](unit_struct& u) { u.formation = formationShieldwall; },
          who + " cannot attack " + enemy + " from a shieldwall."},
         {[](unit_struct& u) { u.formation = formationSquare; },
          who + " cannot attack " + enemy + " from a square."},
         {[](unit_struct& u) { u.formation = formationSkirmish; },
          who + " cannot attack " + enemy + " in skirmish order."},
         {[](unit_struct& u) { u.fatigue = 4; }, who + " is too tired to attack " + enemy + "."},
         {[](unit_struct& u) { u.commandingLeader = -1; },
          who + " is out of command and takes no orders."}});
}

// A click on an enemy in range of a bow that may not shoot names what holds the bow back.
TEST_F(SampleBattleTargets, AClickOnAnEnemyABowMayNotShootAtSaysWhy) {
    const std::string who = UnitTitle(9);
    // Unit 25 stands two hexes from unit 9 and in its range, so the refusals come from the bow's
    // own state: no ammunition, a formation that forbids shooting, or 99 shots already counted
    // against this segment.
    expectRefusals(
        9, 2, 25,
        {{[](unit_struct& u) { u.missileAmmo = 0; }, who + " has no ammunition left."},
         {[](unit_struct& u) { u.formation = formationShieldwall; },
          who + " cannot shoot from a shieldwall."},
         {[](unit_struct& u) { u.shotsThisSegment = 99; }, who + " has no shots left this turn."}});
}

TEST_F(SampleBattleTargets, HoverOverAnAttackTargetPreviewsTheOddsAndTheClickAttacks) {
    click(UnitAt(2).hexIndex);
    const int start = UnitAt(2).hexIndex;
    const int hex = UnitAt(26).hexIndex;
    hover(hex);
    EXPECT_TRUE(cursorIs(ScreenCursor::Attack));
    // rfind with position 0 looks at the start of the text only, so a result of 0 means the line
    // begins with this prefix.
    EXPECT_EQ(infoLine().rfind("Projected Combat Odds: ~", 0), 0u) << infoLine();
    EXPECT_EQ(hoverTargetHex, hex);
    press(hex);
    EXPECT_NE(UnitAt(2).hexIndex, start) << "the attacker walked into contact";
    EXPECT_EQ(UnitAt(2).meleesThisSegment, 1);
    // An attack on foot and a charge both raise the melee count; this log text is what tells them
    // apart.
    EXPECT_FALSE(logged("Setting for Charge...")) << "unit 2 may not charge";
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(SampleBattleTargets, HoverOverAChargeTargetPreviewsTheChargeAndTheClickCharges) {
    click(UnitAt(1).hexIndex);
    const int hex = UnitAt(31).hexIndex;
    hover(hex);
    EXPECT_TRUE(cursorIs(ScreenCursor::Attack));
    EXPECT_EQ(infoLine().rfind("Projected Combat Odds: ~", 0), 0u) << infoLine();
    EXPECT_EQ(hoverTargetHex, hex);
    press(hex);
    // Logged when the order is carried out as a charge and not as an ordinary attack.
    EXPECT_TRUE(logged("Setting for Charge..."));
    EXPECT_EQ(UnitAt(1).meleesThisSegment, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(SampleBattleTargets, AUnitThatMayNotAttackDoesNotKeepTargetsFromTheSelectionBefore) {
    const struct {
        const char* why;
        void (*make)(unit_struct&);
    } cases[] = {
        {"berserk", [](unit_struct& u) { u.berserkTurns = 2; }},
        {"out of command", [](unit_struct& u) { u.commandingLeader = -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Unit 2 is selected first, so that targets of its own exist which could wrongly linger
        // for unit 1.
        click(UnitAt(2).hexIndex);
        c.make(UnitAt(1));
        click(UnitAt(0).hexIndex);
        click(UnitAt(1).hexIndex);
        ASSERT_EQ(SelectedUnit, 1);
        // All four lists have to be empty after the selection, since a leftover entry in one of
        // them could still offer an enemy as a target.
        EXPECT_TRUE(UnitAt(1).fireTargets.empty());
        EXPECT_TRUE(UnitAt(1).attackCandidates.empty());
        EXPECT_TRUE(UnitAt(1).chargeTargets.empty());
        EXPECT_TRUE(UnitAt(1).adjacentEnemies.empty());
        // Unit 26 is a target of unit 2, and unit 31 is the one unit 1 could charge if it were fit
        // to. Neither may show a preview, and a press on either may start no fight.
        for (int enemy : {26, 31}) {
            const int hex = UnitAt(enemy).hexIndex;
            hover(hex);
            EXPECT_EQ(hoverTargetHex, -1) << enemy;
            EXPECT_TRUE(cursorIs(ScreenCursor::ArrowHead)) << enemy;
            press(hex);
            EXPECT_EQ(UnitAt(1).meleesThisSegment, 0) << enemy;
            EXPECT_FALSE(logged("Setting for Charge...")) << enemy;
        }
        // Both fields are reset whichever case ran, so the second case starts with unit 1 able to
        // fight apart from its own change. Leader 0 is the leader of its group.
        UnitAt(1).berserkTurns = 0;
        UnitAt(1).commandingLeader = 0;
    }
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(SampleBattleClicks, NoClickGivesAnOrderWhileTheMapIsNotThePlayers) {
    const struct {
        const char* when;
        // Switches one blocking state on or off. Input is the reverse of the others: it blocks
        // when inputEnabled is 0.
        void (*set)(bool on);
    } cases[] = {
        {"computer moving", [](bool on) { aiTurnState.aiRunning = on ? 1 : 0; }},
        {"input off", [](bool on) { inputEnabled = on ? 0 : 1; }},
        {"replay", [](bool on) { replayRunning = on; }},
        {"group order", [](bool on) { groupActionInProgress = on; }},
        {"move under way", [](bool on) { movementInProgress = on; }},
        {"map order under way", [](bool on) { orderInProgress = on ? 1 : 0; }},
    };
    click(UnitAt(2).hexIndex);
    // Found before any state is switched on, so the hex is known to be a move the unit could make.
    const int target = reachableEmptyHex();
    ASSERT_GE(target, 0);
    const int start = UnitAt(2).hexIndex;
    for (const auto& c : cases) {
        c.set(true);
        // Tries both things a click can do here: move the selected unit, then select another one.
        click(target);
        click(UnitAt(3).hexIndex);
        // These are globals, so each state is switched off again before the next case and before
        // the test ends.
        c.set(false);
        EXPECT_EQ(UnitAt(2).hexIndex, start) << c.when;
        EXPECT_EQ(SelectedUnit, 2) << c.when;
    }
}

TEST_F(SampleBattleClicks, AClickWhileAMoveIsCarriedOutGivesNoOrder) {
    click(UnitAt(2).hexIndex);
    const int target = reachableEmptyHex();
    ASSERT_GE(target, 0);
    int intruded = 0;
    // The hook runs while the move is under way and clicks from inside it. Only the first sound
    // does so, otherwise a sound caused by the nested click would start the whole thing again.
    sounds.onWave = [&](const std::string&) {
        if (intruded++ == 0) {
            click(UnitAt(3).hexIndex);
            // Not reached when the click is ignored as it should be. If unit 3 did get selected,
            // it is also ordered to move, so the position check below would catch it as well.
            if (SelectedUnit == 3) {
                click(reachableEmptyHex());
            }
        }
    };
    const int other = UnitAt(3).hexIndex;
    click(target);
    // The hook refers to locals of this test, while sounds belongs to the fixture and outlives
    // them.
    sounds.onWave = nullptr;
    // If no sound had been played, the hook would never have clicked and the checks below would
    // prove nothing.
    ASSERT_GT(intruded, 0) << "the move made a sound";
    EXPECT_EQ(UnitAt(2).hexIndex, target);
    EXPECT_EQ(UnitAt(3).hexIndex, other);
    EXPECT_EQ(SelectedUnit, 2);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}
TEST_F(SampleBattleTargets, AGroupMovesToTheRightClickedHexAndFiresByItsButton) {
    click(UnitAt(5).hexIndex);
    ASSERT_EQ(SelectedUnit, 5);
    // Selecting the leader marks the enemies its whole group can fire at, which is what the button
    // below works from.
    EXPECT_EQ(UnitAt(25).groupFireTarget, 1) << "the group's targets are marked";
    ASSERT_TRUE(main->SB_WngFir->isEnabled());
    main->SB_WngFir->click();
    // One shot from either bow is enough, as both need not have a target.
    EXPECT_GE(eventsOfType(2, 9) + eventsOfType(2, 10), 1) << "the group's bows shot";
    EXPECT_TRUE(support::UnitsAndHexesAgree());

    click(UnitAt(11).hexIndex);
    ASSERT_EQ(SelectedUnit, 11);
    const int start = UnitAt(11).hexIndex;
    const int goal = hexAt(13, 16);
    ASSERT_EQ(HexAt(goal).unitIndex, -1);
    // Opens the map's popup menu, which remembers its hex in popupHex. The press returns while the
    // menu is still showing, so the test can pick an entry itself.
    press(goal, Qt::RightButton);
    EXPECT_EQ(popupHex, goal);
    ASSERT_TRUE(main->PopMap->isVisible());
    main->PopMap->actions().front()->trigger();
    // Triggering an action from code does not close the menu, so it is hidden by hand.
    main->PopMap->hide();
    EXPECT_NE(UnitAt(11).hexIndex, start) << "the leader set out";
    // The leader need not arrive with one order; it is enough that the remaining path has become
    // shorter.
    EXPECT_LT(GetHexPathDistance(UnitAt(11).hexIndex, goal), GetHexPathDistance(start, goal));
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

// Group 0 (leader 0, units 1 to 4) fights by the given button; the melees its units fought.
int GroupFightsByButton(QPushButton* button) {
    EXPECT_EQ(SelectedUnit, 0);
    EXPECT_NE(UnitAt(31).groupChargeTarget, 0) << "the group's targets are marked";
    // Clicking a disabled button does nothing, so this check explains a count of 0.
    EXPECT_TRUE(button->isEnabled());
    button->click();
    int fought = 0;
    for (int u = 0; u <= 4; ++u) {
        fought += UnitAt(u).meleesThisSegment;
    }
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    return fought;
}

TEST_F(SampleBattleTargets, AGroupChargesByItsButton) {
    click(UnitAt(0).hexIndex);
    EXPECT_GE(GroupFightsByButton(main->SB_WngChrg), 1);
}

TEST_F(SampleBattleTargets, AGroupAttacksByItsButton) {
    click(UnitAt(0).hexIndex);
    EXPECT_GE(GroupFightsByButton(main->SB_WngAtk), 1);
}

}  // namespace
