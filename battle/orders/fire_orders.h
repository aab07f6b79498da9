#pragma once

#include <string>

namespace yrk {

class WindowServices;

// The charge of a unit on a charge target: a morale test, the rush along the charge path with
// each hex's entry effects, then a close combat with the charge bonus. Always 0.
int ChargeTarget(WindowServices& form, int charger, int target, int announce);
// One unit fires at another: turn, resolve, animate, announce, and select the firer again
// unless a group order or a move runs.
void FireMissile(WindowServices& form, int firer, int target);
// execute 1: the result text of the fire just resolved; 0: puts the preview line on the unit
// line and returns "".
std::string FireResultText(WindowServices& form, int execute, int firer, int target);
// The "Fire at best target" order.
void FireAtBestTarget(WindowServices& form, int unit);
// Every unit of the group able to fire fires at its best target.
void GroupFireAll(WindowServices& form, int group);
// Every ready gun of the side on the move fires at its best target.
void SideArtilleryFire(WindowServices& form);

}  // namespace yrk
