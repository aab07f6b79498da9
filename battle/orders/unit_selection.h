#pragma once

#include <array>
#include <vector>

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
// IsOrderOpen on the figures and target lists a fresh selection of the unit works out, tried in
// a look: the battle and its draws stay as they were, whether the order is open or not.
bool IsOrderOpenAfresh(BattleButton button, int unit);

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

// A look's selection not yet ended: its unit (-1 none), the unit's target lists before the look
// and those the look kept.
struct PendingSelectionLook {
    int unit = -1;
    std::array<std::vector<int>, 5> before;
    std::array<std::vector<int>, 5> kept;
};
// The pending look, taken before the battle is laid over again from a file of itself and put
// back after, so that the look ends as it would have without the restore.
PendingSelectionLook TakeSelectionLook();
void PutBackSelectionLook(const PendingSelectionLook& look);

}  // namespace yrk
