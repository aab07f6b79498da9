/*
 * Creates the game's windows and keeps a pointer to each in one shared record. The main window is
 * made first and passed to every other form as its parent, so destroying it destroys them and
 * turns the pointers null. The dialogs that belong in the middle of the screen are handed to the
 * platform's centring last, once they all exist.
 */
#include "game_window/game_forms.h"

#include "game_window/about_box.h"
#include "game_window/action_log.h"
#include "game_window/battle_report.h"
#include "game_window/combat_internals.h"
#include "game_window/order_of_battle.h"
#include "game_window/main_form.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/reinforcement_schedule.h"
#include "game_window/splash.h"
#include "game_window/standing_orders.h"
#include "game_window/net_play_window.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/formation_orders_dialog.h"
#include "game_window/victory_screen.h"
#include "game_window/preferences_dialog.h"
#include "platform/qt/screen_centre.h"

#include <initializer_list>

namespace yrk {

std::vector<QWidget*> GameForms::all() const {
    // The list is built anew on each call, and a form not yet created or already destroyed is a
    // null entry in it.
    return {MainForm,  Splash,    YrkMsgBox,      VictoryScrn, BattleReport, YrkMsgDelay,
            NewGame,   RForce,    StandingOrders, TrnMes,      TrnRpt,       UnitFrm,
            FactionOB, AboutMBld, TCPNetPlay,     DevInfo,     ActionLog};
}

GameForms& Forms() {
    static GameForms forms;
    return forms;
}

TMainForm* CreateGameForms() {
    GameForms& f = Forms();
    // Forgets earlier pointers without deleting their forms. All of them stay null while the main
    // window's constructor runs, so code called from there must test what it takes from Forms().
    f = GameForms();
    auto* main = new TMainForm();
    f.MainForm = main;
    f.Splash = new TSplash(main);
    f.YrkMsgBox = new TYrkMsgBox(main);
    f.VictoryScrn = new TVictoryScrn(main);
    f.BattleReport = new TBattleReport(main);
    f.YrkMsgDelay = new TYrkMsgDelay(main);
    f.NewGame = new TNewGame(main);
    f.RForce = new TRForce(main);
    f.StandingOrders = new TStandingOrders(main);
    f.TrnMes = new TTrnMes(main);
    f.TrnRpt = new TTrnRpt(main);
    f.UnitFrm = new TUnitFrm(main);
    f.FactionOB = new TFactionOB(main);
    f.AboutMBld = new TAboutMBld(main);
    f.TCPNetPlay = new TTCPNetPlay(main);
    f.DevInfo = new TDevInfo(main);
    f.ActionLog = new TActionLog(main);
    // The dialogs the game shows centred on the screen (the action log is placed by the main
    // window; the net-play and internals windows stay where the player puts them).
    for (QWidget* dialog : std::initializer_list<QWidget*>{
             f.Splash, f.YrkMsgBox, f.VictoryScrn, f.BattleReport, f.YrkMsgDelay, f.NewGame,
             f.RForce, f.StandingOrders, f.TrnMes, f.TrnRpt, f.UnitFrm, f.FactionOB, f.AboutMBld}) {
        platform::KeepCentredOnScreen(dialog);
    }
    return main;
}

}  // namespace yrk
