#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/files/saved_game.h"
#include "battle/rules/sight.h"
#include "battle/state/unit_queries.h"
#include "battle/state/symbol_sets.h"
#include "battle/orders/unit_selection.h"
#include "game_window/delay.h"
#include "game_window/formation_orders_dialog.h"
#include "game_window/game_forms.h"
#include "game_window/map_geometry.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/scripted_game_file_dialogs.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "turns/battle_over.h"
#include "turns/netplay/net_play_session.h"
#include "turns/segment_replay.h"
#include "turns/turn_cycle.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using support::FileBytes;

// Answers the windows a battle played by hand opens: the turn message goes on, the formation
// orders dialog takes orders drawn from the hand's generator, the question whether to save the
// battle before a load is answered No, the turn report is looked at (onTurnReport) and goes on,
// any other message box is recorded and answered with its first button, the victory screen is
// counted.
class HandPlayModals {
public:
    explicit HandPlayModals(std::mt19937& hand)
        : m_hand(hand), m_watch([this](QWidget* modal) {
              auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal);
              if (auto* orders = qobject_cast<yrk::TUnitFrm*>(modal)) {
                  chooseOrders(*orders);
              } else if (box != nullptr &&
                         support::ModalText(modal) == "Save battle in progress?") {
                  box->btnNo->click();
              } else {
                  if (qobject_cast<yrk::TTrnRpt*>(modal) != nullptr && onTurnReport) {
                      onTurnReport();
                  }
                  if (support::AnswerReadingOn(modal, &messages) ==
                      support::BattleWindow::VictoryScreen) {
                      ++victoryScreens;
                  }
              }
          }) {}

    int victoryScreens = 0;
    std::vector<std::string> messages;
    std::function<void()> onTurnReport;

private:
    // A formation offered for each kind the group has, then the order issued when it may be.
    void chooseOrders(yrk::TUnitFrm& dialog) {
        for (QGroupBox* kind : {dialog.pnlInf, dialog.pnlCav, dialog.pnlMsl, dialog.pnlArty}) {
            std::vector<QRadioButton*> offered;
            for (QRadioButton* choice : kind->findChildren<QRadioButton*>()) {
                if (choice->isEnabledTo(&dialog)) {
                    offered.push_back(choice);
                }
            }
            if (!offered.empty()) {
                offered[m_hand() % offered.size()]->click();
            }
        }
        (dialog.btnOk->isEnabled() ? dialog.btnOk : dialog.btnCancel)->click();
    }

    std::mt19937& m_hand;
    support::ModalWatch m_watch;
};

// Which side the computer plays in the Begin Battle dialog.
enum class Computer { West, East, Neither };

// The stock battle "Ashford Crossing 1327" in the game's window, the computer playing West and
// the East given random orders by hand. At a random moment of one of the East's segments after
// another the battle is written and restored as Load Battle, Replay Turn and a net hand-over
// restore it, and compared with the battle that was written; then both copies play on with the
// same draws and are compared again. A seed plays about a dozen segments of a whole battle in
// the window, which takes some 15 s under the sanitizers.
class RestoredBattleFixture : public ::testing::Test {
protected:
    RestoredBattleFixture() : folder(YRK_PROGRAM_DIR) {
        yrk::gameSettings = yrk::game_settings_struct();
        main.reset(yrk::CreateGameForms());
        // Both sides watched at the smallest zoom, the quickest to draw, and with no message
        // delay the computer's moves are drawn a few times a second only.
        yrk::humanZoom = 0;
        yrk::aiDisplayZoom = 0;
        yrk::messageDelay = 0;
        main->resize(400, 300);  // a small map view keeps the redraws quick
        main->show();
    }
    ~RestoredBattleFixture() override {
        main.reset();
        yrk::humanZoom = m_humanZoom;
        yrk::aiDisplayZoom = m_aiDisplayZoom;
        yrk::messageDelay = m_messageDelay;
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::currentGamePath.clear();
        yrk::SelectedUnit = -1;
    }

    // The stock battle of the dialog's row begun with the computer on its side; the hand's
    // segment is the one on the move.
    void begin(unsigned seed, int row = 0, Computer computer = Computer::West,
               const char* scenario = "Ashford Crossing 1327.yrk") {
        platform::SeedRandom(seed);
        support::ModalScript script;
        script.then([&](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->btlLst->setCurrentRow(row);
            (computer == Computer::West   ? dialog->CmpSideA
             : computer == Computer::East ? dialog->CmpSideB
                                          : dialog->CmpNone)
                ->click();
            dialog->BeginGme->click();
        });
        ASSERT_EQ(main->BeginNewBattle(), 1);
        ASSERT_EQ(yrk::scenarioFileName, scenario);
        ASSERT_EQ(yrk::inputEnabled, 1) << "the hand's segment is on";
    }

    bool running() const {
        return modals.victoryScreens == 0 && yrk::gameSettings.BattleState == 1;
    }

    void showHex(int hex) {
        main->CenterViewOnHex(hex);
        main->UpdateScrollBars();
        main->RedrawMap();
    }

    // A click of the map window on the hex, the pointer moved there first; false when the hex
    // cannot be brought into view.
    bool clickHex(int hex) {
        showHex(hex);
        int x = 0, y = 0;
        yrk::HexToPixel(hex, x, y);
        const scenario::CellSize cell =
            yrk::HexCellSize.at(static_cast<std::size_t>(yrk::CurrentZoom()));
        const int cx = x + cell.width / 2;
        const int cy = y + cell.height / 2;
        if (yrk::PixelToHex(cx, cy) == hex) {
            main->MapWinMouseMove(cx, cy);
            main->MapWinMouseDown(Qt::LeftButton, cx, cy);
            return true;
        }
        for (int dy = 0; dy < 60; ++dy) {
            for (int dx = 0; dx < 60; ++dx) {
                if (yrk::PixelToHex(x + dx, y + dy) == hex) {
                    main->MapWinMouseMove(x + dx, y + dy);
                    main->MapWinMouseDown(Qt::LeftButton, x + dx, y + dy);
                    return true;
                }
            }
        }
        return false;
    }

    // One order of the side on the move as a player gives it: one of its units is clicked, then
    // one of the buttons the selection enables, or a hex of the map (a move into its reach, or
    // an enemy it may fire at, charge or attack).
    void giveRandomOrder() {
        std::vector<int> own;
        for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
            const yrk::unit_struct& u = yrk::UnitAt(unit);
            if (u.side == yrk::ActiveSide && yrk::IsOnMap(u)) {
                own.push_back(unit);
            }
        }
        if (own.empty()) {
            return;
        }
        const int unit = own[hand() % own.size()];
        if (!clickHex(yrk::UnitAt(unit).hexIndex) || yrk::SelectedUnit != unit) {
            return;
        }
        std::vector<QAbstractButton*> offered;
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 main->SB_Facing, main->SB_Missle, main->SB_Charge, main->SB_Formation,
                 main->SB_Supply, main->SB_Rally, main->SB_WngAdv, main->SB_WngRet, main->SB_WngFir,
                 main->SB_WngChrg, main->SB_WngAtk, main->SB_ReGroup, main->SB_WngHold,
                 main->SB_WngFrm, main->SB_WngRally}) {
            if (b->isEnabled()) {
                offered.push_back(b);
            }
        }
        std::vector<int> hexes;
        for (int h = 0; h < static_cast<int>(yrk::hexList.size()); ++h) {
            const yrk::hextype_struct& hex = yrk::HexAt(h);
            const bool reach = hex.reached >= 0 && hex.unitIndex < 0;
            const bool enemy = yrk::IsValidUnit(hex.unitIndex) &&
                               yrk::UnitAt(hex.unitIndex).side != yrk::ActiveSide;
            if (reach || enemy) {
                hexes.push_back(h);
            }
        }
        const std::size_t choices = offered.size() + (hexes.empty() ? 0 : 1);
        if (choices == 0) {
            return;
        }
        const std::size_t choice = hand() % choices;
        if (choice < offered.size()) {
            offered[choice]->click();
        } else {
            clickHex(hexes[hand() % hexes.size()]);
        }
    }

    // Formation orders for one of the side's groups: its leader clicked, then Formation (the
    // dialog takes orders drawn from the hand).
    void giveFormationOrders() {
        std::vector<int> leaders;
        for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
            const yrk::unit_struct& u = yrk::UnitAt(unit);
            if (u.side == yrk::ActiveSide && yrk::IsOnMap(u) && u.isGroupLeader != 0) {
                leaders.push_back(unit);
            }
        }
        if (leaders.empty()) {
            return;
        }
        const int leader = leaders[hand() % leaders.size()];
        if (clickHex(yrk::UnitAt(leader).hexIndex) && yrk::SelectedUnit == leader &&
            main->SB_WngFrm->isEnabled()) {
            main->SB_WngFrm->click();
        }
    }

    void expectUnitsAndHexesAgree(const std::string& where) {
        const ::testing::AssertionResult agree = support::UnitsAndHexesAgree();
        EXPECT_TRUE(agree) << where;
    }

    // The rest of the segment on the move and the next one, seeded: a few hand orders, End Turn
    // (the computer's segment follows), a few more orders. The battle as it then stands.
    std::vector<std::string> playOn(unsigned seed) {
        platform::SeedRandom(seed);
        hand.seed(seed);
        for (int segment = 0; segment < 2 && running(); ++segment) {
            if (yrk::inputEnabled != 0) {
                const int orders = 1 + static_cast<int>(hand() % 3);
                for (int i = 0; i < orders && running(); ++i) {
                    giveRandomOrder();
                }
            }
            if (segment == 0 && running()) {
                main->SB_EndTrn->click();
            }
        }
        expectUnitsAndHexesAgree("after playing on");
        return support::BattleStateLines();
    }

    // What a restore is checked against: the battle as written, and as it stands after playing on.
    struct Copy {
        std::vector<std::string> written;
        std::vector<std::string> played;
    };

    std::string savedGame() const { return folder.folder().file("saved games/moment.ygme"); }

    // The battle written as Save Battle writes it; then played on from memory with the figures
    // the file holds, as a load gives them back.
    Copy saveAndPlayOn(unsigned seed) {
        yrk::currentGamePath = savedGame();
        EXPECT_EQ(main->SaveGame(0), 1);
        yrk::BringWrittenFiguresUpToDate();
        Copy copy;
        copy.written = support::BattleStateLines();
        copy.played = playOn(seed);
        return copy;
    }

    // The saved game restored as Load Battle restores it.
    bool restoreSavedGame() {
        yrk::currentGamePath = savedGame();
        const bool restored = yrk::RestoreGameFile(yrk::savedGameUserFile);
        yrk::UpdateSpottingFlags();
        EXPECT_TRUE(restored) << ::testing::PrintToString(modals.messages);
        return restored;
    }

    // The restored copy agrees with the written one, and plays on to the same battle.
    void expectSameCopy(const Copy& copy, unsigned seed, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(support::SameBattle(copy.written, support::BattleStateLines()));
        EXPECT_TRUE(support::SameBattle(copy.played, playOn(seed)));
    }

    void checkSaveAndLoad(unsigned seed) {
        const Copy copy = saveAndPlayOn(seed);
        ASSERT_TRUE(restoreSavedGame());
        expectSameCopy(copy, seed, "Load Battle at turn " + std::to_string(yrk::CurrentTurn));
    }

    void checkReplay(unsigned seed) {
        if (yrk::eventList.empty() || !main->SB_Replay->isEnabled()) {
            return;
        }
        const Copy copy = saveAndPlayOn(seed);
        ASSERT_TRUE(restoreSavedGame());
        main->SB_Replay->click();
        expectSameCopy(copy, seed, "Replay Turn at turn " + std::to_string(yrk::CurrentTurn));
    }

    // The mover hands the battle over as at a segment's end (its statistics brought up to date,
    // then written); the receiving machine's battle is the battle at the segment start with the
    // mover's events played as they arrived, and the hand-over file is laid over it.
    void checkHandOver(unsigned seed, std::size_t eventsAtStart) {
        const std::vector<yrk::replay_info_struct> events(
            yrk::eventList.begin() + static_cast<std::ptrdiff_t>(eventsAtStart),
            yrk::eventList.end());
        const std::string handOver = platform::ProgramPath("saved games/yrkRestore.ynet");
        yrk::RefreshDerivedBattleState();
        ASSERT_TRUE(yrk::SaveGameFile(handOver));
        Copy copy;
        copy.written = support::BattleStateLines();
        copy.played = playOn(seed);

        yrk::currentGamePath = folder.folder().file("saved games/segment start.ygme");
        ASSERT_TRUE(yrk::RestoreGameFile(yrk::savedGameUserFile));
        for (const yrk::replay_info_struct& e : events) {
            yrk::PlayReplayEvent(*main, e.eventType, e.params, e.text, e.soundId, e.delay,
                                 e.infoLine);
        }
        ASSERT_TRUE(yrk::RestoreGameFile(yrk::savedGameNet));
        yrk::RefreshDerivedBattleState();
        yrk::UpdateSpottingFlags();
        expectSameCopy(copy, seed, "hand-over at turn " + std::to_string(yrk::CurrentTurn));
    }

    // Hand segments played to the turn limit of the check, each of a few orders; the check runs
    // once in each segment, before a random order or at its end.
    void playWithChecks(unsigned seed, int lastTurn,
                        const std::function<void(unsigned, std::size_t)>& check) {
        hand.seed(seed);
        while (running() && yrk::CurrentTurn <= lastTurn) {
            SCOPED_TRACE("turn " + std::to_string(yrk::CurrentTurn));
            ASSERT_EQ(yrk::inputEnabled, 1);
            yrk::currentGamePath = folder.folder().file("saved games/segment start.ygme");
            ASSERT_EQ(main->SaveGame(0), 1);
            const std::size_t eventsAtStart = yrk::eventList.size();
            giveFormationOrders();
            const int orders = 1 + static_cast<int>(hand() % 4);
            const int checkAt = static_cast<int>(hand() % (orders + 1));
            for (int i = 0; i <= orders && running(); ++i) {
                if (i == checkAt) {
                    ASSERT_NO_FATAL_FAILURE(check(static_cast<unsigned>(hand()), eventsAtStart));
                    if (HasFailure()) {
                        return;
                    }
                }
                if (i < orders && running()) {
                    giveRandomOrder();
                    expectUnitsAndHexesAgree("after an order");
                }
            }
            if (running()) {
                main->SB_EndTrn->click();
                expectUnitsAndHexesAgree("after a segment");
            }
        }
        EXPECT_TRUE(modals.messages.empty()) << modals.messages.front();
    }

    // ---- The menu road: Save Battle or Save Battle As, then a load from the File menu ----

    enum class MenuLoad { LoadBattle, RecentBattle, LoadPbemBattle };

    // A saved game with the words the load itself sets by rule (the marked hex, the selected
    // unit and the view's origin: the next leader is selected and brought into view) zeroed.
    static std::vector<std::uint8_t> WithoutLoadsOwnWords(std::vector<std::uint8_t> bytes) {
        auto name = std::find(bytes.begin() + std::min<std::ptrdiff_t>(3, bytes.size()),
                              bytes.end(), std::uint8_t{0});
        std::size_t at = static_cast<std::size_t>(name - bytes.begin()) + 1;
        at += 2 * (34 * yrk::unitList.size() + 9 * yrk::battleGroupList.size() +
                   yrk::structureList.size() + 4 * yrk::hexList.size() + 20 * 9);
        const std::size_t viewOrigin = at + 8 + 2 * yrk::battleGroupList.size();
        for (std::size_t b : {at + 2, at + 3, at + 4, at + 5, viewOrigin, viewOrigin + 1}) {
            if (b < bytes.size()) {
                bytes[b] = 0;
            }
        }
        return bytes;
    }

    // Save Battle when the battle's file is the path, else Save Battle As to it.
    void saveThroughMenu(const std::string& path) {
        if (yrk::currentGamePath == path && main->MM_SaveGame->isEnabled()) {
            main->MM_SaveGame->trigger();
        } else {
            dialogs.answers.push_back(path);
            main->MM_SaveGameAs->trigger();
        }
        ASSERT_EQ(yrk::currentGamePath, path);
    }

    // What a load is checked against: the battle as saved, its sighting and its file.
    struct MenuCopy {
        std::vector<std::string> written;
        std::vector<std::string> sighting;
        std::vector<std::uint8_t> file;
        std::vector<std::string> played;
    };

    // The battle as saved, with the figures its file holds, which a load gives back.
    MenuCopy saveForMenuLoad(const std::string& path) {
        MenuCopy copy;
        saveThroughMenu(path);
        yrk::BringWrittenFiguresUpToDate();
        copy.written = support::BattleStateLines();
        copy.sighting = support::SightingLines();
        copy.file = FileBytes(path);
        return copy;
    }

    // The battle as loaded agrees with the battle saved, and Save Battle writes its file again.
    void expectLoadedIsSaved(const MenuCopy& copy, const std::string& path) {
        EXPECT_TRUE(support::SameBattle(copy.written, support::BattleStateLines()));
        EXPECT_TRUE(support::SameBattle(copy.sighting, support::SightingLines()));
        main->MM_SaveGame->trigger();
        EXPECT_TRUE(WithoutLoadsOwnWords(FileBytes(path)) == WithoutLoadsOwnWords(copy.file))
            << "Save Battle right after the load writes other bytes";
    }

    // The selection a load makes, made in the battle in memory: the next leader after the
    // selected unit, else the side's first.
    void selectAsALoadDoes() {
        int unit = yrk::FindNextUnit(yrk::SelectedUnit, true);
        if (unit < 0) {
            unit = yrk::FindNextUnit(-1, true);
        }
        if (unit >= 0) {
            main->CenterViewOnHex(yrk::UnitAt(unit).hexIndex);
        }
        yrk::SelectUnit(*main, unit, 1);
    }

    void checkMenuLoad(unsigned seed, MenuLoad how) {
        const std::string path = folder.folder().file("saved games/menu.ygme");
        MenuCopy copy = saveForMenuLoad(path);
        selectAsALoadDoes();
        EXPECT_TRUE(support::SameBattle(copy.written, support::BattleStateLines()))
            << "a selection changes what was saved";
        copy.played = playOn(seed);
        if (how == MenuLoad::LoadBattle) {
            dialogs.answers.push_back(path);
            main->MM_LoadGame->trigger();
        } else {
            ASSERT_TRUE(main->MMRecent[0]->isVisible());
            ASSERT_EQ(main->MMRecent[0]->toolTip().toStdString(), path);
            main->MMRecent[0]->trigger();
        }
        ASSERT_EQ(yrk::currentGamePath, path) << ::testing::PrintToString(modals.messages);
        SCOPED_TRACE(
            (how == MenuLoad::LoadBattle ? "Load Battle at turn " : "Recent Battles at turn ") +
            std::to_string(yrk::CurrentTurn));
        expectLoadedIsSaved(copy, path);
        EXPECT_TRUE(support::SameBattle(copy.played, playOn(seed)));
    }

    // A play-by-e-mail load shows the opposition's turn report (where Save Battle is taken),
    // then begins the next segment; the battle in memory takes the same steps with the same
    // draws. What the report itself sets (the loser's victory points of 0 are shown as 1) is
    // part of both.
    void checkPbemLoad(unsigned seed) {
        const std::string path = folder.folder().file("saved games/menu.ypbm");
        const MenuCopy copy = saveForMenuLoad(path);
        const unsigned segmentSeed = seed ^ 0x5A5Au;
        std::vector<std::string> atReport;
        std::vector<std::string> sightingAtReport;
        modals.onTurnReport = [&] {
            atReport = support::BattleStateLines();
            sightingAtReport = support::SightingLines();
            platform::SeedRandom(segmentSeed);
        };
        yrk::viewedSide = 1;
        main->ShowTurnReport();
        if (yrk::CheckBattleOver(*main) != 0) {
            main->EnableTurnButtons(0);
        } else {
            yrk::BeginTurnSegment(*main);
            main->EnableTurnButtons(1);
        }
        const std::vector<std::string> memoryAtReport = atReport;
        const std::vector<std::string> memorySighting = sightingAtReport;
        const std::vector<std::string> played = playOn(seed);

        std::vector<std::uint8_t> resaved;
        atReport.clear();
        modals.onTurnReport = [&] {
            atReport = support::BattleStateLines();
            sightingAtReport = support::SightingLines();
            main->MM_SaveGame->trigger();
            resaved = FileBytes(path);
            platform::SeedRandom(segmentSeed);
        };
        dialogs.answers.push_back(path);
        main->MM_LoadPBEM->trigger();
        modals.onTurnReport = nullptr;
        SCOPED_TRACE("Load PBEM Battle at turn " + std::to_string(yrk::CurrentTurn));
        ASSERT_FALSE(atReport.empty()) << "no turn report after the load";
        EXPECT_TRUE(support::SameBattle(memoryAtReport, atReport));
        EXPECT_TRUE(support::SameBattle(memorySighting, sightingAtReport));
        EXPECT_TRUE(WithoutLoadsOwnWords(resaved) == WithoutLoadsOwnWords(copy.file))
            << "Save Battle right after the load writes other bytes";
        EXPECT_TRUE(support::SameBattle(played, playOn(seed)));
    }

    // Hand segments to the turn limit, each with a load through the menus in turn, at a random
    // moment of it.
    void playWithMenuLoads(unsigned seed, int lastTurn) {
        hand.seed(seed);
        int loads = 0;
        while (running() && yrk::CurrentTurn <= lastTurn) {
            SCOPED_TRACE("turn " + std::to_string(yrk::CurrentTurn) + ", side " +
                         std::to_string(yrk::ActiveSide));
            ASSERT_EQ(yrk::inputEnabled, 1);
            giveFormationOrders();
            const int orders = 1 + static_cast<int>(hand() % 3);
            const int loadAt = static_cast<int>(hand() % (orders + 1));
            for (int i = 0; i <= orders && running(); ++i) {
                if (i == loadAt) {
                    const unsigned checkSeed = static_cast<unsigned>(hand());
                    switch (loads++ % 3) {
                        case 0:
                            ASSERT_NO_FATAL_FAILURE(checkMenuLoad(checkSeed, MenuLoad::LoadBattle));
                            break;
                        case 1:
                            ASSERT_NO_FATAL_FAILURE(
                                checkMenuLoad(checkSeed, MenuLoad::RecentBattle));
                            break;
                        default:
                            ASSERT_NO_FATAL_FAILURE(checkPbemLoad(checkSeed));
                            break;
                    }
                    if (HasFailure() || !running() || yrk::inputEnabled != 1) {
                        return;
                    }
                }
                if (i < orders && running()) {
                    giveRandomOrder();
                }
            }
            if (running()) {
                main->SB_EndTrn->click();
            }
        }
        EXPECT_GE(loads, 3) << "every load of the menus taken";
        EXPECT_TRUE(modals.messages.empty()) << modals.messages.front();
    }

    support::ScriptedGameFileDialogs dialogs;
    support::StockProgramFolder folder;
    support::RecordingSounds sounds;
    yrk::DelayScope noWaits{[](int) {}};
    std::unique_ptr<yrk::TMainForm> main;
    std::mt19937 hand;
    HandPlayModals modals{hand};
    int m_humanZoom = yrk::humanZoom;
    int m_aiDisplayZoom = yrk::aiDisplayZoom;
    int m_messageDelay = yrk::messageDelay;
};

class RestoredBattle : public RestoredBattleFixture,
                       public ::testing::WithParamInterface<unsigned> {};

// Three of the East's segments, a restore of each kind in turn.
constexpr int kLastCheckedTurn = 6;

TEST_P(RestoredBattle, EveryRestoreGivesBackTheBattleWrittenAndItPlaysOnAlike) {
    ASSERT_NO_FATAL_FAILURE(begin(GetParam()));
    int checks = 0;
    playWithChecks(GetParam(), kLastCheckedTurn, [&](unsigned seed, std::size_t segmentStart) {
        switch (checks++ % 3) {
            case 0:
                return checkSaveAndLoad(seed);
            case 1:
                return checkReplay(seed);
            default:
                return checkHandOver(seed, segmentStart);
        }
    });
    EXPECT_EQ(checks, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeded, RestoredBattle, ::testing::Values(9u, 11u));

// A stock battle, who the computer plays, and the seed of the hand.
struct MenuRoad {
    int row;
    const char* scenario;
    Computer computer;
    unsigned seed;
};

class MenuRestoredBattle : public RestoredBattleFixture,
                           public ::testing::WithParamInterface<MenuRoad> {};

// Every stock battle played by hand past turn 6, the computer on one side or neither: in each of
// the hand's segments the battle is saved through the File menu and loaded again through Load
// Battle, a Recent Battles item or Load PBEM Battle in turn; the loaded battle is the battle
// saved, to every working field and the sighting, Save Battle straight after writes the same
// file, and both copies play on alike.
TEST_P(MenuRestoredBattle, EveryLoadThroughTheMenusIsTheBattleSaved) {
    const MenuRoad& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(begin(road.seed, road.row, road.computer, road.scenario));
    playWithMenuLoads(road.seed, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Stock, MenuRestoredBattle,
    ::testing::Values(MenuRoad{0, "Ashford Crossing 1327.yrk", Computer::West, 5u},
                      MenuRoad{1, "Harrow Field 1415.yrk", Computer::East, 6u},
                      MenuRoad{2, "Vale of Carrow 1461.yrk", Computer::Neither, 7u}));

}  // namespace
