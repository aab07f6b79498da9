/*
 * Converts hex indices to rows, columns and labels, and works out which hex the view starts at or
 * centres on. The conversions divide by mapColumns, so it must not be 0. HexToRowColumn leaves its
 * result in two shared variables that IsMapEdgeHex and MapHalfOfHex overwrite, so read them before
 * the next such call.
 */
#include "scenario/editor_hex_geometry.h"

#include "scenario/editor_data.h"
#include "scenario/editor_services.h"
#include "scenario/symbol_sets.h"

namespace cwr {

int currentHexRow = 0;
int currentHexColumn = 0;

namespace {

// Whole hex steps in a length of pixels; none while no terrain set gives a step.
int StepsIn(int pixels, const std::array<int, 3>& steps) {
    // at() throws when ZoomLevel is outside 0..2.
    const int step = steps.at(static_cast<std::size_t>(ZoomLevel));
    return step > 0 ? pixels / step : 0;
}

int RaisedToEven(int value) {
    // Without this step -3 would become -2, as -3 % 2 is -1; with it the result is 0. A value of 7
    // becomes 8.
    if (value < 0) {
        value = 0;
    }
    return value % 2 != 0 ? value + 1 : value;
}

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void HexToRowColumn(int hex) {
    currentHexRow = hex / mapColumns;
    currentHexColumn = hex - currentHexRow * mapColumns;
}

bool IsMapEdgeHex(int hex) {
    HexToRowColumn(hex);
    return currentHexRow == 0 || currentHexColumn == 0 || currentHexRow == mapRows - 1 ||
           currentHexColumn == mapColumns - 1;
}

int MapHalfOfHex(int hex) {
    HexToRowColumn(hex);
    // On 32 columns, column 16 still gives 1 and column 17 gives 2.
    return currentHexColumn > mapColumns / 2 ? 2 : 1;
}

int ViewCentreHex() {
    const int columns = StepsIn(mapBitmapWidth, hexStepX);
    const int rows = StepsIn(mapBitmapHeight, hexStepY);
    const int originRow = ViewOrigin / mapColumns;
    const int originColumn = ViewOrigin % mapColumns;
    return (originRow + rows / 2) * mapColumns + originColumn + columns / 2;
}

void CentreViewOnHex(int hex) {
    const int column = hex % mapColumns;
    const int row = hex / mapColumns;
    int c = RaisedToEven(column - StepsIn(mapViewWidth, hexStepX) / 2);
    int r = RaisedToEven(row - StepsIn(mapViewHeight, hexStepY) / 2);
    ViewOrigin = r * mapColumns + c;
    // With 32 columns, 10 of them visible, and 10 steps in the view, hex column 30 gives 25,
    // raised to 26. That passes the edge by 4, so c becomes 22. A map narrower than the view ends
    // at 0.
    if (c + visibleColumns > mapColumns) {
        c = RaisedToEven(c - (c + visibleColumns - mapColumns));
        ViewOrigin = r * mapColumns + c;
    }
    if (r + visibleRows > mapRows) {
        r = RaisedToEven(r - (r + visibleRows - mapRows));
        // c already holds the corrected column, so this does not undo the step above.
        ViewOrigin = r * mapColumns + c;
    }
}

std::string FormatHexLabel(int hex) {
    if (hex < 0 || hex >= hexCount) {
        return "Hex:-";
    }
    // Hex 172 on 32 columns is row 5, column 12, giving "0512".
    return TwoDigits(hex / mapColumns) + TwoDigits(hex % mapColumns);
}

}  // namespace cwr
