/*
 * Runs the whole game window for a test and plays it through its own mouse handlers and buttons.
 * The fixture resets the global state, creates and shows the forms, and at the end takes the forms
 * down before resetting again. Every input on the map goes from a hex to a pixel that maps back to
 * it, then to the mouse handlers. Random orders are built on those clicks and draw only from the
 * caller's generator, so the same seed on the same state repeats the same choices.
 */
#include "tests/support/game_window/stock_game_window.h"

#include "battle/files/recent_lists.h"
#include "battle/state/battle_records.h"
#include "battle/state/unit_queries.h"
#include "battle/files/saved_game.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/files/scenario_loading.h"
#include "game_window/battle_commands.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/map_geometry.h"
#include "game_window/new_game.h"
#include "game_window/turn_message.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <initializer_list>
#include <utility>

namespace support {

// All of this is global and outlives a test, so a setting a test may change has to be put back
// here to keep it from reaching the next one.
void StartGameProgramState() {
    yrk::ClearBattleData();
    yrk::StartGameState();
    yrk::StartMapDisplay();
    yrk::StartMapGeometry();
    yrk::StartWindowFlags();
    yrk::StartScenarioLoading();
    yrk::SetDefaultPreferences();
    yrk::netPlay = yrk::net_play_struct();
    yrk::gameRecentList.clear();
    yrk::savedGamesList.clear();
    yrk::currentGamePath.clear();
}

StockGameWindow::StockGameWindow(const std::string& builtProgramFolder)
    : folder(builtProgramFolder) {
    StartGameProgramState();
    // The pointer takes ownership of the main form. The forms are created only after the state is
    // fresh.
    main.reset(yrk::CreateGameForms());
    yrk::netPlay.port = 0;  // the NetPlay window listens on a port the system picks
    // The turn message closes by its own timer sooner than its 2 s, still long after a script's
    // next look at the modal windows.
    yrk::Forms().TrnMes->Timer1->setInterval(200);
    main->show();
}

StockGameWindow::~StockGameWindow() {
    // Members would be destroyed only after this body, so the forms are released by hand first,
    // while the state they were working on still stands.
    main.reset();
    StartGameProgramState();
}

std::string StockGameWindow::savedGame(const std::string& name) const {
    return folder.folder().file("saved games/" + name);
}

int FirstArrivalTurn(int side) {
    // 0 also means "none found yet", so the first match is taken whatever its turn and later ones
    // only when earlier: waiting units with turns 5, 3 and 1 give 3, as turn 1 does not count.
    int turn = 0;
    for (const yrk::unit_struct& u : yrk::unitList) {
        if (u.side == side && u.status < 0 && u.activationTurn > 1 &&
            (turn == 0 || u.activationTurn < turn)) {
            turn = u.activationTurn;
        }
    }
    return turn;
}

std::optional<QPoint> PixelInViewOf(yrk::TMainForm& main, int hex) {
    // The view has to be moved before the pixel is worked out, since the hex's place in the window
    // depends on it.
    main.CenterViewOnHex(hex);
    main.UpdateScrollBars();
    main.RedrawMap();
    int x = 0, y = 0;
    yrk::HexToPixel(hex, x, y);
    // The pixel from HexToPixel is only a starting point and need not lie in the hex. The search
    // goes right and down from it, row by row over 60 x 60 pixels, and takes the first one that
    // maps back to the hex.
    for (int dy = 0; dy < 60; ++dy) {
        for (int dx = 0; dx < 60; ++dx) {
            if (yrk::PixelToHex(x + dx, y + dy) == hex) {
                return QPoint(x + dx, y + dy);
            }
        }
    }
    return std::nullopt;
}

QPoint StockGameWindow::pixelOf(int hex) {
    const std::optional<QPoint> p = PixelInViewOf(*main, hex);
    if (!p) {
        // The failure is recorded without stopping the test, and the caller goes on with pixel
        // 0,0.
        ADD_FAILURE() << "hex " << hex << " is not in view";
        return {};
    }
    return *p;
}

void StockGameWindow::hover(int hex) {
    const QPoint p = pixelOf(hex);
    main->MapWinMouseMove(p.x(), p.y());
}

void StockGameWindow::clickHex(int hex) {
    const QPoint p = pixelOf(hex);
    main->MapWinMouseMove(p.x(), p.y());
    main->MapWinMouseDown(Qt::LeftButton, p.x(), p.y());
}

std::vector<int> StockGameWindow::ownUnits() {
    std::vector<int> units;
    for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
        const yrk::unit_struct& u = yrk::UnitAt(unit);
        if (u.side == yrk::ActiveSide && yrk::IsOnMap(u)) {
            units.push_back(unit);
        }
    }
    return units;
}

std::vector<int> StockGameWindow::orderHexes() {
    std::vector<int> hexes;
    for (int h = 0; h < static_cast<int>(yrk::hexList.size()); ++h) {
        const yrk::hextype_struct& hex = yrk::HexAt(h);
        // The index is checked first, so UnitAt is reached only for a hex that holds a unit.
        const bool enemy = yrk::IsValidUnit(hex.unitIndex) &&
                           yrk::UnitAt(hex.unitIndex).side != yrk::ActiveSide &&
                           yrk::UnitAt(hex.unitIndex).visible != 0;
        // A seen enemy's hex counts even when it is not reached; a hex with a unit of the own side
        // does not count.
        if ((hex.reached >= 0 && hex.unitIndex < 0) || enemy) {
            hexes.push_back(h);
        }
    }
    return hexes;
}

void StockGameWindow::selectAfresh(int unit) {
    // When no other own unit is on the map, nothing is clicked in between and the last click falls
    // on the unit already selected.
    if (yrk::SelectedUnit == unit) {
        for (int other : ownUnits()) {
            if (other != unit) {
                clickHex(yrk::UnitAt(other).hexIndex);
                break;
            }
        }
    }
    clickHex(yrk::UnitAt(unit).hexIndex);
}

namespace {

// The seen enemies the selected unit's selection marks as targets of its fire, attack or charge:
// Close-combat targets (attack or charge) when there are any, else fire targets.
std::vector<int> MarkedTargets() {
    std::vector<int> melee;
    std::vector<int> fire;
    for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
        const yrk::unit_struct& u = yrk::UnitAt(unit);
        if (u.side == yrk::ActiveSide || !yrk::IsOnMap(u) || u.visible == 0) {
            continue;
        }
        // A unit with both kinds of mark is listed for close combat only.
        if (u.chargeTarget != 0 || u.meleeTargetMark != 0) {
            melee.push_back(unit);
        } else if (u.fireTarget != 0) {
            fire.push_back(unit);
        }
    }
    return melee.empty() ? fire : melee;
}

}  // namespace

// Draws the unit first, then either a target or up to three hexes and the order itself. How many
// numbers are drawn depends on what the selection offers, so a change in the offers shifts all
// later choices of the same generator.
std::string StockGameWindow::giveOrder(std::mt19937& hand, const std::function<void()>& meanwhile,
                                       bool targetsFirst) {
    const std::vector<int> own = ownUnits();
    if (own.empty()) {
        return "no unit";
    }
    const int unit = own[hand() % own.size()];
    selectAfresh(unit);
    // Runs between the selection and the reading of targets, buttons and hexes, so whatever it
    // changes is taken into account.
    if (meanwhile) {
        meanwhile();
    }
    const std::string name = "unit " + std::to_string(unit) + " ";
    if (targetsFirst) {
        if (const std::vector<int> targets = MarkedTargets(); !targets.empty()) {
            const int target = targets[hand() % targets.size()];
            clickHex(yrk::UnitAt(target).hexIndex);
            return name + "at unit " + std::to_string(target);
        }
    }
    using Step = std::pair<std::string, std::function<void()>>;
    std::vector<Step> offered;
    yrk::TMainForm& m = *main;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             m.SB_Facing, m.SB_Missle, m.SB_Charge, m.SB_Formation, m.SB_Supply, m.SB_Rally,
             m.SB_WngAdv, m.SB_WngRet, m.SB_WngRally, m.SB_WngFir, m.SB_WngChrg, m.SB_WngAtk,
             m.SB_WngHold, m.SB_ReGroup}) {
        if (b->isEnabled()) {
            // The button pointer is captured by value, because the loop variable is gone when the
            // step runs.
            offered.emplace_back(b->objectName().toStdString(), [b] { b->click(); });
        }
    }
    const std::vector<int> hexes = orderHexes();
    // Three draws at most, repeats allowed, keep a large reach from crowding out the buttons: with
    // 5 enabled buttons and 3 hexes, about five orders in eight are buttons.
    for (int i = 0; i < 3 && !hexes.empty(); ++i) {
        const int hex = hexes[hand() % hexes.size()];
        offered.emplace_back("click hex " + std::to_string(hex), [this, hex] { clickHex(hex); });
    }
    if (offered.empty()) {
        return name + "offered nothing";
    }
    const Step& order = offered[hand() % offered.size()];
    order.second();
    return name + order.first;
}

}  // namespace support
