#pragma once

namespace yrk {

class WindowServices;
enum class BattleButton;

// Makes the unit the selected unit and recomputes what it and its battle group can do, setting
// the order buttons; a unit not in play clears the selection. full 1 also shows the unit, marks
// its group, centres the view on it and tells the net opponent; 0 only recomputes.
void SelectUnit(WindowServices& form, int unit, int full);
// Switches every battle-group order button off, then with enable 1 on by the group's tests.
void EnableGroupOrders(WindowServices& form, int enable, int group);
// Whether the unit may be given the order of the unit or group button now, by the test that
// lights the button (reading the target lists and group figures the unit's last selection
// left); false for any other button, a unit not in play, a battle not running, a replay.
bool IsOrderOpen(BattleButton button, int unit);
// Whether the group passes the test of the group order button; false for any other button.
bool IsGroupOrderOpen(BattleButton button, int group);

}  // namespace yrk
