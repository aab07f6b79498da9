// Draws the game's real windows offscreen on a sample battle of the built program folder and
// writes the player's guide's pictures: game_pictures <program folder> <picture folder>.
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/rules/sight.h"
#include "battle/state/symbol_sets.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "docs/guide_pictures.h"
#include "game_window/battle_report.h"
#include "game_window/delay.h"
#include "game_window/formation_orders_dialog.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/main_form.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/message_box.h"
#include "game_window/net_play_window.h"
#include "game_window/new_game.h"
#include "game_window/order_of_battle.h"
#include "game_window/preferences_dialog.h"
#include "platform/qt/raster_image.h"
#include "game_window/reinforcement_schedule.h"
#include "game_window/sounds.h"
#include "game_window/standing_orders.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "platform/core/paths.h"
#include "platform/core/raster.h"
#include "platform/qt/app_style.h"
#include "turns/segment_checks.h"
#include "turns/turn_cycle.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace yrk;

// No sound while the pictures are drawn.
class Silence : public SoundBackend {
public:
    // Playing reports success, so callers see no sound failure, while musicPlaying stays false
    // because nothing is ever started.
    bool playWave(const std::string&, int) override { return true; }
    bool startMusic(const std::string&) override { return true; }
    void stopMusic() override {}
    bool musicPlaying() override { return false; }
};

const char* const kBattle = "Ashford Crossing 1327.yrk";

// The first unit of the side on the map that the test accepts, -1 for none.
template <typename Test>
int FirstUnit(int side, Test test) {
    // The lowest index wins, so the same battle gives the same unit on each run. The test is
    // called only for units of the side that are on the map and ready.
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        const unit_struct& u = UnitAt(unit);
        if (u.side == side && IsOnMap(u) && u.status == statusReady && test(u)) {
            return unit;
        }
    }
    return -1;
}

// Moves a unit to another hex, both records naming each other.
void SetUnitDown(int unit, int hex) {
    unit_struct& u = UnitAt(unit);
    // The old hex is cleared only if it still names this unit, so that another unit recorded there
    // is not lost. The new hex must be valid and free, as its unit entry is overwritten.
    if (IsValidHex(u.hexIndex) && HexAt(u.hexIndex).unitIndex == unit) {
        HexAt(u.hexIndex).unitIndex = -1;
    }
    u.hexIndex = hex;
    HexAt(hex).unitIndex = unit;
}

// An empty passable hex the given number of columns from the unit towards the enemy, -1 for none.
int HexInFront(int unit, int columns) {
    int row = 0;
    int column = 0;
    HexToRowCol(UnitAt(unit).hexIndex, row, column);
    // Side 1 looks towards higher columns and the other side towards lower ones.
    const int step = UnitAt(unit).side == 1 ? columns : -columns;
    // The unit's own row is tried first, then the rows next to it, then those two away. On a map
    // 40 columns wide, a side 1 unit at row 5, column 10 with columns 3 tries hex 213 (5 * 40 +
    // 13), then 253, then 173.
    for (int dr : {0, 1, -1, 2, -2}) {
        const int r = row + dr;
        const int c = column + step;
        if (r < 0 || c < 0 || r >= mapDisplay.rows || c >= mapDisplay.columns) {
            continue;
        }
        const int hex = r * mapDisplay.columns + c;
        // Free means no unit, no structure and no reinforcement marker on the hex.
        if (HexAt(hex).unitIndex < 0 && HexAt(hex).structureIndex < 0 &&
            HexAt(hex).reinforcementMarker < 0) {
            return hex;
        }
    }
    return -1;
}

// The pixel inside the hex that the window's hit test gives back, for hovering over it.
bool PointInHex(int hex, int& px, int& py) {
    int x = 0;
    int y = 0;
    HexToPixel(hex, x, y);
    // Searches 60 x 60 pixels, row by row from the hex's position, for the first one the hit test
    // assigns to the hex. If there is none, as for a hex out of view, px and py keep their values.
    for (int dy = 0; dy < 60; ++dy) {
        for (int dx = 0; dx < 60; ++dx) {
            if (PixelToHex(x + dx, y + dy) == hex) {
                px = x + dx;
                py = y + dy;
                return true;
            }
        }
    }
    return false;
}

// Creates the game's forms, opens the sample battle and takes the pictures step by step. All steps
// work on the same window and global game state, so each one starts from the view, zoom and
// selection the last one left, unless it sets its own.
class GamePictures {
public:
    GamePictures(const std::string& folder) : m_out(folder) {}

    int run() {
        m_main.reset(CreateGameForms());
        m_main->resize(1000, 700);
        m_main->show();
        QApplication::processEvents();
        m_main->SetSoundOn(0);
        // Taken before a battle is opened; the function puts the net-play settings back, so the
        // battle starts without them.
        netPlayWindow();
        if (m_main->StartScenario(scenariosFolder + kBattle) != 1) {
            std::fprintf(stderr, "game_pictures: cannot open the sample battle %s\n", kBattle);
            return 1;
        }
        startSegment();
        mainWindow();
        zoomLevels();
        panels();
        targets();
        // The order matters: targets moves two enemy units, so the window, zoom and panel pictures
        // of the battle as it stands in the file come before it.
        marks();
        dialogs();
        // The battle is marked as not loaded before the window goes, and the window is destroyed
        // here, before finish gives the result of the run.
        m_main->SetBattleLoaded(0);
        m_main.reset();
        return m_out.finish();
    }

private:
    // The sample battle as its first segment shows it: the West on the move, every unit seen.
    void startSegment() {
        gameSettings.ComputerSides = 2;
        gameSettings.fogOfWar = 0;
        gameSettings.visibilityAlways = 1;
        // The side is set before the calls that work from it. Spotting and zones of control are
        // then computed, and the menus and buttons enabled, before a unit is selected.
        ActiveSide = 1;
        unitDisplayStyle = 1;
        showMapGrid = 1;
        m_main->SetUnitDisplayStyle(1);
        ResetSideForSegment(*m_main, ActiveSide);
        UpdateSpottingFlags();
        ComputeZonesOfControl();
        m_main->EnableBattleMenus();
        m_main->EnableTurnButtons(1);
        m_main->UpdateTurnPanel();
        inputEnabled = 1;
        // Kept for the later steps, which centre on this unit and select it again; it must be a
        // valid index from here on.
        m_leader = FirstUnitToSelect();
        mapDisplay.showCommandRadius = 1;
        m_main->SetZoomLevel(1);
        SelectUnit(*m_main, m_leader, 1);
        m_main->CenterViewOnHex(UnitAt(m_leader).hexIndex);
        m_main->UpdateScrollBars();
        m_main->RedrawMap();
    }

    void mainWindow() {
        m_out.save(m_main.get(), "game-window");
        m_out.save(m_main->CntrlPnl, "control-panel");
    }

    void zoomLevels() {
        // The hex is read once and centred again after each zoom change, so that the three
        // pictures show the same place. The unit is selected last, when the view is settled, just
        // before the save.
        const int hex = UnitAt(m_leader).hexIndex;
        for (int zoom = 0; zoom < 3; ++zoom) {
            m_main->SetZoomLevel(zoom);
            m_main->CenterViewOnHex(hex);
            m_main->UpdateScrollBars();
            SelectUnit(*m_main, m_leader, 1);
            m_out.save(m_main->MapWin, "map-zoom" + std::to_string(zoom));
        }
        // The loop ends at zoom 2, so only the display style changes for this picture. It is set
        // back to 1 because the later pictures show counters.
        m_main->SetUnitDisplayStyle(0);
        m_out.save(m_main->MapWin, "map-zoom2-miniatures");
        m_main->SetUnitDisplayStyle(1);
    }

    // The unit box, group panel and information bar for a missile unit; its counter enlarged.
    void panels() {
        // Group leaders are left out, so that the leader's counter and this one are different
        // pictures. Without such a unit the whole step is noted as failed and skipped.
        const int archer = FirstUnit(
            1, [](const unit_struct& u) { return u.missileWeapon > 0 && u.isGroupLeader == 0; });
        if (archer < 0) {
            m_out.fail("the sample battle has no western missile unit");
            return;
        }
        m_main->SetZoomLevel(2);
        m_main->CenterViewOnHex(UnitAt(archer).hexIndex);
        m_main->UpdateScrollBars();
        SelectUnit(*m_main, archer, 1);
        m_main->ShowHexInfo(UnitAt(archer).hexIndex);
        m_out.save(m_main->UntBox, "unit-box");
        m_out.save(m_main->btlGrpPnl, "group-panel");
        m_out.save(m_main->InfoBar, "info-bar");
        // The strip of the control panel above Image6, over the panel's full width.
        const QRect turn(0, 0, m_main->CntrlPnl->width(), m_main->Image6->y());
        m_out.savePart(m_main->CntrlPnl, turn, "turn-panel", 1);
        counter(archer, "counter-missile");
        counter(m_leader, "counter-leader");
        const int horse = FirstUnit(1, [](const unit_struct& u) {
            return u.unitType == 2 && u.missileWeapon == 0 && u.isGroupLeader == 0;
        });
        // A battle without such a unit only lacks this one picture; it does not count as a
        // failure.
        if (horse >= 0) {
            counter(horse, "counter-horse");
        }
    }

    // The unit's hex cut out of the map at the largest zoom, three times as large.
    void counter(int unit, const std::string& name) {
        m_main->SetZoomLevel(2);
        m_main->CenterViewOnHex(UnitAt(unit).hexIndex);
        m_main->UpdateScrollBars();
        // Cleared before the redraw so that no marked hex shows in the cut-out.
        markedHex = -1;
        m_main->RedrawMap();
        int x = 0;
        int y = 0;
        HexToPixel(UnitAt(unit).hexIndex, x, y);
        const auto& cell = HexCellSize[2];
        // Leaves 4 pixels around the cell on each side, hence 8 more in width and height. A 48 x
        // 56 cell at (100, 60) is cut out as 56 x 64 from (96, 56).
        m_out.savePart(m_main->MapWin, QRect(x - 4, y - 4, cell.width + 8, cell.height + 8), name,
                       3);
    }

    // A fire target and a close-combat target of the western units, the pointer over each.
    void targets() {
        const int archer = FirstUnit(
            1, [](const unit_struct& u) { return u.missileWeapon > 0 && u.isGroupLeader == 0; });
        const int foot = FirstUnit(1, [](const unit_struct& u) {
            return u.unitType == 1 && u.missileWeapon == 0 && u.isGroupLeader == 0;
        });
        // Ready enemies on the map that are not group leaders; the first two are moved, one for
        // each picture.
        std::vector<int> enemies;
        for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
            const unit_struct& u = UnitAt(unit);
            if (u.side == 2 && IsOnMap(u) && u.status == statusReady && u.isGroupLeader == 0) {
                enemies.push_back(unit);
            }
        }
        if (archer < 0 || foot < 0 || enemies.size() < 2) {
            m_out.fail("the sample battle lacks the units for the target pictures");
            return;
        }
        // The fire target goes three columns ahead of the missile unit, the close-combat target
        // one column ahead of the foot unit. Both hexes are found before any unit moves, so a
        // failure leaves the battle unchanged.
        const int shotAt = HexInFront(archer, 3);
        const int fought = HexInFront(foot, 1);
        if (shotAt < 0 || fought < 0) {
            m_out.fail("no free hexes in front of the western units");
            return;
        }
        SetUnitDown(enemies[0], shotAt);
        SetUnitDown(enemies[1], fought);
        // SetUnitDown changes only the unit and hex records, so spotting and zones of control are
        // computed again before the targets are hovered over.
        UpdateSpottingFlags();
        ComputeZonesOfControl();
        m_main->SetZoomLevel(1);
        hover(archer, enemies[0], "fire-target");
        // Comes straight after the hover for the same pair, because it uses the pixel positions of
        // the view that hover centred on the firer.
        fireLine(archer, enemies[0]);
        hover(foot, enemies[1], "attack-target");
    }

    // The dotted line a shot flashes from the firer to its target, caught at its first pause and
    // twice as large.
    void fireLine(int firer, int target) {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        HexToPixel(UnitAt(firer).hexIndex, x1, y1);
        HexToPixel(UnitAt(target).hexIndex, x2, y2);
        const auto& cell = HexCellSize[1];
        // Spans both cells and adds half a cell on each side. With 40 x 40 cells at (100, 80) and
        // (220, 60), the corners (100, 60) and (260, 120) grow to (80, 40) and (280, 140).
        const QRect around =
            QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                  QPoint(std::max(x1, x2) + cell.width, std::max(y1, y2) + cell.height))
                .adjusted(-cell.width / 2, -cell.height / 2, cell.width / 2, cell.height / 2);
        bool caught = false;
        // The callback gets the pauses of the animation while pauses is in scope, so the object
        // must live until AnimateMissileFire returns. The flag lets only the first pause save a
        // picture, since later ones would write the same name again.
        DelayScope pauses([&](int) {
            if (!caught) {
                caught = true;
                m_out.savePart(m_main->MapWin, around, "fire-line", 2);
            }
        });
        m_main->AnimateMissileFire(firer, target, UnitAt(firer).hexIndex, UnitAt(target).hexIndex);
        if (!caught) {
            m_out.fail("the shot drew no line");
        }
    }

    void hover(int unit, int target, const std::string& name) {
        // The view is centred before the target's pixel is looked up, as that pixel depends on the
        // scroll position. The unit is selected before the pointer moves, so that the window
        // treats the hex as a target of this unit.
        m_main->CenterViewOnHex(UnitAt(unit).hexIndex);
        m_main->UpdateScrollBars();
        SelectUnit(*m_main, unit, 1);
        int x = 0;
        int y = 0;
        if (!PointInHex(UnitAt(target).hexIndex, x, y)) {
            m_out.fail("the target of " + name + " is out of view");
            return;
        }
        m_main->MapWinMouseMove(x, y);
        m_main->RedrawMap();
        m_out.save(m_main.get(), name);
    }

    // Each mark the map draws, on open ground at the largest zoom.
    void marks() {
        const struct {
            int symbol;
            const char* name;
        } symbols[] = {
            {17, "selected"},       {19, "reach"},          {18, "combat"},
            {175, "fire-target"},   {69, "melee-target"},   {177, "charge-chevrons"},
            {176, "charged"},       {184, "group-fire"},    {183, "group-charge"},
            {134, "routed-west"},   {32, "routed-east"},    {174, "broken-west"},
            {173, "broken-east"},   {129, "pavise"},        {9, "objective"},
            {29, "reinforce-west"}, {28, "reinforce-east"}, {30, "caltrops"},
            {122, "stakes-west"},   {123, "stakes-east"},   {20, "wreck"},
            {178, "flash"},
        };
        const scenario::SymbolSet& set = terrainSymbolSet;
        const auto& cell = HexCellSize[2];
        for (const auto& s : symbols) {
            // The list holds no number below 9, so a set long enough for the mark also has symbol
            // 0, which is drawn under it. A missing mark is noted and the others are still made.
            if (s.symbol >= static_cast<int>(set.symbols.size()) || set.sheets[2].empty()) {
                m_out.fail("the terrain set has no mark " + std::to_string(s.symbol));
                continue;
            }
            platform::Raster picture(cell.width, cell.height);
            // Shows wherever neither symbol's mask lets the sheet through.
            picture.fill(platform::MakeColour(222, 201, 150));
            // Symbol 0 goes first as the ground and the mark is copied over it. In the other order
            // the ground would cover the mark.
            for (int symbol : {0, s.symbol}) {
                const auto& rect = set.symbols[static_cast<std::size_t>(symbol)].cells[2];
                platform::MaskedCopy(picture, 0, 0, set.sheets[2], set.masks[2],
                                     {rect.left, rect.top, cell.width, cell.height});
            }
            m_out.saveImage(platform::ImageOver(picture).copy(), std::string("mark-") + s.name, 1);
        }
        const struct {
            const platform::Raster* image;
            const char* name;
        } indicators[] = {{&systemImages.leaderIndicator, "mark-leader"},
                          {&systemImages.groupIndicator, "mark-in-command"},
                          {&systemImages.outOfCommandIndicator, "mark-out-of-command"}};
        for (const auto& i : indicators) {
            m_out.saveImage(platform::ImageOver(*i.image).copy(), i.name, 6);
        }
    }

    void dialog(QDialog* form, const std::string& name) {
        // The form must exist, as it is used without a check. It is shown with show so that the
        // call returns at once, and it ends as Rejected, as if the user had cancelled, so that its
        // choices are not accepted.
        form->show();
        QApplication::processEvents();
        m_out.save(form, name);
        form->done(QDialog::Rejected);
        QApplication::processEvents();
    }

    void dialogs() {
        GameForms& forms = Forms();
        // Selects the leader again because targets left another unit selected.
        SelectUnit(*m_main, m_leader, 1);
        dialog(forms.NewGame, "begin-battle");
        dialog(forms.YrkMsgDelay, "preferences");
        dialog(forms.StandingOrders, "standing-orders");
        // The form is filled with the leader's battle group before it is shown.
        forms.UnitFrm->SetupOrders(UnitAt(m_leader).battleGroup);
        dialog(forms.UnitFrm, "formation-orders");
        // The side is a global, set before the order of battle and the reinforcements are shown
        // and put back to 0 before the reports.
        viewedSide = 1;
        dialog(forms.FactionOB, "order-of-battle");
        dialog(forms.RForce, "reinforcements");
        viewedSide = 0;
        dialog(forms.BattleReport, "battle-report");
        dialog(forms.TrnRpt, "turn-report");
        dialog(forms.TrnMes, "turn-message");
        forms.YrkMsgBox->SetupMessage("Save battle in progress?", "Save Battle?", "Save", "No",
                                      "Cancel");
        dialog(forms.YrkMsgBox, "message-box");
        // Set only while the victory screen is pictured; 0 is put back so that the window is not
        // torn down with a decided battle.
        battleResult = 1;
        dialog(forms.VictoryScrn, "victory");
        battleResult = 0;
    }

    // The NetPlay window of a host before it listens; its port is the operating system's choice
    // while the picture is drawn, so that no other program's port is taken.
    void netPlayWindow() {
        TTCPNetPlay* net = Forms().TCPNetPlay;
        // Set before show, so that the window comes up as a host's.
        netPlay.isHost = 1;
        const int port = netPlay.port;
        netPlay.port = 0;
        net->show();
        QApplication::processEvents();
        // Filled in after show and its events, so that the picture has the configured port and not
        // the 0 in use meanwhile.
        net->edtPrt->setText(QString::number(port));
        net->edtNam->setText("Aldred");
        net->edtIP->setText("192.168.1.20");
        m_out.save(net, "netplay-host");
        net->close();
        QApplication::processEvents();
        // Put back only after the window has closed and its events are handled, so that the real
        // port is not in the settings while the window is open.
        netPlay.port = port;
        netPlay.isHost = 0;
        netPlay.NetState = 0;
    }

    // Declared before m_main and so destroyed after it.
    guide::PictureFolder m_out;
    std::unique_ptr<TMainForm> m_main;
    // Is -1 until startSegment picks the unit.
    int m_leader = -1;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: game_pictures <program folder> <picture folder>\n");
        return 2;
    }
    // Must come before the application is prepared and the forms are created.
    platform::SetProgramFolder(std::string(argv[1]) + "/");
    platform::PrepareApplication(app, "Yarrowick");
    // Declared before sounds so that it outlives the scope that refers to it. Both outlive the
    // temporary GamePictures, whose window is thus also destroyed without sound when run returns
    // early, and while app still exists.
    Silence silence;
    SoundBackendScope sounds(silence);
    return GamePictures(argv[2]).run();
}
