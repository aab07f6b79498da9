#pragma once

#include "scenario/file_dialogs.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/symbol_editor_window.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace support {

// The main window as the symbol editor's tests see it: it records what the editor leaves there.
class FakeSymbolHost : public cwr::SymbolEditorHost {
public:
    int editorMode() const override { return mode; }
    void setEditorMode(int m) override { mode = m; }
    int currentTerrainSymbol() const override { return current; }
    void setCurrentTerrainSymbol(int symbol) override { current = symbol; }
    void redrawMap() override { ++redraws; }
    const platform::Raster& paletteBitmap() const override { return palette; }
    const platform::Raster& idlePicture() const override { return idle; }
    QDialog* form(const std::string& className) const override {
        auto at = forms.find(className);
        return at == forms.end() ? nullptr : at->second;
    }

    int mode = 0;
    int current = 0;
    int redraws = 0;
    platform::Raster palette;
    platform::Raster idle;
    std::map<std::string, QDialog*> forms;
};

// A program folder with a small terrain set "Plains" (square cells 10, 20, 40) and a unit set
// "Army" (Knight and Archer with their companions, cells 9, 35, 50), both written to disk, and
// the symbol editor over them.
class SymbolEditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The editor shown, editing the given set from its first symbol in display order.
    void showEditing(int kind);
    // A press and release on symbol pixel (x, y) of the view.
    void clickPixel(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    // A drag on the view from one symbol pixel to another.
    void dragPixels(int x1, int y1, int x2, int y2);
    // The list row showing the symbol; -1 when none.
    int rowOf(int symbol) const;
    // "sys restore/yrkTer", the stock terrain set "Create Yarrowick Terrain Set" copies: Plains
    // as it was written, with a chart.
    void writeStockTerrainSet();

    TempFolder folder;
    ProgramFolderScope programFolder{folder.path()};
    RecordingEditorServices services;
    ScriptedFileDialogs dialogs;
    FakeSymbolHost* host = nullptr;
    std::unique_ptr<cwr::TYrkSymEditor> editor;
};

}  // namespace support
