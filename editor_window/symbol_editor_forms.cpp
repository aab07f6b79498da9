/*
 * Creates the symbol editor's dialogs by class name and links the symbol editor with the main
 * window. The editor window receives a host object that passes its requests on to the main form or
 * to the shared editor globals. In the other direction, main form methods defined here look the
 * editor up through form() and ask it to save or to take new sets. When the terrain set is
 * replaced, the chart, the current symbol, the visible windows, the symbol list and the map are
 * refreshed in that order.
 */
#include "editor_window/symbol_editor_forms.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/objective_editor.h"
#include "editor_window/structure_editor.h"
#include "editor_window/terrain_palette.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "scenario/terrain_effects_chart.h"
#include "symbol_editor/symbol_resize_dialog.h"
#include "symbol_editor/symbol_editor_settings_dialog.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/name_dialog.h"
#include "symbol_editor/sheet_import_dialog.h"
#include "symbol_editor/symbol_editor_window.h"

#include <memory>

namespace cwr {

namespace {

// The main window as the symbol editor sees it.
class MainFormSymbolHost : public SymbolEditorHost {
public:
    explicit MainFormSymbolHost(TMainForm* form) : m_form(form) {}

    int editorMode() const override { return cwr::editorMode; }
    // Goes through the form so that SetModeFromSymbolEditor can remember the mode being left;
    // without a form the global is written directly.
    void setEditorMode(int mode) override {
        if (m_form != nullptr) {
            m_form->SetModeFromSymbolEditor(mode);
        } else {
            cwr::editorMode = mode;
        }
    }
    int currentTerrainSymbol() const override { return CurrentTerrainSymbol; }
    void setCurrentTerrainSymbol(int symbol) override { CurrentTerrainSymbol = symbol; }
    void redrawMap() override {
        if (m_form != nullptr) {
            m_form->RedrawMap();
        }
    }
    void terrainSetReplaced() override {
        if (m_form != nullptr) {
            m_form->TerrainSetReplaced();
        }
    }
    const platform::Raster& paletteBitmap() const override { return editorPictures.paletteBitmap; }
    const platform::Raster& idlePicture() const override { return editorPictures.idlePicture; }
    QDialog* form(const std::string& className) const override {
        return m_form == nullptr ? nullptr : m_form->form(className);
    }

private:
    // Null when the owner given to CreateSymbolEditorForm is not a TMainForm, hence the tests
    // before its use.
    TMainForm* m_form;
};

}  // namespace

void TMainForm::AskSaveSymbolEdits() {
    if (auto* editor = qobject_cast<TYrkSymEditor*>(form("TYrkSymEditor"))) {
        editor->AskSaveSymbol();
    }
}

// The earlier mode is remembered only on entry from outside 1001 and 1002. Going from 2 to 1001
// stores 2, and a later switch from 1001 to 1002 leaves that 2 in place.
void TMainForm::SetModeFromSymbolEditor(int mode) {
    const auto symbolMode = [](int m) { return m == 1001 || m == 1002; };
    if (symbolMode(mode) && !symbolMode(editorMode)) {
        m_modeBeforeSymbolEditor = editorMode;
    }
    editorMode = mode;
}

void TMainForm::TerrainSetReplaced() {
    if (battleActive != 0) {
        TakeChartOfNewTerrainSet();
        UpdateCellMetrics();
    }
    // The new set may be smaller, so an index kept from the old one could lie past its end. It
    // falls back to the first symbol in display order, or to 0 when that order is empty.
    if (CurrentTerrainSymbol < 0 ||
        CurrentTerrainSymbol >= static_cast<int>(terrainSymbolSet.symbols.size())) {
        CurrentTerrainSymbol = terrainDisplayOrder.empty() ? 0 : terrainDisplayOrder.front();
    }
    if (auto* palette = qobject_cast<TCWRTerrain*>(form("TCWRTerrain"));
        palette != nullptr && palette->isVisible()) {
        // A hidden palette needs no refresh here, because its showEvent runs FormShow anyway.
        palette->FormShow();
    }
    // Every open window whose rows are symbols of the set lists the new set's.
    if (AddBase != nullptr && AddBase->isVisible()) {
        AddBase->TerrainSetReplaced();
    }
    if (AddVHex != nullptr && AddVHex->isVisible()) {
        AddVHex->TerrainSetReplaced();
    }
    BuildCaltropsSymbolList();
    if (battleActive != 0) {
        AllocMap();
        RedrawMap();
        // Once the battle has the new set's chart and the palette's entries for it.
        BattleModified();
    }
}

void TMainForm::SymbolSetsReplaced() {
    if (auto* editor = qobject_cast<TYrkSymEditor*>(form("TYrkSymEditor"))) {
        editor->SetsReplaced();
    }
}

QDialog* CreateSymbolEditorForm(std::string_view className, QWidget* owner) {
    QDialog* form = nullptr;
    if (className == "TYrkSymEditor") {
        form = new TYrkSymEditor(
            owner, std::make_unique<MainFormSymbolHost>(qobject_cast<TMainForm*>(owner)));
    } else if (className == "TSymEditPrefs") {
        form = new TSymEditPrefs(owner);
    } else if (className == "TYrkGetText") {
        form = new TYrkGetText(owner);
    } else if (className == "TReSizeSyms") {
        auto* main = qobject_cast<TMainForm*>(owner);
        // The dialog calls back after this function has returned, so the cast pointer is captured
        // by value and tested at each call.
        form = new TReSizeSyms(owner, [main] {
            if (main != nullptr) {
                main->RedrawMap();
            }
        });
    } else if (className == "TYrkImportImgSheet") {
        form = new TYrkImportImgSheet(owner);
    } else {
        return nullptr;
    }
    // The main form keeps its forms under their class names.
    form->setObjectName(
        QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size())));
    return form;
}

}  // namespace cwr
