#pragma once

namespace yrk {

class WindowServices;

// Makes the unit the selected unit and recomputes what it and its battle group can do, setting
// the order buttons; a unit not in play clears the selection. full 1 also shows the unit, marks
// its group, centres the view on it and tells the net opponent; 0 only recomputes.
void SelectUnit(WindowServices& form, int unit, int full);
// Switches every battle-group order button off, then with enable 1 on by the group's tests.
void EnableGroupOrders(WindowServices& form, int enable, int group);

// SelectUnit for a player who only looks at a unit (a click on it, the next-unit buttons, the
// order of battle, the selection after a load or a replay): what the selection shows stays (the
// selected unit, its reach, its target lists, the marks on the map); nothing else of the battle
// changes, and nothing is drawn from the battle's generators.
void LookAtUnit(WindowServices& form, int unit, int full);
// A selection made by a look ends without an order (the segment ends, the player looks at
// another unit): the target lists it kept for its unit are given back as they were before it.
void EndSelectionLook();
// The battle was replaced (restored from a file): nothing a look kept is given back into it.
void ForgetSelectionLook();

}  // namespace yrk
