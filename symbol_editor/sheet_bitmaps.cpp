/*
 * Holds the symbol being edited as one bitmap per zoom level and moves it between the sheets and
 * an editable form. Loading copies the three cells into workingBuffers, gives transparent pixels
 * the display colour and clips hex-celled terrain with hexMasks. Storing copies the buffers back
 * as they stand, so buffers in editable form need mode 2 of SwapTransparentColour first. The masks
 * are drawn from outline segments and kept until the terrain cell size or shape changes.
 */
#include "symbol_editor/sheet_bitmaps.h"

#include "display/symbol_masks.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_settings.h"

#include <algorithm>
#include <functional>

namespace cwr {

std::array<platform::Raster, 3> workingBuffers;
std::array<platform::Raster, 3> hexMasks;
OutlineSegments outlineSegments;

namespace {

// The cellShape the hex masks were built for.
int hexMaskShape = -1;

void ForEachPixel(platform::Raster& bitmap, const std::function<void(platform::Colour&)>& f) {
    platform::Colour* p = bitmap.data();
    std::size_t n =
        static_cast<std::size_t>(bitmap.width()) * static_cast<std::size_t>(bitmap.height());
    for (std::size_t i = 0; i < n; ++i) {
        f(p[i]);
    }
}

// Starts from an empty OutlineSegments, so nothing of the last outline remains. A list may hold at
// most 12 segments, the length of the array; both 10-pixel outlines use all 12.
void SetSegments(std::initializer_list<std::array<int, 4>> segments) {
    outlineSegments = OutlineSegments{};
    for (const std::array<int, 4>& s : segments) {
        outlineSegments.segments[static_cast<std::size_t>(outlineSegments.count++)] = s;
    }
}

// Each buffer ANDed with its level's hex mask over the symbol's cell (where both reach).
void ClipBuffersToHexMasks(int kind, int symbol) {
    for (int z = 0; z < 3; ++z) {
        CellRect cell = GetSymbolCellRect(kind, z, symbol);
        platform::Raster& buffer = workingBuffers[static_cast<std::size_t>(z)];
        const platform::Raster& mask = hexMasks[static_cast<std::size_t>(z)];
        // Cell edges are inclusive, hence the + 1. The smallest of the three sizes keeps the loops
        // inside both rasters when mask and buffer differ.
        int w = std::min({cell.right - cell.left + 1, buffer.width(), mask.width()});
        int h = std::min({cell.bottom - cell.top + 1, buffer.height(), mask.height()});
        for (int y = 0; y < h; ++y) {
            platform::Colour* row = buffer.row(y);
            const platform::Colour* m = mask.row(y);
            for (int x = 0; x < w; ++x) {
                // A white mask pixel gives 0x00FFFFFF | 0x01000000 = 0x01FFFFFF, which lets both
                // the colour and the tag through. Without the tag bit, an opaque pixel of the
                // display colour would turn transparent.
                row[x] = platform::IsPureBlack(m[x]) ? 0 : row[x] & (m[x] | opaqueShownTag);
            }
        }
    }
}

}  // namespace

void NewWorkBitmap(platform::Raster& slot, int width, int height, int /*format*/) {
    slot = platform::Raster(width, height, 0);
}

void FlipBitmapVertical(platform::Raster& bitmap) {
    platform::FlipVertical(bitmap, platform::Rect{0, 0, bitmap.width(), bitmap.height()});
}

void MirrorBitmapHorizontal(platform::Raster& bitmap) {
    platform::FlipHorizontal(bitmap, platform::Rect{0, 0, bitmap.width(), bitmap.height()});
}

void InvertMonoBitmap(platform::Raster& bitmap) {
    ForEachPixel(bitmap,
                 [](platform::Colour& c) { c = platform::IsPureBlack(c) ? sheetWhite : 0; });
}

void LiftPureBlack(platform::Raster& bitmap) {
    ForEachPixel(bitmap, [](platform::Colour& c) {
        if (platform::IsPureBlack(c)) {
            c = 0x000001;
        }
    });
}

void MakeColourTransparent(platform::Raster& bitmap, platform::Colour colour) {
    ForEachPixel(bitmap, [colour](platform::Colour& c) {
        // The high byte is compared too: a tagged 0x01FFFFFF is not matched by the colour
        // 0x00FFFFFF.
        if (c == colour) {
            c = 0;
        }
    });
}

void BuildSymbolOutline(int w, int h, int shape) {
    if (shape == 0) {
        SetSegments({{0, 0, w - 1, 0},
                     {0, 0, 0, w - 1},
                     {0, w - 1, w - 1, w - 1},
                     {w - 1, 0, w - 1, w - 1}});
    } else if (w == 5) {
        // All shapes but 0 share this outline at 5 pixels: a run of 3 pixels on each side, the
        // four corners left out.
        SetSegments({{1, 0, 3, 0}, {1, 4, 3, 4}, {0, 1, 0, 3}, {4, 1, 4, 3}});
    } else if (w == 10 && shape == 1) {
        // Flat top and bottom from x = 2 to 7; the slanted sides step one column every two rows
        // and reach x = 0 and x = 9 in rows 4 and 5.
        SetSegments({{2, 0, 7, 0},
                     {2, 9, 7, 9},
                     {2, 0, 2, 1},
                     {1, 2, 1, 3},
                     {0, 4, 0, 5},
                     {1, 6, 1, 7},
                     {2, 8, 2, 9},
                     {7, 0, 7, 1},
                     {8, 2, 8, 3},
                     {9, 4, 9, 5},
                     {8, 6, 8, 7},
                     {7, 8, 7, 9}});
    } else if (w == 10) {
        // The outline above with x and y exchanged, so the points are at the top and bottom.
        SetSegments({{0, 2, 0, 7},
                     {9, 2, 9, 7},
                     {0, 2, 1, 2},
                     {2, 1, 3, 1},
                     {4, 0, 5, 0},
                     {6, 1, 7, 1},
                     {8, 2, 9, 2},
                     {0, 7, 1, 7},
                     {2, 8, 3, 8},
                     {4, 9, 5, 9},
                     {6, 8, 7, 8},
                     {8, 7, 9, 7}});
    } else if (shape == 1) {
        // Flat top and bottom, points at the left and right. For 40 x 40, q = 8, r = 31 and m =
        // 20: the top edge runs from x = 8 to 31 and the slants meet at (39, 20) and (0, 20).
        int q = w / 5;
        int r = w - q - 1;
        int m = h / 2;
        SetSegments({{q, 0, r, 0},
                     {q, h - 1, r, h - 1},
                     {r, 0, w - 1, m},
                     {r, h - 1, w - 1, m},
                     {q, 0, 0, m},
                     {q, h - 1, 0, m}});
    } else if (shape == 2) {
        // Upright sides, points at the top and bottom. For 40 x 40, q = 8, r = 32 and c = 20: the
        // sides run from y = 8 to 32 and the slants meet at (20, 0) and (20, 39).
        int q = h / 5;
        int r = h - q;
        int c = w / 2;
        SetSegments({{0, q, 0, r},
                     {w - 1, q, w - 1, r},
                     {c, 0, w - 1, q},
                     {c, 0, 0, q},
                     {c, h - 1, w - 1, r},
                     {c, h - 1, 0, r}});
    } else {
        // With no outline to stop it, the flood in DrawOutlineMask covers the whole cell, so the
        // finished mask clips nothing.
        SetSegments({});
    }
}

void DrawOutlineMask(int width, int height, int shape, platform::Raster& bitmap) {
    platform::FillRect(bitmap, platform::Rect{0, 0, width, height}, sheetWhite);
    BuildSymbolOutline(width, height, shape);
    for (int i = 0; i < outlineSegments.count; ++i) {
        const std::array<int, 4>& s = outlineSegments.segments[static_cast<std::size_t>(i)];
        platform::DrawLine(bitmap, s[0], s[1], s[2], s[3], 0);
    }
    platform::FloodFillSurface(bitmap, width / 2, height / 2, sheetWhite, 0);
}

void BuildHexMasks(int count) {
    for (int z = 0; z < count && z < 3; ++z) {
        scenario::CellSize size = GetTerrainCellSize(z);
        platform::Raster& mask = hexMasks[static_cast<std::size_t>(z)];
        NewWorkBitmap(mask, size.width, size.height, 24);
        DrawOutlineMask(size.width, size.height, terrainSymbolSet.cellShape, mask);
        // DrawOutlineMask leaves the inside black, while the clipping keeps what is white, so the
        // two are exchanged.
        InvertMonoBitmap(mask);
    }
    hexMaskShape = terrainSymbolSet.cellShape;
}

void EnsureHexMasks() {
    bool current = hexMaskShape == terrainSymbolSet.cellShape;
    for (int z = 0; z < 3 && current; ++z) {
        scenario::CellSize size = GetTerrainCellSize(z);
        const platform::Raster& mask = hexMasks[static_cast<std::size_t>(z)];
        // The shape alone does not settle it: ClearSetBitmaps empties the masks without touching
        // hexMaskShape, and cell sizes can change while the shape stays.
        current = !mask.empty() && mask.width() == size.width && mask.height() == size.height;
    }
    if (!current) {
        BuildHexMasks(3);
    }
}

void LoadSymbolIntoBuffers(int kind, int symbol, bool raw) {
    if (!IsSymbolSetKind(kind)) {
        return;
    }
    const scenario::SymbolSet& set = SymbolSetOfKind(kind);
    for (int z = 0; z < 3; ++z) {
        CellRect cell = GetSymbolCellRect(kind, z, symbol);
        int w = cell.right - cell.left + 1;
        int h = cell.bottom - cell.top + 1;
        platform::Raster& buffer = workingBuffers[static_cast<std::size_t>(z)];
        NewWorkBitmap(buffer, w, h, 24);
        platform::CopyRect(buffer, 0, 0, set.sheets[static_cast<std::size_t>(z)],
                           platform::Rect{cell.left, cell.top, w, h});
    }
    if (!raw) {
        ApplyHexMaskToBuffers(kind, symbol);
    }
}

void SwapTransparentColour(int mode, platform::Colour colour) {
    platform::Colour shown = symbolEditorSettings.transparentDisplayColour & 0x00FFFFFF;
    platform::Colour keptShown = shown | opaqueShownTag;
    std::function<void(platform::Colour&)> swap;
    switch (mode) {
        case 1:
            // Sheet pixels: black is transparent, an opaque pixel of the display colour is tagged.
            swap = [shown, keptShown](platform::Colour& c) {
                if (platform::IsPureBlack(c)) {
                    c = shown;
                } else if ((c & 0x00FFFFFF) == shown) {
                    c = keptShown;
                }
            };
            break;
        case 2:
            swap = [shown, keptShown](platform::Colour& c) {
                // The tagged pixel has to be tested first. The next test ignores the high byte, so
                // it would match 0x01FF00FF as well as a display colour of 0x00FF00FF and make an
                // opaque pixel transparent.
                if (c == keptShown) {
                    c = shown;
                } else if ((c & 0x00FFFFFF) == shown) {
                    c = 0;
                } else {
                    c &= 0x00FFFFFF;
                }
            };
            break;
        case 3:
        case 4: {
            // Read once before the loop below, which overwrites pixel (0, 0) of buffer 0 first;
            // all three buffers are then searched for the same colour.
            platform::Colour from =
                (mode == 3 ? workingBuffers[0].pixel(0, 0) : colour) & 0x00FFFFFF;
            swap = [from, shown](platform::Colour& c) {
                // The tag is ignored, so an opaque pixel tagged as having the display colour
                // becomes transparent too if that colour is the one given.
                if ((c & 0x00FFFFFF) == from) {
                    c = shown;
                }
            };
            break;
        }
        default:
            // Returns at once because swap is still empty here, and calling an empty std::function
            // throws.
            return;
    }
    for (platform::Raster& buffer : workingBuffers) {
        ForEachPixel(buffer, swap);
    }
}

void ChangeShownTransparency(platform::Colour before, platform::Colour after) {
    before &= 0x00FFFFFF;
    after &= 0x00FFFFFF;
    for (platform::Raster& buffer : workingBuffers) {
        ForEachPixel(buffer, [before, after](platform::Colour& c) {
            // One else-if chain, so a pixel is changed once at most. From 0x0000FF to 0x00FF00, a
            // transparent 0x0000FF becomes 0x00FF00, a tagged 0x010000FF goes back to plain
            // 0x0000FF, and an opaque 0x00FF00 becomes 0x0100FF00.
            if (c == before) {
                c = after;
            } else if (c == (before | opaqueShownTag)) {
                c = before;
            } else if (c == after) {
                c = after | opaqueShownTag;
            }
        });
    }
}

// Only the area both rasters share is changed; pixels of the bitmap beyond the mask's size stay as
// they are.
void KeepInsideHexMask(platform::Raster& bitmap, const platform::Raster& mask) {
    int w = std::min(bitmap.width(), mask.width());
    int h = std::min(bitmap.height(), mask.height());
    for (int y = 0; y < h; ++y) {
        platform::Colour* row = bitmap.row(y);
        const platform::Colour* m = mask.row(y);
        for (int x = 0; x < w; ++x) {
            row[x] = platform::IsPureBlack(m[x]) ? 0 : row[x] & (m[x] | opaqueShownTag);
        }
    }
}

void ApplyHexMaskToBuffers(int kind, int symbol) {
    // The swap comes before the clipping. The other way round, the black that clipping leaves
    // outside the outline would be turned into the display colour.
    SwapTransparentColour(1, 0);
    if (IsHexCelledTerrain(kind)) {
        EnsureHexMasks();
        ClipBuffersToHexMasks(kind, symbol);
    }
}

void StoreBuffersInSheets(int kind, int symbol) {
    if (!IsSymbolSetKind(kind)) {
        return;
    }
    CopyBuffersToSheets(kind, symbol);
    // The display masks are built from the sheets, so they follow the copy.
    display::BuildSymbolMasks(SymbolSetOfKind(kind), 0);
}

// Pixels go over unchanged: a display colour still in the buffers would land on the sheet as an
// ordinary opaque colour.
void CopyBuffersToSheets(int kind, int symbol) {
    if (!IsSymbolSetKind(kind)) {
        return;
    }
    scenario::SymbolSet& set = SymbolSetOfKind(kind);
    for (int z = 0; z < 3; ++z) {
        CellRect cell = GetSymbolCellRect(kind, z, symbol);
        platform::CopyRect(
            set.sheets[static_cast<std::size_t>(z)], cell.left, cell.top,
            workingBuffers[static_cast<std::size_t>(z)],
            platform::Rect{0, 0, cell.right - cell.left + 1, cell.bottom - cell.top + 1});
    }
}

}  // namespace cwr
