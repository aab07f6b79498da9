/*
 * Adds and removes rows and columns at the map's edges and repairs the map border. Each resize
 * describes the new map as a function from new position to old hex; RebuildMap copies the hexes
 * through the shared resizeHexList, updates mapRows, mapColumns and hexCount, and has the records'
 * hexIndex set again from the hexes. The links from hex to record lead, so records on hexes about
 * to vanish have to be deleted beforehand, as the trim functions do with ClearEdgeItems.
 */
#include "scenario/map_resize.h"

#include "scenario/editor_data.h"
#include "scenario/record_operations.h"

#include <functional>

namespace cwr {

std::vector<hextype_struct> resizeHexList;

namespace {

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// Index of the first record standing on the hex, -1 for none.
template <typename List>
int FirstOnHex(const List& list, int hex) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].hexIndex == hex) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A rebuilt hex: the old hex it comes from (-1 for a new hex), and whether its terrain is
// blanked while what stands on it stays linked.
struct HexSource {
    int oldHex = -1;
    bool blankTerrain = false;
};

// Every record's hexIndex from the hex that names it; map texts that no hex names any more are
// removed so that no record is left off the map.
void RelinkRecords() {
    // Stays -1 for a text that no hex names; if several hexes name one, the last wins.
    std::vector<int> textHex(mapTextList.size(), -1);
    for (int h = 0; h < static_cast<int>(hexList.size()); ++h) {
        const hextype_struct& hex = hexList[At(h)];
        if (hex.unitIndex >= 0 && hex.unitIndex < static_cast<int>(unitList.size())) {
            unitList[At(hex.unitIndex)].hexIndex = h;
        }
        if (hex.structureIndex >= 0 &&
            hex.structureIndex < static_cast<int>(structureList.size())) {
            structureList[At(hex.structureIndex)].hexIndex = h;
        }
        if (hex.objectiveIndex >= 0 &&
            hex.objectiveIndex < static_cast<int>(objectiveList.size())) {
            objectiveList[At(hex.objectiveIndex)].hexIndex = h;
        }
        if (hex.mapTextIndex >= 0 && hex.mapTextIndex < static_cast<int>(mapTextList.size())) {
            textHex[At(hex.mapTextIndex)] = h;
        }
    }
    // With three texts of which text 1 is named by no hex, newIndex is 0, -1, 1 and kept holds two
    // texts.
    std::vector<int> newIndex(mapTextList.size(), -1);
    std::vector<mapText_struct> kept;
    for (std::size_t t = 0; t < mapTextList.size(); ++t) {
        if (textHex[t] >= 0) {
            newIndex[t] = static_cast<int>(kept.size());
            kept.push_back(mapTextList[t]);
            kept.back().hexIndex = textHex[t];
        }
    }
    for (hextype_struct& hex : hexList) {
        if (hex.mapTextIndex >= 0 && hex.mapTextIndex < static_cast<int>(newIndex.size())) {
            hex.mapTextIndex = newIndex[At(hex.mapTextIndex)];
        }
    }
    mapTextList = std::move(kept);
}

// Builds the map of rows x columns into resizeHexList from the old hexes, puts it in place and
// relinks the records.
void RebuildMap(int rows, int columns,
                const std::function<HexSource(int row, int column)>& source) {
    resizeHexList.assign(At(rows * columns), hextype_struct{});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int index = r * columns + c;
            // The callbacks find old hexes through OldHex, which uses mapColumns; the map size
            // therefore keeps its old values until all hexes are copied.
            const HexSource from = source(r, c);
            if (from.oldHex < 0) {
                InitBlankHex(resizeHexList, index);
                continue;
            }
            CopyHexRecord(hexList, from.oldHex, resizeHexList, index);
            if (from.blankTerrain) {
                hextype_struct& hex = resizeHexList[At(index)];
                hex.baseTerrain = BlankTerrain;
                hex.overlay.fill(-1);
            }
        }
    }
    hexList.clear();
    hexList.resize(resizeHexList.size());
    for (int i = 0; i < static_cast<int>(resizeHexList.size()); ++i) {
        CopyHexRecord(resizeHexList, i, hexList, i);
    }
    resizeHexList.clear();
    mapRows = rows;
    mapColumns = columns;
    hexCount = rows * columns;
    RelinkRecords();
}

int OldHex(int row, int column) {
    return row * mapColumns + column;
}

}  // namespace

void CopyHexRecord(const std::vector<hextype_struct>& source, int sourceIndex,
                   std::vector<hextype_struct>& target, int targetIndex) {
    hextype_struct copy = source.at(At(sourceIndex));
    copy.commandHighlight = 0;
    target.at(At(targetIndex)) = copy;
}

void InitBlankHex(std::vector<hextype_struct>& list, int index) {
    list.at(At(index)) = EmptyHex(BlankTerrain);
}

void ClearHexItems(int hex) {
    // The search starts afresh after each deletion because indices found earlier may have shifted.
    // Map texts are not deleted here; RelinkRecords drops them when their hex is gone.
    for (int u = FirstOnHex(unitList, hex); u >= 0; u = FirstOnHex(unitList, hex)) {
        DeleteUnit(u);
    }
    for (int s = FirstOnHex(structureList, hex); s >= 0; s = FirstOnHex(structureList, hex)) {
        DeleteStructure(s);
    }
    for (int o = FirstOnHex(objectiveList, hex); o >= 0; o = FirstOnHex(objectiveList, hex)) {
        RemoveObjective(o);
    }
}

void ClearEdgeItems(MapEdge edge) {
    if (edge == TopEdge || edge == BottomEdge) {
        const int row = edge == TopEdge ? 0 : mapRows - 1;
        for (int c = 0; c < mapColumns; ++c) {
            ClearHexItems(OldHex(row, c));
        }
        return;
    }
    const int column = edge == LeftEdge ? 0 : mapColumns - 1;
    for (int r = 0; r < mapRows; ++r) {
        ClearHexItems(OldHex(r, column));
    }
}

// The old top row becomes inner row 1: its terrain is blanked, but the records on it stay linked
// and move down with it.
void AddTopRow() {
    RebuildMap(mapRows + 1, mapColumns, [](int r, int c) {
        return r == 0 ? HexSource{} : HexSource{OldHex(r - 1, c), r == 1};
    });
    ViewOrigin = 0;
}

void AddBottomRow() {
    const int oldRows = mapRows;
    RebuildMap(mapRows + 1, mapColumns, [oldRows](int r, int c) {
        return r == oldRows ? HexSource{} : HexSource{OldHex(r, c), r == oldRows - 1};
    });
    ViewOrigin = 0;
}

// Each pass adds one column. The first moves old column 0 to column 1 and blanks it, the second
// moves it on to column 2, behind two new blank columns.
void AddLeftColumns() {
    for (int pass = 0; pass < 2; ++pass) {
        RebuildMap(mapRows, mapColumns + 1, [](int r, int c) {
            return c == 0 ? HexSource{} : HexSource{OldHex(r, c - 1), c == 1};
        });
    }
    ViewOrigin = 0;
}

// Inserts the new columns before the last one, which stays outermost with its terrain and records.
// With 10 columns, old column 9 moves to 10 and then 11, while 9 and 10 are new; hence no old
// terrain is blanked.
void AddRightColumns() {
    for (int pass = 0; pass < 2; ++pass) {
        const int oldColumns = mapColumns;
        RebuildMap(mapRows, mapColumns + 1, [oldColumns](int r, int c) {
            if (c == oldColumns - 1) {
                return HexSource{};
            }
            return HexSource{OldHex(r, c == oldColumns ? oldColumns - 1 : c), false};
        });
    }
    ViewOrigin = 0;
}

void TrimTopRow() {
    // The row's records must go while its hexes still exist; after the rebuild no hex would name
    // them and their hexIndex would keep an old value.
    ClearEdgeItems(TopEdge);
    RebuildMap(mapRows - 1, mapColumns, [](int r, int c) {
        return HexSource{OldHex(r + 1, c), false};
    });
    // What was row 1 is now the border, so its units, structures and objectives go too.
    ClearEdgeItems(TopEdge);
}

void TrimBottomRow() {
    ClearEdgeItems(BottomEdge);
    RebuildMap(mapRows - 1, mapColumns, [](int r, int c) {
        return HexSource{OldHex(r, c), false};
    });
    ClearEdgeItems(BottomEdge);
}

void TrimLeftColumns() {
    for (int pass = 0; pass < 2; ++pass) {
        ClearEdgeItems(LeftEdge);
        RebuildMap(mapRows, mapColumns - 1, [](int r, int c) {
            return HexSource{OldHex(r, c + 1), false};
        });
        ClearEdgeItems(LeftEdge);
    }
}

void TrimRightColumns() {
    for (int pass = 0; pass < 2; ++pass) {
        ClearEdgeItems(RightEdge);
        // Column numbers stay, yet hex numbers shift: when 10 columns become 9, row 1 column 0
        // goes from hex 10 to hex 9.
        RebuildMap(mapRows, mapColumns - 1, [](int r, int c) {
            return HexSource{OldHex(r, c), false};
        });
    }
}

void NormalizeMapBorder() {
    for (int r = 0; r < mapRows; ++r) {
        for (int c = 0; c < mapColumns; ++c) {
            hextype_struct& hex = hexList.at(At(OldHex(r, c)));
            if (r == 0 || c == 0 || r == mapRows - 1 || c == mapColumns - 1) {
                hex.baseTerrain = EdgeTerrain;
                hex.overlay.fill(-1);
                continue;
            }
            // An inner hex whose base is edge terrain, 0 or negative becomes blank. Only on such a
            // hex do overlay layers of 0 turn into -1; its other layers stay.
            if (hex.baseTerrain <= 0 || hex.baseTerrain == EdgeTerrain) {
                hex.baseTerrain = BlankTerrain;
                for (int& layer : hex.overlay) {
                    if (layer == 0) {
                        layer = -1;
                    }
                }
            }
        }
    }
}

// Moves only the first objective, to the lowest-numbered hex that names any objective; without
// such a hex it stays where it is.
void ResyncTerrainObjective() {
    if (objectiveList.empty()) {
        return;
    }
    for (int h = 0; h < static_cast<int>(hexList.size()); ++h) {
        if (hexList[At(h)].objectiveIndex >= 0) {
            if (objectiveList[0].hexIndex != h) {
                objectiveList[0].hexIndex = h;
            }
            return;
        }
    }
}

}  // namespace cwr
