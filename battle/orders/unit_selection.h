#pragma once

namespace yrk {

class WindowServices;

// Makes the unit the selected unit and recomputes what it and its battle group can do, setting
// the order buttons; a unit not in play clears the selection. full 1 also shows the unit, marks
// its group, centres the view on it and tells the net opponent; 0 only recomputes.
void SelectUnit(WindowServices& form, int unit, int full);
// Switches every battle-group order button off, then with enable 1 on by the group's tests.
void EnableGroupOrders(WindowServices& form, int enable, int group);

}  // namespace yrk
