#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "battle/files/recent_lists.h"
#include "battle/files/saved_game.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "game_window/battle_commands.h"
#include "game_window/delay.h"
#include "game_window/formation_orders_dialog.h"
#include "game_window/game_forms.h"
#include "game_window/map_geometry.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "platform/core/random.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/scripted_game_file_dialogs.h"
#include "tests/support/game_window/stock_game_window.h"
#include "tests/support/game_window/stock_program_folder.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using yrk::TMainForm;

constexpr int kLastTurn = 4;

// Who plays: the computer on one side or on none, by hand or by e-mail files.
struct Flow {
    unsigned seed;
    const char* name;
    QRadioButton* yrk::TNewGame::*computer;
    bool pbem;
};

void PrintTo(const Flow& f, std::ostream* os) {
    *os << f.name << " " << f.seed;
}

// The buttons and menu items whose enabled state the battle decides, by name.
struct Commands {
    std::vector<std::pair<const char*, QAbstractButton*>> orders;  // unit and group orders
    std::vector<std::pair<const char*, QAbstractButton*>> turn;    // End Turn, Replay Turn
    std::vector<std::pair<const char*, QAction*>> menus;
};

Commands CommandsOf(TMainForm& m) {
    return {{{"Flip Facing", m.SB_Facing},
             {"Fire at best target", m.SB_Missle},
             {"Attack best target", m.SB_Charge},
             {"Return to formation", m.SB_Formation},
             {"Resupply unit", m.SB_Supply},
             {"Rally unit", m.SB_Rally},
             {"Next unit", m.SB_NxtUnt},
             {"Advance", m.SB_WngAdv},
             {"FallBack", m.SB_WngRet},
             {"Group Rally", m.SB_WngRally},
             {"Fire", m.SB_WngFir},
             {"Charge", m.SB_WngChrg},
             {"Attack", m.SB_WngAtk},
             {"Hold", m.SB_WngHold},
             {"Regroup", m.SB_ReGroup},
             {"Formation", m.SB_WngFrm},
             {"Next Battle Group", m.SB_NxtWng}},
            {{"End Turn button", m.SB_EndTrn}, {"Replay button", m.SB_Replay}},
            {{"Save Battle", m.MM_SaveGame},
             {"Save Battle As...", m.MM_SaveGameAs},
             {"Load Battle", m.MM_LoadGame},
             {"Load PBEM Battle", m.MM_LoadPBEM},
             {"Begin New Battle", m.MM_NewBattle},
             {"End Turn", m.MM_EndTrn},
             {"Replay Turn", m.MM_Replay},
             {"Battle Report", m.BtlRpt},
             {"Turn Report", m.TurnReport},
             {"Standing Orders", m.StandOrd},
             {"Western Order of Battle", m.WestOB},
             {"Eastern Order of Battle", m.EastOB},
             {"Western Reinforcements", m.WestRForce},
             {"Eastern Reinforcements", m.EastRForce}}};
}

using States = std::map<std::string, bool>;

States Shown(TMainForm& m) {
    States s;
    const Commands c = CommandsOf(m);
    for (const auto& [name, b] : c.orders) {
        s[name] = b->isEnabled();
    }
    for (const auto& [name, b] : c.turn) {
        s[name] = b->isEnabled();
    }
    for (const auto& [name, a] : c.menus) {
        s[name] = a->isEnabled();
    }
    return s;
}

// What a fresh look at the battle enables: the orders of a fresh selection of the selected unit
// while the side on the move is played here, none otherwise; the menus by the battle's state.
States Fresh(TMainForm& m) {
    const bool running = yrk::gameSettings.BattleState == 1;
    const bool byHand = running && yrk::inputEnabled != 0;
    const bool suspended = yrk::gameSettings.BattleState == -1;
    States s;
    if (byHand) {
        yrk::SelectUnit(m, yrk::SelectedUnit, 0);
    }
    const Commands c = CommandsOf(m);
    for (const auto& [name, b] : c.orders) {
        s[name] = byHand && b->isEnabled();
    }
    s["End Turn button"] = s["End Turn"] = byHand;
    s["Replay button"] = s["Replay Turn"] = byHand || suspended;
    s["Save Battle"] = running && yrk::battleUntitled == 0;
    s["Save Battle As..."] = running;
    s["Standing Orders"] = running;
    for (const char* always :
         {"Load Battle", "Load PBEM Battle", "Begin New Battle", "Battle Report", "Turn Report",
          "Western Order of Battle", "Eastern Order of Battle"}) {
        s[always] = true;
    }
    s["Western Reinforcements"] = yrk::HasPendingUnits(1);
    s["Eastern Reinforcements"] = yrk::HasPendingUnits(2);
    return s;
}

// A group that tried to rally more than once in the segment, by its attempts' messages; -1 none.
int GroupRalliedTwice() {
    std::map<int, int> tries;
    const std::string attempt = " attempts to rally.";
    for (const yrk::replay_info_struct& e : yrk::eventList) {
        const std::string& t = e.text;
        if (t.size() > attempt.size() &&
            t.compare(t.size() - attempt.size(), attempt.size(), attempt) == 0 &&
            yrk::IsValidUnit(e.params[0]) && ++tries[yrk::UnitAt(e.params[0]).battleGroup] > 1) {
            return yrk::UnitAt(e.params[0]).battleGroup;
        }
    }
    return -1;
}

std::string Differences(const States& shown, const States& fresh) {
    std::string text;
    for (const auto& [name, on] : shown) {
        if (fresh.at(name) != on) {
            text += std::string(" ") + name + (on ? " on" : " off");
        }
    }
    return text;
}

// The stock battle "Ashford Crossing 1327", cut to four turns, in the game's window: after
// every step the enabled commands are compared with a fresh look at the battle, and then one of
// them is pressed at random (an order button, a unit or hex of the map, the map's pop-up item,
// Save, Save As, Load, End Turn, Replay Turn, or Load PBEM for a battle sent by e-mail). Every
// file written is a battle that loads and plays on. A seed takes 5-8 s in a debug build and
// longer under the sanitizers: some 250 steps bring groups into contact and through saves,
// loads and several segments.
class CommandFlow : public ::testing::TestWithParam<Flow> {
protected:
    CommandFlow() : folder(YRK_PROGRAM_DIR) {
        yrk::gameRecentList.clear();
        yrk::savedGamesList.clear();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::netPlay = yrk::net_play_struct();
        main.reset(yrk::CreateGameForms());
        yrk::humanZoom = 0;
        yrk::aiDisplayZoom = 0;
        yrk::messageDelay = 0;
        main->resize(400, 300);
        main->show();
    }
    ~CommandFlow() override {
        main.reset();
        yrk::humanZoom = m_humanZoom;
        yrk::aiDisplayZoom = m_aiDisplayZoom;
        yrk::messageDelay = m_messageDelay;
        yrk::gameRecentList.clear();
        yrk::savedGamesList.clear();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::currentGamePath.clear();
        yrk::SelectedUnit = -1;
    }

    void answer(QWidget* modal) {
        if (auto* orders = qobject_cast<yrk::TUnitFrm*>(modal)) {
            for (QGroupBox* kind :
                 {orders->pnlInf, orders->pnlCav, orders->pnlMsl, orders->pnlArty}) {
                std::vector<QRadioButton*> offered;
                for (QRadioButton* choice : kind->findChildren<QRadioButton*>()) {
                    if (choice->isEnabledTo(orders)) {
                        offered.push_back(choice);
                    }
                }
                if (!offered.empty()) {
                    offered[hand() % offered.size()]->click();
                }
            }
            (orders->btnOk->isEnabled() ? orders->btnOk : orders->btnCancel)->click();
            return;
        }
        auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal);
        if (box != nullptr && support::ModalText(modal) == "Save battle in progress?") {
            box->btnNo->click();
            return;
        }
        support::AnswerReadingOn(modal, &messages);
    }

    void begin() {
        platform::SeedRandom(GetParam().seed);
        hand.seed(GetParam().seed);
        support::ModalScript script;
        script.then([](QWidget* modal) {
            auto* dialog = qobject_cast<yrk::TNewGame*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->btlLst->setCurrentRow(0);
            (dialog->*GetParam().computer)->click();
            if (GetParam().pbem) {
                dialog->PBEMBox->click();
            }
            dialog->BeginGme->click();
        });
        ASSERT_EQ(main->BeginNewBattle(), 1);
        yrk::LastTurn = std::min(yrk::LastTurn, kLastTurn);
    }

    std::string savedGame(const std::string& name) const {
        return folder.folder().file("saved games/" + name);
    }

    bool clickHex(int hex, Qt::MouseButton button = Qt::LeftButton) {
        const std::optional<QPoint> p = support::PixelInViewOf(*main, hex);
        if (!p) {
            return false;
        }
        main->MapWinMouseMove(p->x(), p->y());
        main->MapWinMouseDown(button, p->x(), p->y());
        return true;
    }

    // Selects the selected leader a second time through the map: another unit of its side
    // first, then the leader again. Whether a leader was selected so.
    bool selectLeaderAgain() {
        const int leader = yrk::SelectedUnit;
        if (yrk::gameSettings.BattleState != 1 || yrk::inputEnabled == 0 ||
            !yrk::IsValidUnit(leader) || yrk::UnitAt(leader).isGroupLeader == 0) {
            return false;
        }
        for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
            const yrk::unit_struct& u = yrk::UnitAt(unit);
            if (unit != leader && u.side == yrk::ActiveSide && yrk::IsOnMap(u)) {
                clickHex(u.hexIndex);
                break;
            }
        }
        clickHex(yrk::UnitAt(leader).hexIndex);
        return true;
    }

    // Whether the step of that name is an order button (not a navigation one).
    bool givesAnOrder(const std::string& name) {
        for (const auto& [n, b] : CommandsOf(*main).orders) {
            if (name == n) {
                return b != main->SB_NxtUnt && b != main->SB_NxtWng;
            }
        }
        return false;
    }

    // Presses one order button the window does not offer now, as a stale button would let it
    // through; the name of the order, empty when every order is offered.
    std::string pressOneNotOffered() {
        std::vector<std::pair<const char*, QAbstractButton*>> off;
        for (const auto& [name, b] : CommandsOf(*main).orders) {
            if (!b->isEnabled() && givesAnOrder(name)) {
                off.emplace_back(name, b);
            }
        }
        if (off.empty()) {
            return "";
        }
        const auto& [name, button] = pick(off);
        emit button->clicked();
        return name;
    }

    template <typename T>
    const T& pick(const std::vector<T>& from) {
        return from[hand() % from.size()];
    }

    // The steps the window offers now, by name.
    std::vector<std::pair<std::string, std::function<void()>>> offered() {
        std::vector<std::pair<std::string, std::function<void()>>> steps;
        const Commands c = CommandsOf(*main);
        const bool running = yrk::gameSettings.BattleState == 1;
        if (running && yrk::inputEnabled != 0) {
            for (const auto& [name, b] : c.orders) {
                if (b->isEnabled()) {
                    steps.emplace_back(name, [b = b] { b->click(); });
                }
            }
            std::vector<int> own, hexes;
            for (int unit = 0; unit < static_cast<int>(yrk::unitList.size()); ++unit) {
                const yrk::unit_struct& u = yrk::UnitAt(unit);
                if (u.side == yrk::ActiveSide && yrk::IsOnMap(u)) {
                    own.push_back(unit);
                }
            }
            for (int h = 0; h < static_cast<int>(yrk::hexList.size()); ++h) {
                const yrk::hextype_struct& hex = yrk::HexAt(h);
                if ((hex.reached >= 0 && hex.unitIndex < 0) ||
                    (yrk::IsValidUnit(hex.unitIndex) &&
                     yrk::UnitAt(hex.unitIndex).side != yrk::ActiveSide)) {
                    hexes.push_back(h);
                }
            }
            for (int i = 0; i < 3 && !own.empty(); ++i) {
                steps.emplace_back("select a unit",
                                   [this, own] { clickHex(yrk::UnitAt(pick(own)).hexIndex); });
            }
            for (int i = 0; i < 3 && !hexes.empty(); ++i) {
                steps.emplace_back("click a hex", [this, hexes] { clickHex(pick(hexes)); });
            }
            steps.emplace_back("Battle Group Move", [this] {
                const int hex = static_cast<int>(hand() % yrk::hexList.size());
                if (clickHex(hex, Qt::RightButton) && main->Pop_Terrain->isEnabled()) {
                    main->Pop_Terrain->trigger();
                }
                main->PopMap->hide();
            });
            if (main->MM_EndTrn->isEnabled()) {
                steps.emplace_back("End Turn", [this] {
                    dialogs.answers.push_back(savedGame("mail.ypbm"));
                    main->MM_EndTrn->trigger();
                });
            }
            if (main->MM_Replay->isEnabled() && !yrk::eventList.empty() && hand() % 3 == 0) {
                steps.emplace_back("Replay Turn", [this] { main->MM_Replay->trigger(); });
            }
        }
        if (main->MM_SaveGame->isEnabled()) {
            steps.emplace_back("Save Battle", [this] {
                main->MM_SaveGame->trigger();
                written.push_back(yrk::currentGamePath);
            });
        }
        if (main->MM_SaveGameAs->isEnabled()) {
            steps.emplace_back("Save Battle As...", [this] {
                const std::string path =
                    savedGame("game" + std::to_string(written.size()) + ".ygme");
                dialogs.answers.push_back(path);
                main->MM_SaveGameAs->trigger();
                written.push_back(path);
            });
        }
        if (main->MM_LoadGame->isEnabled() && !written.empty() && (!running || hand() % 3 == 0)) {
            steps.emplace_back("Load Battle", [this] {
                dialogs.answers.push_back(pick(written));
                main->MM_LoadGame->trigger();
            });
        }
        if (yrk::gameSettings.BattleState == -1 && main->MM_LoadPBEM->isEnabled()) {
            steps.emplace_back("Load PBEM Battle", [this] {
                dialogs.answers.push_back(yrk::currentGamePath);
                main->MM_LoadPBEM->trigger();
            });
        }
        return steps;
    }

    support::StockProgramFolder folder;
    support::RecordingSounds sounds;
    support::ScriptedGameFileDialogs dialogs;
    yrk::DelayScope noWaits{[](int) {}};
    std::unique_ptr<TMainForm> main;
    std::mt19937 hand;
    std::vector<std::string> messages;
    std::vector<std::string> written;
    support::ModalWatch watch{[this](QWidget* modal) { answer(modal); }};
    int m_humanZoom = yrk::humanZoom;
    int m_aiDisplayZoom = yrk::aiDisplayZoom;
    int m_messageDelay = yrk::messageDelay;
};

constexpr int kSteps = 250;

// Besides: after every step the zones of control are those a fresh computation gives, no group
// has tried a second rally in the segment, an order that is not offered changes nothing when
// pressed and one that is offered changes the battle, and the selected leader is selected a
// second time before the next step is chosen.
TEST_P(CommandFlow, EveryEnabledCommandIsOneAFreshLookEnablesAndLeavesABattleThatLoads) {
    ASSERT_NO_FATAL_FAILURE(begin());
    std::string last = "the battle's start";
    for (int step = 0; step < kSteps; ++step) {
        ASSERT_TRUE(support::ZonesOfControlAreFresh())
            << "after " << last << " (step " << step << ")";
        ASSERT_EQ(GroupRalliedTwice(), -1) << "after " << last << " (step " << step << ")";
        const States shown = Shown(*main);
        const States fresh = Fresh(*main);
        ASSERT_EQ(shown, fresh) << "after " << last << " (step " << step << ", turn "
                                << yrk::CurrentTurn << "):" << Differences(shown, fresh);
        ASSERT_TRUE(support::UnitsAndHexesAgree()) << "after " << last;
        for (const std::string& m : messages) {
            ASSERT_EQ(m.find("out of range"), std::string::npos) << "after " << last << ": " << m;
            ASSERT_EQ(m.find("Could not"), std::string::npos) << "after " << last << ": " << m;
        }
        std::vector<std::string> battle = support::BattleStateLines();
        const int selected = yrk::SelectedUnit;
        const std::vector<int> range = support::MoveRangeHexes();
        const std::string refused = pressOneNotOffered();
        if (!refused.empty()) {
            ASSERT_TRUE(support::SameBattle(battle, support::BattleStateLines()))
                << refused << ", not offered, after " << last << " (step " << step << ")";
            ASSERT_EQ(yrk::SelectedUnit, selected) << refused << ", not offered, after " << last;
            ASSERT_EQ(support::MoveRangeHexes(), range)
                << refused << ", not offered, after " << last;
        }
        const bool reselected = selectLeaderAgain();
        const auto steps = offered();
        if (steps.empty()) {
            break;  // a finished battle with no file to load
        }
        const auto& [name, press] = pick(steps);
        last = name;
        dialogs.answers.clear();  // each step answers only its own file dialog
        const bool order = givesAnOrder(name);
        // Since the battle was taken, only the leader's second selection may have changed it.
        std::vector<std::string> before;
        if (order) {
            before = reselected ? support::BattleStateLines() : std::move(battle);
        }
        press();
        if (order) {
            ASSERT_FALSE(support::SameBattle(before, support::BattleStateLines()))
                << name << " was offered and changed nothing (step " << step << ")";
        }
        yrk::LastTurn = std::min(yrk::LastTurn, kLastTurn);  // also in a battle just loaded
    }
    EXPECT_FALSE(written.empty()) << "the flow saved nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Seeded, CommandFlow,
    ::testing::Values(Flow{3u, "the computer playing West", &yrk::TNewGame::CmpSideA, false},
                      Flow{5u, "the computer playing East", &yrk::TNewGame::CmpSideB, false},
                      Flow{7u, "both sides by hand", &yrk::TNewGame::CmpNone, false},
                      Flow{11u, "both sides by e-mail", &yrk::TNewGame::CmpNone, true}),
    [](const ::testing::TestParamInfo<Flow>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

}  // namespace
