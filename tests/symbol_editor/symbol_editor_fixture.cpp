/*
 * Puts the editor's global state into a known condition, writes one terrain and one unit set to
 * disk, loads them back and builds the editor window over them. The sets, lists and working
 * buffers are globals of cwr, so SetUp and TearDown both reset them, or one test would leak into
 * the next. The mouse helpers take symbol pixels and scale them by the window's magnification, so
 * showEditing has to run before them.
 */
#include "tests/symbol_editor/symbol_editor_fixture.h"

#include "platform/core/paths.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_settings.h"

#include <QListWidget>

#include <array>

namespace support {

void SymbolEditorTest::SetUp() {
    ASSERT_TRUE(platform::EnsureFolder(folder.file("symbol sets")));
    cwr::StartSymbolEditorState();
    cwr::hexList.clear();
    cwr::terrainDefList.clear();
    cwr::terrainSymbolSet = scenario::SymbolSet();
    cwr::unitSymbolSet = scenario::SymbolSet();
    cwr::hexMasks = {};
    cwr::HexCellSize = {};
    cwr::terrainSetName = "Plains";
    cwr::unitSetName = "Army";
    constexpr std::array<int, 3> terrainSizes{10, 20, 40};
    // The names go in against their sorted order: "010102 Grass" becomes symbol 0 and "010101
    // Grass" symbol 1, so display order differs from index order.
    for (const char* name : {"010102 Grass", "010101 Grass"}) {
        cwr::AddSymbolToSet(1, name, terrainSizes, terrainSizes, false);
    }
    constexpr std::array<int, 3> sizes{9, 35, 50};
    // Each "." is the companion of the name before it, giving Knight 0, its companion 1, Archer 2
    // and its companion 3.
    for (const char* name : {"Knight", ".", "Archer", "."}) {
        cwr::AddSymbolToSet(2, name, sizes, sizes, false);
    }
    // Black in a sheet stands for transparent, so every cell opens in the transparent display
    // colour.
    for (scenario::SymbolSet* set : {&cwr::terrainSymbolSet, &cwr::unitSymbolSet}) {
        for (platform::Raster& sheet : set->sheets) {
            sheet.fill(0);
        }
    }
    cwr::ResetSymbolOrder(true, 1);
    cwr::ResetSymbolOrder(true, 2);
    ASSERT_TRUE(cwr::SaveSymbolSet(1, true));
    ASSERT_TRUE(cwr::SaveSymbolSet(2, true));
    // The editor starts over the sets as the program loads them.
    cwr::terrainSymbolSet = scenario::SymbolSet();
    cwr::unitSymbolSet = scenario::SymbolSet();
    ASSERT_TRUE(cwr::LoadSymbolSets());
    services.progress.clear();
    auto fake = std::make_unique<FakeSymbolHost>();
    // The editor takes ownership of the fake, so this raw pointer is good only while the editor
    // exists.
    host = fake.get();
    host->palette = platform::Raster(165, 88, 0x123456);
    host->palette.setPixel(3, 4, 0);
    host->idle = platform::Raster(32, 32, 0x0000AA);
    editor = std::make_unique<cwr::TYrkSymEditor>(nullptr, std::move(fake));
}

void SymbolEditorTest::TearDown() {
    // The editor is null here when an assertion in SetUp failed, because TearDown still runs then.
    if (editor) {
        editor->hide();
    }
    editor.reset();
    cwr::terrainSymbolSet = scenario::SymbolSet();
    cwr::unitSymbolSet = scenario::SymbolSet();
    cwr::hexMasks = {};
    cwr::workingBuffers = {};
    cwr::hexList.clear();
    cwr::StartSymbolEditorState();
}

void SymbolEditorTest::showEditing(int kind) {
    cwr::editSet = kind;
    editor->show();
    ASSERT_EQ(cwr::editSet, kind);
    ASSERT_GE(cwr::editSymbol, 0);
    ASSERT_GT(editor->magnification, 0);
}

void SymbolEditorTest::clickPixel(int x, int y, Qt::MouseButton button) {
    int m = editor->magnification;
    // Half the magnification aims at the middle of the enlarged pixel: at 7, pixel 4 gives 28 + 3
    // = 31, which divides back to 4.
    editor->DrwGrdMouseDown(button, x * m + m / 2, y * m + m / 2);
    editor->DrwGrdMouseUp(x * m + m / 2, y * m + m / 2);
}

void SymbolEditorTest::dragPixels(int x1, int y1, int x2, int y2) {
    int m = editor->magnification;
    editor->DrwGrdMouseDown(Qt::LeftButton, x1 * m, y1 * m);
    editor->DrwGrdMouseMove(x2 * m, y2 * m);
    editor->DrwGrdMouseUp(x2 * m, y2 * m);
}

int SymbolEditorTest::rowOf(int symbol) const {
    for (int row = 0; row < editor->lbSyms->count(); ++row) {
        // Rows are sorted by name, so the symbol's index is taken from the item's user data and
        // not from the row number.
        if (editor->lbSyms->item(row)->data(Qt::UserRole).toInt() == symbol) {
            return row;
        }
    }
    return -1;
}

void SymbolEditorTest::writeStockTerrainSet() {
    for (const char* suffix : {".yts", "-t1.bmp", "-t2.bmp", "-t3.bmp"}) {
        folder.write(std::string("symbol sets/sys restore/yrkTer") + suffix,
                     folder.read(std::string("symbol sets/Plains") + suffix));
    }
    folder.write("symbol sets/sys restore/yrkTer.tec", std::string("chart"));
}

}  // namespace support
