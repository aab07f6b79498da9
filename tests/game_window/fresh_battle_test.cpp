#include "game_window/main_form.h"

#include "battle/files/preferences.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "battle/orders/unit_selection.h"
#include "battle/rules/battle_groups.h"
#include "battle/rules/retreat.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/unit_queries.h"
#include "game_window/action_log.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "platform/core/random.h"
#include "platform/qt/up_down.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/stock_game_window.h"
#include "turns/netplay/net_play_session.h"

#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The stock battles as the Begin Battle dialog lists them.
constexpr int kAshford = 0;  // 40 x 24, about twenty units a side
constexpr int kHarrow = 1;   // 80 x 45, more units than Ashford's
constexpr int kVale = 2;     // 160 x 90, the largest

constexpr unsigned kSeed = 53;

// What a play of a battle is compared by: at the start of every segment (the end of the one
// before) and at the end, the saved game's bytes, the whole working state with the next draws of
// the generators, and the action log; and the orders the hand gave.
struct Played {
    std::vector<std::vector<std::uint8_t>> saves;
    std::vector<std::vector<std::string>> states;
    std::vector<std::string> logs;
    std::vector<std::string> orders;
};

// The stock battles in the game's window; the modal windows are answered as a player reading on
// would (the save question with No), every message noted.
class FreshBattle : public support::StockGameWindow {
protected:
    FreshBattle() : StockGameWindow(YRK_PROGRAM_DIR) {
        main->resize(400, 300);  // a small map view keeps the redraws quick
        yrk::messageDelay = 0;   // the computer's steps drawn at most once a frame
    }
    ~FreshBattle() override { yrk::messageDelay = m_messageDelay; }

    // Begins the listed battle through the Begin Battle dialog with the boxes choose clicks.
    int begin(int row, const std::function<void(yrk::TNewGame&)>& choose) {
        support::ModalScript script;
        script.then([row, choose](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->btlLst->setCurrentRow(row);
            choose(*dialog);
            dialog->BeginGme->click();
        });
        return main->BeginNewBattle();
    }

    std::string actionLog() const {
        return yrk::Forms().ActionLog->Memo->toPlainText().toStdString();
    }

    // The battle as it stands, noted.
    void note(Played& played) {
        const std::string name = "saved games/noted.ygme";
        ASSERT_TRUE(yrk::SaveGameFile(folder.folder().file(name)));
        played.saves.push_back(folder.folder().read(name));
        played.states.push_back(support::WorkingStateLines());
        played.logs.push_back(actionLog());
    }

    // Battle B: Ashford Crossing from the seed, the computer on both sides for its first
    // segments, then the hand on both sides through the window, firing and fighting wherever
    // its selection offers a target, and Replay Turn before each End Turn.
    Played playAshford() {
        Played played;
        platform::SeedRandom(kSeed);
        std::mt19937 hand(kSeed);
        segments = 0;
        computerSegments = 6;
        noting = &played;
        EXPECT_EQ(begin(kAshford, [](yrk::TNewGame& d) { d.CmpBoth->click(); }), 1);
        for (int segment = 0; segment < 2 && yrk::gameSettings.BattleState == 1; ++segment) {
            for (int order = 0; order < 8 && yrk::gameSettings.BattleState == 1; ++order) {
                played.orders.push_back(giveOrder(hand, {}, true));
            }
            if (main->SB_Replay->isEnabled()) {
                main->SB_Replay->click();
                played.orders.push_back("Replay Turn");
            }
            main->SB_EndTrn->click();
        }
        noting = nullptr;
        computerSegments = -1;
        note(played);
        return played;
    }

    std::vector<std::string> messages;
    int victories = 0;
    int segments = 0;
    // After this many segments both sides pass to the player; -1 leaves the sides as begun.
    int computerSegments = -1;
    Played* noting = nullptr;

private:
    void answer(QWidget* modal) {
        if (auto* message = qobject_cast<yrk::TTrnMes*>(modal)) {
            ++segments;
            if (noting != nullptr) {
                note(*noting);
            }
            if (computerSegments >= 0 && segments > computerSegments) {
                yrk::gameSettings.ComputerSides = 3;
            }
            message->done(1);
        } else if (auto* report = qobject_cast<yrk::TTrnRpt*>(modal)) {
            report->Button1->click();
        } else if (auto* victory = qobject_cast<yrk::TVictoryScrn*>(modal)) {
            ++victories;
            victory->done(1);
        } else if (auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal)) {
            const std::string text = support::ModalText(modal);
            if (text == "Save battle in progress?") {
                box->btnNo->click();
                return;
            }
            messages.push_back(text);
            box->btnYes->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        }
    }

    int m_messageDelay = yrk::messageDelay;
    support::ModalWatch m_watch{[this](QWidget* modal) { answer(modal); }};
};

TEST_F(FreshBattle, ABattlePlayedAfterOthersEndsAsItDoesRightAfterStartUp) {
    const Played first = playAshford();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(first.saves.size(), 4u);
    const auto given = [&first](const char* what) {
        int n = 0;
        for (const std::string& order : first.orders) {
            n += order.find(what) != std::string::npos ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(given("at unit"), 1) << "shots or fights through the window";
    EXPECT_TRUE(std::any_of(first.logs.begin(), first.logs.end(), [](const std::string& log) {
        return log.find("Attack Odds:") != std::string::npos;
    })) << "a close combat";

    // Battle A by the computer on both sides to an army's break (its groups' retreats at the end
    // included): both breaking points raised as far as the dialog goes, so that an army breaks
    // within a few turns.
    victories = 0;
    begin(kHarrow, [](yrk::TNewGame& d) {
        d.CmpBoth->click();
        for (int step = 0; step < 70; ++step) {
            d.udSrndrWClick(platform::UpDownButton::Next);
            d.udSrndrEClick(platform::UpDownButton::Next);
        }
    });
    ASSERT_EQ(victories, 1);
    ASSERT_LT(yrk::gameSettings.BattleState, 1);
    const auto broken = [](int side) {
        return std::all_of(yrk::battleGroupList.begin(), yrk::battleGroupList.end(),
                           [side](const yrk::btlgroups_struct& g) {
                               return g.side != side || g.hasMembers == 0 ||
                                      g.GroupState >= yrk::groupRouted;
                           });
    };
    ASSERT_TRUE(broken(1) || broken(2)) << "an army broke";
    // A third battle, begun, looked at, saved and loaded again.
    ASSERT_EQ(begin(kVale, [](yrk::TNewGame& d) { d.CmpSideB->click(); }), 1);
    std::mt19937 hand(kSeed);
    giveOrder(hand);
    dialogs.answers.push_back(savedGame("third.ygme"));
    main->MM_SaveGameAs->trigger();
    dialogs.answers.push_back(savedGame("third.ygme"));
    main->MM_LoadGame->trigger();
    ASSERT_NE(yrk::scenarioFileName.find("Vale of Carrow"), std::string::npos);
    ASSERT_TRUE(dialogs.answers.empty());

    const Played second = playAshford();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(second.orders, first.orders);
    ASSERT_EQ(second.saves.size(), first.saves.size());
    for (std::size_t i = 0; i < first.saves.size(); ++i) {
        EXPECT_TRUE(second.saves[i] == first.saves[i]) << "the saved game at noting " << i;
        ASSERT_TRUE(support::SameBattle(first.states[i], second.states[i])) << "noting " << i;
        EXPECT_EQ(second.logs[i], first.logs[i]) << "noting " << i;
    }
}

// A unit's target lists.
std::vector<std::vector<int>> TargetLists(const yrk::unit_struct& u) {
    return {u.adjacentEnemies, u.attackCandidates, u.attackHexes, u.chargeTargets, u.fireTargets};
}

// What Harrow Field (the player West) leaves behind outside its records, as its rules and looks
// leave it: units of its own queued as disrupted (numbers Ashford Crossing has no unit of), a
// look's pending selection of a unit whose target lists the look changed, the last combat, the
// last advance's plan and aim, the hovered target and the popup menu's hex. Every road that
// replaces the battle forgets it all.
TEST_F(FreshBattle, EveryRoadThatReplacesTheBattleForgetsWhatTheBattleBeforeLeft) {
    // Ashford Crossing as a saved game and as a play-by-e-mail file.
    ASSERT_EQ(begin(kAshford, [](yrk::TNewGame& d) { d.CmpNone->click(); }), 1);
    ASSERT_TRUE(yrk::SaveGameFile(savedGame("ashford.ygme")));
    ASSERT_TRUE(yrk::SaveGameFile(savedGame("ashford.ypbm")));
    const std::size_t ashfordUnits = yrk::unitList.size();

    struct Road {
        const char* name;
        std::function<void()> take;
        bool toAshford;
    };
    const Road roads[] = {
        {"Begin New Battle",
         [this] { begin(kAshford, [](yrk::TNewGame& d) { d.CmpNone->click(); }); }, true},
        {"Load Battle",
         [this] {
             dialogs.answers.push_back(savedGame("ashford.ygme"));
             main->MM_LoadGame->trigger();
         },
         true},
        {"Load PBEM Battle",
         [this] {
             dialogs.answers.push_back(savedGame("ashford.ypbm"));
             main->MM_LoadPBEM->trigger();
         },
         true},
        {"Recent Battles",
         [this] {
             yrk::gameRecentList = {savedGame("ashford.ygme")};
             main->RefreshRecentMenu();
             main->MMRecent[0]->trigger();
         },
         true},
        {"a net game's set-up",
         [this] {
             yrk::scenarioFileName = "Ashford Crossing 1327.yrk";
             main->LoadNewBattle();
         },
         true},
        {"Replay Turn", [this] { main->SB_Replay->click(); }, false},
        {"the end of net play", [] { yrk::EndNetPlay(); }, false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_EQ(begin(kHarrow, [](yrk::TNewGame& d) { d.CmpSideB->click(); }), 1);
        ASSERT_GT(yrk::unitList.size(), ashfordUnits + 2);
        // A move, so that the segment has events for Replay Turn.
        const std::vector<int> own = ownUnits();
        ASSERT_GE(own.size(), 2u);
        clickHex(yrk::UnitAt(own[1]).hexIndex);
        const std::vector<int> reach = support::MoveRangeHexes();
        ASSERT_FALSE(reach.empty());
        clickHex(reach.front());
        ASSERT_FALSE(yrk::eventList.empty());
        // A look at another unit, whose lists it changes.
        const int unit = own[0];
        ASSERT_LT(static_cast<std::size_t>(unit), ashfordUnits);
        yrk::UnitAt(unit).adjacentEnemies = {24};
        clickHex(yrk::UnitAt(unit).hexIndex);
        ASSERT_EQ(yrk::SelectedUnit, unit);
        const std::vector<std::vector<int>> kept = TargetLists(yrk::UnitAt(unit));
        ASSERT_NE(kept[0], std::vector<int>{24});
        const int last = static_cast<int>(yrk::unitList.size()) - 1;
        yrk::disruptedQueue = {last, last - 1};
        yrk::combatData.combatKind = 2;
        yrk::combatData.attacker = last;
        yrk::combatData.defender = last - 1;
        yrk::advanceMoveList = {{last, 3, 1}};
        yrk::advanceTargetHex = static_cast<int>(yrk::hexList.size()) - 1;
        yrk::hoverTargetHex = yrk::advanceTargetHex;
        yrk::popupHex = yrk::advanceTargetHex;

        const int aim = yrk::advanceTargetHex;
        road.take();
        EXPECT_TRUE(yrk::disruptedQueue.empty());
        EXPECT_EQ(yrk::popupHex, -1);
        if (std::string(road.name) == "Replay Turn") {
            // The same battle comes back: its last combat and the advance it offers stand.
            EXPECT_EQ(yrk::combatData.combatKind, 2);
            EXPECT_EQ(yrk::combatData.attacker, last);
            EXPECT_EQ(yrk::advanceMoveList.size(), 1u);
            EXPECT_EQ(yrk::advanceTargetHex, aim);
        } else {
            EXPECT_EQ(yrk::combatData.combatKind, 0);
            EXPECT_EQ(yrk::combatData.attacker, 0);
            EXPECT_TRUE(yrk::advanceMoveList.empty());
            EXPECT_EQ(yrk::advanceTargetHex, -1);
            EXPECT_EQ(yrk::hoverTargetHex, -1);
        }
        if (road.toAshford) {
            ASSERT_EQ(yrk::unitList.size(), ashfordUnits);
            // Where the new battle's unit 0 holds the lists the look kept, an end of the look
            // leaves them: nothing of the old battle's unit comes back.
            yrk::unit_struct& u = yrk::UnitAt(unit);
            u.adjacentEnemies = kept[0];
            u.attackCandidates = kept[1];
            u.attackHexes = kept[2];
            u.chargeTargets = kept[3];
            u.fireTargets = kept[4];
            yrk::EndSelectionLook();
            EXPECT_EQ(TargetLists(yrk::UnitAt(unit)), kept);
        }
        EXPECT_TRUE(messages.empty()) << messages.front();
        messages.clear();
    }
}

}  // namespace
