#include "game_window/main_form.h"

#include "game_window/info_panels.h"
#include "platform/qt/text_1252.h"

#include <QLabel>

namespace yrk {

void TMainForm::UpdateTurnPanel() {
    const TurnPanelTexts t = TurnPanelTextsOf();
    pnlFaction->setText(platform::FromWindows1252(t.faction));
    TrnPnl->setText(platform::FromWindows1252(t.turn));
    pnlArmyMrl->setText(platform::FromWindows1252(t.armyMorale));
}

void TMainForm::RefreshTurnPanel() {
    UpdateTurnPanel();
}

}  // namespace yrk
