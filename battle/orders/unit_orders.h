#pragma once

namespace yrk {

class WindowServices;

// A formation order for a whole battle group (group >= 0, unit -1) or one unit (group -1):
// each unit takes its group's formation order for its arm. 1 when obeyed, 0 when refused or
// nobody was there to obey.
int ChangeFormation(WindowServices& form, int group, int unit);
// The unit turns about (an ordered turn) and is selected.
void FlipFacingAndSelect(WindowServices& form, int unit);
// Every unit of the side in good order that fought no close combat this segment and has its
// nearest enemy behind it turns about.
void FaceAllUnitsOfSide(WindowServices& form, int side);
// A rally attempt of a routed unit; one that fails falls back again, selected (select) or only
// in view.
void RallyUnit(WindowServices& form, int unit, bool select);
// A rally attempt for every routed rally candidate of the side on the move.
void RallyAllRouted(WindowServices& form);
// Refills the unit's ammunition from a supply source in reach; it gains 5 morale.
void ExecuteResupplyOrder(WindowServices& form, int unit);
// Sends the side's group leader nearest to the terrain objective towards it while the side does
// not hold it; always 0.
int AssignObjectiveSeeker(WindowServices& form);

}  // namespace yrk
