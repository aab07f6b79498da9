#include "game_window/main_form.h"

#include "battle/files/saved_game.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/state/unit_queries.h"
#include "battle/files/preferences.h"
#include "game_window/battle_report.h"
#include "game_window/game_forms.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/order_of_battle.h"
#include "game_window/reinforcement_schedule.h"
#include "game_window/string_grid.h"
#include "game_window/turn_report.h"
#include "platform/core/random.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/stock_game_window.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Step = std::pair<std::string, std::function<void()>>;

constexpr int kTurns = 3;
constexpr int kStepsPerSegment = 6;

// The stock battle "Ashford Crossing 1327" in the game's window, the computer playing East, the
// player West by a hand that picks its orders from what the window offers (a unit, a hex of the
// map, an order button). Pauses pass at once; the modal windows are answered as they open.
class LookFixture : public support::StockGameWindow {
protected:
    LookFixture() : StockGameWindow(YRK_PROGRAM_DIR) {
        main->resize(700, 500);
        yrk::messageDelay = 1;  // the messages pause, and the player may look meanwhile
    }
    ~LookFixture() override { yrk::messageDelay = m_messageDelay; }

    void begin(unsigned seed) {
        platform::SeedRandom(seed);
        support::ModalScript script;
        script.then([](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->btlLst->setCurrentRow(0);
            dialog->CmpSideB->click();
            dialog->BeginGme->click();
        });
        ASSERT_EQ(main->BeginNewBattle(), 1);
        ASSERT_EQ(yrk::ActiveSide, 1);
    }

    // Answers every modal window: the save question with No, the order of battle by a click on
    // a group and a unit (which selects it while the player may), the rest as a reader goes on.
    void answer(QWidget* modal) {
        if (auto* ob = qobject_cast<yrk::TFactionOB*>(modal)) {
            if (ob->BGGrd->rowCount() > 1 && orderOfBattleClicks) {
                ob->BGGrd->setCurrentCell(
                    1 + static_cast<int>(looker() % (ob->BGGrd->rowCount() - 1)), 0);
                ob->BGGrdClick();
            }
            if (ob->OBGrd->rowCount() > 1 && orderOfBattleClicks) {
                ob->OBGrd->setCurrentCell(
                    1 + static_cast<int>(looker() % (ob->OBGrd->rowCount() - 1)), 0);
                ob->OBGrdClick();
            }
            ob->Button1->click();
            return;
        }
        if (auto* report = qobject_cast<yrk::TBattleReport*>(modal)) {
            report->Button1->click();
            return;
        }
        if (auto* schedule = qobject_cast<yrk::TRForce*>(modal)) {
            schedule->Button1->click();
            return;
        }
        auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal);
        if (box != nullptr && support::ModalText(modal) == "Save battle in progress?") {
            box->btnNo->click();
            return;
        }
        support::AnswerReadingOn(modal);
    }

    // The looks a player may take while the rules are at work: the reports, the orders of
    // battle and the menus, opened and closed.
    std::vector<Step> busyLooks() {
        yrk::TMainForm& m = *main;
        std::vector<Step> looks;
        for (QAction* item :
             {m.BtlRpt, m.TurnReport, m.WestOB, m.EastOB, m.WestRForce, m.EastRForce}) {
            if (item->isEnabled()) {
                looks.emplace_back(item->text().toStdString(), [item] { item->trigger(); });
            }
        }
        for (QMenu* menu :
             {m.MM_File, m.MM_Battle, m.MM_Army, m.MM_Display, m.MM_Preferences, m.MM_Help}) {
            looks.emplace_back("the " + menu->title().toStdString() + " menu", [this, menu] {
                menu->popup(main->mapToGlobal(QPoint(10, 10)));
                menu->hide();
            });
        }
        return looks;
    }
    // The looks of the player's own segment: those, the selection of a unit (by a click, the
    // next-unit buttons, the order of battle's panel button) and the pointer over the map.
    std::vector<Step> ownLooks() {
        std::vector<Step> looks = busyLooks();
        yrk::TMainForm& m = *main;
        looks.emplace_back("the order of battle button", [&m] { m.SB_OB->click(); });
        looks.emplace_back("the battle report button", [&m] { m.SB_Report->click(); });
        looks.emplace_back("next unit", [&m] { m.SB_NxtUnt->click(); });
        looks.emplace_back("next group", [&m] { m.SB_NxtWng->click(); });
        const std::vector<int> own = ownUnits();
        for (int i = 0; i < 3 && !own.empty(); ++i) {
            const int unit = own[looker() % own.size()];
            looks.emplace_back("a look at unit " + std::to_string(unit),
                               [this, unit] { clickHex(yrk::UnitAt(unit).hexIndex); });
        }
        const std::vector<int> hexes = orderHexes();
        for (int i = 0; i < 3 && !hexes.empty(); ++i) {
            const int hex = hexes[looker() % hexes.size()];
            looks.emplace_back("the pointer over hex " + std::to_string(hex),
                               [this, hex] { hover(hex); });
        }
        return looks;
    }

    // Takes one to three looks from those offered; what the battle holds afterwards must be
    // what it held before, once the unit selected before is looked at again.
    void look(const std::vector<Step>& offered, const std::string& when) {
        const int selected = yrk::SelectedUnit;
        const Lines before = support::WorkingStateLines();
        std::string taken;
        for (int n = 1 + static_cast<int>(looker() % 3); n > 0; --n) {
            const Step& step = offered[looker() % offered.size()];
            taken += " " + step.first + ",";
            step.second();
        }
        if (yrk::SelectedUnit != selected && yrk::IsValidUnit(selected)) {
            clickHex(yrk::UnitAt(selected).hexIndex);
        }
        ++looks;
        ASSERT_TRUE(support::SameBattle(before, support::WorkingStateLines()))
            << "after" << taken << " " << when;
    }

    std::mt19937 hand;
    std::mt19937 looker;
    int looks = 0;
    bool orderOfBattleClicks = true;
    bool onlyReplayTurn = false;
    support::ModalWatch watch{[this](QWidget* modal) { answer(modal); }};

private:
    int m_messageDelay = yrk::messageDelay;
};

// The same battle played twice from one seed by the same hand, once with no looks and once with
// looks at random moments (in the player's segment between orders, and at the pauses of the
// end-of-segment checks, the computer's segment and the start checks): the whole battle, its
// marks and its generators agree after every order and every segment, and each look leaves the
// battle as it found it.
class LookTwins : public LookFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    // The looks of the player's segment the twin with looks takes.
    std::vector<Step> playersLooks() {
        if (!onlyReplayTurn) {
            return ownLooks();
        }
        auto* replay = main->SB_Replay;
        return {{"Replay Turn", [replay] { QTest::mouseClick(replay, Qt::LeftButton); }}};
    }

    // The battle after each of the player's orders and each end of turn.
    std::vector<Lines> play(bool withLooks) {
        std::vector<Lines> seen;
        hand.seed(GetParam());
        looker.seed(GetParam() * 7919u + 1u);
        begin(GetParam());
        for (int turn = 0; turn < kTurns && yrk::gameSettings.BattleState == 1; ++turn) {
            for (int step = 0; step < kStepsPerSegment && yrk::gameSettings.BattleState == 1;
                 ++step) {
                const std::string order = giveOrder(hand, [&] {
                    if (withLooks && looker() % 2 == 0) {
                        look(playersLooks(), "in the player's segment");
                    }
                });
                seen.push_back(support::WorkingStateLines());
                seen.back().push_back("after " + order);
            }
            if (withLooks && yrk::IsValidUnit(yrk::SelectedUnit)) {
                selectAfresh(yrk::SelectedUnit);
                look(playersLooks(), "before End Turn");
            } else if (yrk::IsValidUnit(yrk::SelectedUnit)) {
                selectAfresh(yrk::SelectedUnit);
            }
            {
                yrk::DelayScope pauses([&](int) {
                    if (withLooks && !onlyReplayTurn && main->RulesAtWork() && looker() % 3 == 0) {
                        look(busyLooks(), yrk::aiTurnState.aiRunning != 0
                                              ? "while the computer moves"
                                              : "while a segment ends or begins");
                    }
                });
                main->SB_EndTrn->click();
            }
            seen.push_back(support::WorkingStateLines());
            seen.back().push_back("after End Turn");
        }
        return seen;
    }

    // The twins agree after every order and every segment.
    void expectTwinsAlike() {
        const std::vector<Lines> unseen = play(false);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<Lines> seen = play(true);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(looks, 4);
        ASSERT_EQ(seen.size(), unseen.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            ASSERT_TRUE(support::SameBattle(unseen[i], seen[i])) << unseen[i].back();
        }
    }
};

TEST_P(LookTwins, WhatThePlayerOnlyLooksAtChangesNothingInTheBattle) {
    expectTwinsAlike();
}

INSTANTIATE_TEST_SUITE_P(Seeded, LookTwins, ::testing::Values(3u, 17u, 29u));

// Replay Turn as the only look, at random moments of the player's segments (also while a look at
// a unit is pending, whose target lists the segment's end gives back): the battle plays on as its
// twin without replays.
class ReplayTwins : public LookTwins {
protected:
    ReplayTwins() { onlyReplayTurn = true; }
};

TEST_P(ReplayTwins, ReplayTurnChangesNothingInTheBattle) {
    expectTwinsAlike();
}

INSTANTIATE_TEST_SUITE_P(Seeded, ReplayTwins, ::testing::Values(6u, 14u, 22u));

class Looks : public LookFixture {
protected:
    static std::vector<int> ownLeaders() {
        std::vector<int> leaders;
        for (int unit : ownUnits()) {
            if (yrk::UnitAt(unit).isGroupLeader != 0) {
                leaders.push_back(unit);
            }
        }
        return leaders;
    }
    static std::vector<int> reachedHexes() {
        std::vector<int> hexes;
        for (int h = 0; h < static_cast<int>(yrk::hexList.size()); ++h) {
            if (yrk::HexAt(h).reached >= 0) {
                hexes.push_back(h);
            }
        }
        return hexes;
    }
    // The next draws of the battle's generators, taken from copies.
    static std::vector<int> nextDraws() {
        std::vector<int> next;
        for (const auto stream : {platform::RandomStream::Crt, platform::RandomStream::Library}) {
            const platform::RandomTrialScope copy(stream);
            for (int i = 0; i < 4; ++i) {
                next.push_back(platform::RandomBelow(stream, 32768));
            }
        }
        return next;
    }
    // A few of the hand's orders, as the twins give them.
    void giveOrders(int count) {
        for (int i = 0; i < count && yrk::gameSettings.BattleState == 1; ++i) {
            giveOrder(hand);
        }
    }
    void endTurn(const std::function<void()>& atEveryPause = {}) {
        yrk::DelayScope pauses([&](int) {
            if (atEveryPause && main->RulesAtWork()) {
                atEveryPause();
            }
        });
        main->SB_EndTrn->click();
    }
};

// The order of battle opened and closed in the player's segment leaves the selected unit's
// reach marked as it was, and a click into it moves the unit.
TEST_F(Looks, TheOrderOfBattleLeavesTheSelectedUnitsReachAndTheMoveIntoIt) {
    orderOfBattleClicks = false;
    ASSERT_NO_FATAL_FAILURE(begin(3));
    for (int leader : ownLeaders()) {
        SCOPED_TRACE("leader " + std::to_string(leader));
        clickHex(yrk::UnitAt(leader).hexIndex);
        ASSERT_EQ(yrk::SelectedUnit, leader);
        const std::vector<int> reach = reachedHexes();
        const Lines before = support::WorkingStateLines();
        main->SB_OB->click();
        EXPECT_EQ(reachedHexes(), reach);
        EXPECT_TRUE(support::SameBattle(before, support::WorkingStateLines()));
    }
    const int leader = yrk::SelectedUnit;
    int target = -1;
    for (int hex : reachedHexes()) {
        if (yrk::HexAt(hex).unitIndex < 0 && yrk::HexAt(hex).reinforcementMarker < 0 &&
            yrk::GetHexRange(hex, yrk::UnitAt(leader).hexIndex) >= 2) {
            target = hex;
        }
    }
    ASSERT_GE(target, 0) << "the leader has a reach";
    main->SB_OB->click();
    clickHex(target);
    EXPECT_EQ(yrk::UnitAt(leader).hexIndex, target);
}

// Each look on its own, or a save, taken at every chance in one run and never in its twin: the
// battle plays on alike, figures and all, and every look or save leaves the battle as it found it.
struct LookCase {
    const char* name;
    bool whileTheComputerMoves;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name << (c.whileTheComputerMoves ? " while the computer moves" : "");
}

class EachLook : public Looks, public ::testing::WithParamInterface<LookCase> {
protected:
    void lookNow() {
        const std::string name = GetParam().name;
        const Lines before = support::WorkingStateLines();
        if (name == "the order of battle") {
            main->EastOB->trigger();
        } else if (name == "the battle report") {
            main->BtlRpt->trigger();
        } else if (name == "a leader's selection") {
            const int selected = yrk::SelectedUnit;
            for (int leader : ownLeaders()) {
                clickHex(yrk::UnitAt(leader).hexIndex);
            }
            if (yrk::IsValidUnit(selected) && yrk::SelectedUnit != selected) {
                clickHex(yrk::UnitAt(selected).hexIndex);
            }
        } else if (name == "Save Battle As") {
            dialogs.answers.push_back(savedGame("look.ygme"));
            main->MM_SaveGameAs->trigger();
            EXPECT_TRUE(dialogs.answers.empty());
        }
        ++looks;
        EXPECT_TRUE(support::SameBattle(before, support::WorkingStateLines())) << name;
    }
    // Two segments of the hand and the computer's between them; the battle at the end.
    Lines playTwice(bool withLooks, unsigned seed) {
        hand.seed(seed);
        looker.seed(seed);
        begin(seed);
        for (int segment = 0; segment < 2; ++segment) {
            for (int i = 0; i < 4 && yrk::gameSettings.BattleState == 1; ++i) {
                giveOrder(hand, [&] {
                    if (withLooks && !GetParam().whileTheComputerMoves) {
                        lookNow();
                    }
                });
            }
            endTurn([&] {
                if (withLooks && GetParam().whileTheComputerMoves &&
                    yrk::aiTurnState.aiRunning != 0) {
                    lookNow();
                }
            });
        }
        return support::WorkingStateLines();
    }
};

TEST_P(EachLook, LeavesTheBattleAndItsPlayAsTheyWere) {
    for (unsigned seed : {5u, 8u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Lines unseen = playTwice(false, seed);
        const Lines seen = playTwice(true, seed);
        EXPECT_TRUE(support::SameBattle(unseen, seen));
    }
    EXPECT_GT(looks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EachLook,
    ::testing::Values(LookCase{"the order of battle", true}, LookCase{"the battle report", true},
                      LookCase{"the order of battle", false},
                      LookCase{"a leader's selection", false}, LookCase{"Save Battle As", false}),
    [](const ::testing::TestParamInfo<LookCase>& info) {
        std::string name = std::string(info.param.name) +
                           (info.param.whileTheComputerMoves ? " while the computer moves" : "");
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Selecting a leader draws nothing, also where its group has enemies to preview, and selecting
// it again offers the same orders: FallBack's trial draws as the order given next would.
TEST_F(Looks, ALeadersSelectionDrawsNothingAndOffersTheSameOrdersEachTime) {
    int inContact = 0;
    for (unsigned seed : {1u, 2u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(begin(seed));
        hand.seed(seed);
        for (int round = 0; round < 5 && yrk::gameSettings.BattleState == 1; ++round) {
            for (int leader : ownLeaders()) {
                SCOPED_TRACE("turn " + std::to_string(yrk::CurrentTurn) + ", leader " +
                             std::to_string(leader));
                const std::vector<int> draws = nextDraws();
                selectAfresh(leader);
                EXPECT_EQ(nextDraws(), draws);
                std::vector<bool> offered;
                for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                         main->SB_WngRet, main->SB_WngAdv, main->SB_WngAtk, main->SB_WngFir,
                         main->SB_WngChrg, main->SB_Charge, main->SB_Missle}) {
                    offered.push_back(b->isEnabled());
                }
                inContact += offered[2] || offered[3] || offered[5] || offered[6] ? 1 : 0;
                selectAfresh(leader);
                EXPECT_EQ(nextDraws(), draws);
                EXPECT_EQ(main->SB_WngRet->isEnabled(), offered[0]) << "FallBack";
                EXPECT_EQ(main->SB_WngAdv->isEnabled(), offered[1]) << "Advance";
            }
            giveOrders(4);
            endTurn();
        }
    }
    EXPECT_GT(inContact, 0) << "some selections had enemies to preview";
}

// A battle loaded, and a segment replayed, play on as the battle did: the selection the load or
// the replay makes draws nothing.
TEST_F(Looks, ALoadedOrReplayedBattlePlaysOnAsTheBattleSaved) {
    for (const bool replay : {false, true}) {
        for (unsigned seed : {5u, 9u, 21u}) {
            SCOPED_TRACE(std::string(replay ? "Replay Turn" : "Load Battle") + ", seed " +
                         std::to_string(seed));
            Lines played[2];
            for (int twin = 0; twin < 2; ++twin) {
                hand.seed(seed);
                ASSERT_NO_FATAL_FAILURE(begin(seed));
                giveOrders(4);
                const std::string path = savedGame("twin.ygme");
                dialogs.answers.push_back(path);
                main->MM_SaveGameAs->trigger();
                if (!replay) {
                    yrk::BringWrittenFiguresUpToDate();  // the figures the file holds
                }
                const std::vector<int> draws = nextDraws();
                if (twin == 1 && replay) {
                    main->MM_Replay->trigger();
                } else if (twin == 1) {
                    dialogs.answers.push_back(path);
                    main->MM_LoadGame->trigger();
                }
                EXPECT_EQ(nextDraws(), draws);
                endTurn();
                played[twin] = support::BattleStateLines();
            }
            EXPECT_TRUE(support::SameBattle(played[0], played[1]));
        }
    }
}

// Replay Turn, pressed once or more between orders, leaves the battle as it found it: also the
// line-of-sight marks on the map and every unit's target lists and marks, which the battle's
// file does not carry.
TEST_F(Looks, ReplayTurnLeavesTheMarksAndTargetListsAsTheBattleHadThem) {
    const std::vector<Step> replay = {
        {"Replay Turn", [this] { QTest::mouseClick(main->SB_Replay, Qt::LeftButton); }}};
    for (unsigned seed : {5u, 9u, 21u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        hand.seed(seed);
        looker.seed(seed);
        ASSERT_NO_FATAL_FAILURE(begin(seed));
        for (int round = 0; round < 3 && yrk::gameSettings.BattleState == 1; ++round) {
            giveOrders(3);
            ASSERT_TRUE(main->SB_Replay->isEnabled());
            ASSERT_NO_FATAL_FAILURE(look(replay, "in turn " + std::to_string(yrk::CurrentTurn)));
            endTurn();
        }
    }
}

// A group leader out of command (berserk) shows no reach after its selection, and a click on the
// map moves it nowhere, even onto a hex still marked as it stood in command.
TEST_F(Looks, ALeaderOutOfCommandKeepsNoReachAndAClickMovesNothing) {
    ASSERT_NO_FATAL_FAILURE(begin(3));
    int tried = 0;
    for (int leader : ownLeaders()) {
        SCOPED_TRACE("leader " + std::to_string(leader));
        clickHex(yrk::UnitAt(leader).hexIndex);
        const std::vector<int> reach = reachedHexes();
        const std::vector<yrk::hextype_struct> inCommand = yrk::hexList;
        main->SB_NxtUnt->click();
        yrk::UnitAt(leader).berserkTurns = 2;
        ASSERT_FALSE(yrk::IsUnitInCommand(leader));
        clickHex(yrk::UnitAt(leader).hexIndex);
        ASSERT_EQ(yrk::SelectedUnit, leader);
        EXPECT_TRUE(reachedHexes().empty()) << "marks left by the group's searches";
        const int from = yrk::UnitAt(leader).hexIndex;
        const auto far = std::find_if(reach.begin(), reach.end(), [&](int hex) {
            return yrk::HexAt(hex).unitIndex < 0 && yrk::GetHexRange(hex, from) >= 2;
        });
        if (far != reach.end()) {
            for (std::size_t h = 0; h < yrk::hexList.size(); ++h) {
                yrk::hexList[h].reached = inCommand[h].reached;
                yrk::hexList[h].predecessor = inCommand[h].predecessor;
                yrk::hexList[h].pathCost = inCommand[h].pathCost;
            }
            clickHex(*far);
            EXPECT_EQ(yrk::UnitAt(leader).hexIndex, from) << "walked to hex " << *far;
            ++tried;
        }
        yrk::UnitAt(leader).berserkTurns = 0;
    }
    EXPECT_GT(tried, 0);
}

}  // namespace
