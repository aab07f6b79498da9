#pragma once

#include <string>

namespace cwr {

// Row and column of the hex last given to HexToRowColumn (also set by IsMapEdgeHex and
// MapHalfOfHex).
extern int currentHexRow;
extern int currentHexColumn;

void HexToRowColumn(int hex);
// True for a hex of the first or last row or column.
bool IsMapEdgeHex(int hex);
// 2 (East) when the hex's column is above mapColumns / 2, else 1 (West).
int MapHalfOfHex(int hex);
// The hex at the middle of the off-screen map bitmap; not limited to the map.
int ViewCentreHex();
// Sets ViewOrigin, with an even row and column kept inside the map, so that the hex is in the
// middle of the view.
void CentreViewOnHex(int hex);
// Row and column, each of at least two digits ("0512"); "Hex:-" for a hex outside the map.
std::string FormatHexLabel(int hex);

}  // namespace cwr
