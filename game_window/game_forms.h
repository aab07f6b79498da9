#pragma once

#include <QPointer>

#include <vector>

class QWidget;

namespace yrk {

class TMainForm;
class TSplash;
class TYrkMsgBox;
class TVictoryScrn;
class TBattleReport;
class TYrkMsgDelay;
class TNewGame;
class TRForce;
class TStandingOrders;
class TTrnMes;
class TTrnRpt;
class TUnitFrm;
class TFactionOB;
class TAboutMBld;
class TTCPNetPlay;
class TDevInfo;
class TActionLog;

// Every form of the game, created once at start-up and kept until the main window goes.
struct GameForms {
    QPointer<TMainForm> MainForm;
    QPointer<TSplash> Splash;
    QPointer<TYrkMsgBox> YrkMsgBox;
    QPointer<TVictoryScrn> VictoryScrn;
    QPointer<TBattleReport> BattleReport;
    QPointer<TYrkMsgDelay> YrkMsgDelay;
    QPointer<TNewGame> NewGame;
    QPointer<TRForce> RForce;
    QPointer<TStandingOrders> StandingOrders;
    QPointer<TTrnMes> TrnMes;
    QPointer<TTrnRpt> TrnRpt;
    QPointer<TUnitFrm> UnitFrm;
    QPointer<TFactionOB> FactionOB;
    QPointer<TAboutMBld> AboutMBld;
    QPointer<TTCPNetPlay> TCPNetPlay;
    QPointer<TDevInfo> DevInfo;
    QPointer<TActionLog> ActionLog;

    // The forms in creation order.
    std::vector<QWidget*> all() const;
};

GameForms& Forms();

// Creates the forms in their fixed order, the main window first (its creation runs at once);
// the others belong to the main window. Returns the main window.
TMainForm* CreateGameForms();

}  // namespace yrk
