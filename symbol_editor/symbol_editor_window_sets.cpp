// The symbol editor's other half: the symbol list, opening, adding, copying and saving symbols.
#include "symbol_editor/symbol_editor_window.h"

#include "platform/qt/text_1252.h"
#include "display/symbol_masks.h"
#include "scenario/editor_data.h"
#include "scenario/editor_utilities.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_effects_chart.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/symbol_resize_dialog.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_settings.h"
#include "symbol_editor/symbol_editor_state.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <array>
#include <utility>

namespace cwr {

namespace {

// Keeps three things in step: the symbol list, the open symbol's buffers and the set in memory,
// which is then written to disk. A chosen row leads through SelectSymbolInList and
// OpenSymbolForEdit to SelectSymbolForEdit, which loads the buffers; saving runs back through
// commitOpenSymbol to SaveSetControlFile. editSet and editSymbol say what is open, and dirtyCode
// is nonzero while work is unsaved. Unsaved work must be settled before editSet or editSymbol
// changes, since saving writes to whatever they name. Unit symbols stand in pairs, an even index
// followed by its mirrored companion, and are added and copied as pairs.
const std::string& SymbolName(int kind, int index) {
    return SymbolSetOfKind(kind).symbols.at(static_cast<std::size_t>(index)).name;
}

int FirstInDisplayOrder(int kind) {
    const std::vector<int>& order = SymbolSetOfKind(kind).symbolOrderList;
    // An empty order list gives 0, which is an index only if the set has symbols; callers check
    // the count separately.
    return order.empty() ? 0 : order.front();
}

// A symbol's row shows its name whole, on two lines when long, and as its tip. A unit
// symbol's mirrored companion (named ".") is shown as the mirror of the symbol before it.
void ShowSymbolName(QListWidgetItem* item, int kind, int entry) {
    // Entry 5 borrows the name of entry 4, so "Lancers" is listed as "Lancers (mirrored)". The
    // stored name "." is not changed by this.
    if (kind == 2 && entry % 2 == 1) {
        item->setText(platform::FromWindows1252(SymbolName(kind, entry - 1)) + " (mirrored)");
    } else {
        item->setText(platform::FromWindows1252(SymbolName(kind, entry)));
    }
    item->setToolTip(item->text());
}

// A terrain symbol added: the battle's entries get one for it, and the set's chart its "?" entry
// even with no battle open.
void GrowEffectsOfNewSymbol() {
    if (terrainDefList.empty()) {
        GrowTecFile();
    } else {
        GrowTerrainDefs();
    }
}

}  // namespace

// Returns the kind itself when that set has symbols and 0 otherwise, so callers compare with 0. A
// kind other than 1 or 2 also gives 0.
int TYrkSymEditor::HasSymbols(int kind) {
    if (kind == 1 && !terrainSymbolSet.symbols.empty()) {
        return 1;
    }
    if (kind == 2 && !unitSymbolSet.symbols.empty()) {
        return 2;
    }
    return 0;
}

// Rows follow the display order, so a row number is not a symbol index; the index travels in the
// item's user data. A row that does not exist, such as -1 when nothing is current, gives -1.
int TYrkSymEditor::rowSymbol(int row) const {
    QListWidgetItem* item = lbSyms->item(row);
    return item == nullptr ? -1 : item->data(Qt::UserRole).toInt();
}

void TYrkSymEditor::FillSymbolList() {
    lbSyms->clear();
    // An editSet that names no kind falls back to terrain, so the lookups below have a set to work
    // on.
    if (!IsSymbolSetKind(editSet)) {
        editSet = 1;
    }
    int n = SymbolCount(editSet);
    if (n == 0) {
        lbSyms->setEnabled(false);
        return;
    }
    const std::vector<int>& order = SymbolSetOfKind(editSet).symbolOrderList;
    for (int pos = 0; pos < n && pos < static_cast<int>(order.size()); ++pos) {
        int entry = order[static_cast<std::size_t>(pos)];
        // Entries that point outside the set are skipped and a short order list ends the loop
        // early. Rows can therefore be fewer than symbols, another reason to go through rowSymbol.
        if (entry < 0 || entry >= n) {
            continue;
        }
        auto* item = new QListWidgetItem();
        ShowSymbolName(item, editSet, entry);
        item->setData(Qt::UserRole, entry);
        // The list takes ownership of the item, and the clear at the top deletes it on the next
        // filling.
        lbSyms->addItem(item);
    }
    ShowEditorCaption(editSet);
}

void TYrkSymEditor::ShowEditorCaption(int kind) {
    const std::string& name = kind == 1 ? terrainSetName : unitSetName;
    // Cuts at the last slash of either kind: "sets/forest" becomes "forest", and a name without a
    // slash is used whole.
    std::string file = name.substr(
        name.find_last_of("\\/") == std::string::npos ? 0 : name.find_last_of("\\/") + 1);
    setWindowTitle((kind == 1 ? "Symbol Editor: Terrain " : "Symbol Editor: Units ") +
                   platform::FromWindows1252(file));
}

void TYrkSymEditor::SelectSymbolInList(int index) {
    for (int row = 0; row < lbSyms->count(); ++row) {
        if (rowSymbol(row) == index) {
            lbSyms->setCurrentRow(row);
            OpenSymbolForEdit(index);
            return;
        }
    }
    editSymbol = FirstInDisplayOrder(editSet);
    lbSyms->setCurrentRow(0);
    OpenSymbolForEdit(index);
}

// Makes a symbol the open one by loading its buffers, name field and label. It returns the index,
// or -1 with editing switched off when there is nothing to open. The index must lie within the
// set; the name lookup throws for one that does not.
int TYrkSymEditor::SelectSymbolForEdit(int kind, int index) {
    if (!IsSymbolSetKind(kind)) {
        // An unknown kind goes to the terrain set, or to the unit set when there is no terrain.
        kind = terrainSymbolSet.symbols.empty() ? 2 : 1;
    }
    if (HasSymbols(1) == 0 && HasSymbols(2) == 0) {
        EnableEditing(false);
        return -1;
    }
    editSet = kind;
    // No symbol counts as open until the set is known to have some, so an early return cannot
    // leave an index from the former set behind.
    editSymbol = -1;
    if (SymbolCount(kind) == 0) {
        EnableEditing(false);
        return -1;
    }
    EnableEditing(true);
    editSymbol = index;
    // Loading for editing swaps the transparent colour in already.
    LoadSymbolIntoBuffers(kind, index, false);
    platform::ShowStoredText(SymNam, platform::FromWindows1252(SymbolName(kind, index)));
    // The label under the view names the symbol of the set now edited.
    m_labelName = platform::FromWindows1252(SymbolName(kind, index));
    m_labelIndex = QString(" [%1]").arg(index);
    showSymbolLabel();
    // Cleared after the name field is filled, so a mark that SymNamChange may set on the way does
    // not make an untouched symbol look edited.
    dirtyCode = 0;
    return index;
}

void TYrkSymEditor::OpenSymbolForEdit(int index) {
    m_host->setCurrentTerrainSymbol(index);
    // Zoom steps 0 to 2 are valid and any other becomes 2; the 3 that ShowOpenedSet sets ends up
    // as 2 here.
    if (editZoom < 0 || editZoom > 2) {
        editZoom = 2;
    }
    dirtyCode = 0;
    SelectSymbolForEdit(editSet, index);
    UpdateEditMenu();
    LayoutDrawGrid();
    RefreshDrawGrid();
    ClearUndoStack();
    // The stack starts again with the symbol as loaded, so undo cannot bring back pixels of
    // another symbol. With nothing drawn yet the button is off.
    PushUndoSnapshot();
    UnDoBtn->setEnabled(false);
    ApplyPenStyle(symbolEditorSettings.penStyleIndex);
    ApplyBrushStyle(symbolEditorSettings.brushStyleIndex);
    CopySym->setEnabled(true);
    XSym->setEnabled(SymbolCount(editSet) >= 2);
    SymNam->setEnabled(true);
    // An odd unit index is a mirrored companion: 7 belongs to 6. Its name marks it as such and it
    // is copied along with its partner, so it gets none of these commands for itself.
    if (editSet == 2 && index % 2 == 1) {
        SymNam->setEnabled(false);
        CopySym->setEnabled(false);
        XSym->setEnabled(false);
    }
}

void TYrkSymEditor::EnableEditing(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{XSym, CopySym, NewSym, lbSyms, DrwOptPnl,
                                                      DrwImgPnl, SaveImg}) {
        w->setEnabled(on);
    }
    SE_SaveSet->setEnabled(on);
    // UpdateSetMenus sets the save-as command from the battle alone. The next line narrows it by
    // on as well and so has to come after.
    UpdateSetMenus();
    SE_SaveSetAs->setEnabled(on && !MapLoaded());
    SE_EditMapSyms->setEnabled(on && HasSymbols(1) != 0);
    SE_EditUnitSyms->setEnabled(on && HasSymbols(2) != 0);
    for (QAction* a : {SE_ImportCB, SE_ImportImage, SE_ExportImage}) {
        a->setEnabled(on);
    }
    if (on) {
        if (terrainSymbolSet.symbols.size() < 2) {
            XSym->setEnabled(false);
        }
        return;
    }
    UnDoBtn->setEnabled(false);
    for (QAction* a : {MM_Flip, MM_Mirror, MM_ScaleCopy}) {
        a->setEnabled(false);
    }
    NewSym->setEnabled(false);
    // No rows of a set that is not open.
    lbSyms->clear();
    SymNam->clear();
    // With no symbol open, AskSaveSymbol and commitOpenSymbol have nothing to act on and return at
    // once.
    editSymbol = -1;
    BlankSymbolViews();
}

void TYrkSymEditor::ShowOpenedSet() {
    editZoom = 3;
    ZmLvMin->setEnabled(true);
    // SelectSymbolForEdit has already switched editing off when it returns a negative value, so
    // there is nothing more to set up.
    if (SelectSymbolForEdit(editSet, FirstInDisplayOrder(editSet)) < 0) {
        return;
    }
    FillSymbolList();
    SelectSymbolInList(editSymbol);
    UpdateEditMenu();
    LayoutDrawGrid();
    ClearUndoStack();
    ShowColourSwatches();
    MM_Mirror->setEnabled(true);
    MM_Flip->setEnabled(true);
    MM_ImportSheet->setEnabled(editSet == 2);
}

void TYrkSymEditor::FormShow() {
    ApplyEditorSettings();
    ShowColourSwatches();
    ColorGrid->showRaster(m_host->paletteBitmap());
    UpdateSetMenus();
    if (HasSymbols(editSet) == 0) {
        EnableEditing(false);
        LayoutDrawGrid();
    }
    // The kind edited last is kept if it still has symbols; otherwise terrain is tried first, then
    // units. With editSet 2, an empty unit set and a loaded terrain set, the form opens on
    // terrain. With neither set it stays disabled.
    if (editSet == 1 && HasSymbols(1) != 0) {
        editSet = 1;
    } else if (editSet == 2 && HasSymbols(2) != 0) {
        editSet = 2;
    } else if (HasSymbols(1) != 0) {
        editSet = 1;
    } else if (HasSymbols(2) != 0) {
        editSet = 2;
    } else {
        return;
    }
    m_host->setEditorMode(editSet == 1 ? emTerrainSymbolEdit : emUnitSymbolEdit);
    ShowOpenedSet();
}

void TYrkSymEditor::UpdateSetMenus() {
    bool mapLoaded = MapLoaded();
    // A command out of use says why: the open battle is drawn with the sets it has, and it stays
    // open until the editor ends.
    const std::pair<QAction*, const char*> commands[] = {
        {SE_NewUnitSet,
         "Exit the editor and start it again without a battle to create a unit set."},
        {SE_OpenSymbolSet->menuAction(),
         "Exit the editor and start it again without a battle to open another symbol set."},
        {SE_SaveSetAs,
         "Exit the editor and start it again without a battle to save the set under "
         "another name."}};
    for (const auto& [command, reason] : commands) {
        command->setEnabled(!mapLoaded);
        command->setToolTip(mapLoaded ? QString(reason) : QString());
    }
    // Qt menus do not show the tips of their actions unless told to, and there are reasons to show
    // just while a battle is open.
    FileMenu->setToolTipsVisible(mapLoaded);
}

// Unsaved work is dropped without a question, because the symbols it belonged to have been
// replaced. A hidden form merely forgets its symbol and opens one when it is next shown.
void TYrkSymEditor::SetsReplaced() {
    dirtyCode = 0;
    ClearUndoStack();
    if (!isVisible()) {
        editSymbol = -1;
        UpdateSetMenus();
        return;
    }
    FormShow();
}

void TYrkSymEditor::FormClose() {
    AskSaveSymbol();
    // With -1 as the current symbol, ResortAndReselect has nothing to open again.
    m_host->setCurrentTerrainSymbol(-1);
}

// Must be called before the edited set or symbol changes, because a yes stores the canvas under
// the present editSet and editSymbol.
void TYrkSymEditor::AskSaveSymbol() {
    if (dirtyCode == 0 || editSymbol < 0 || !IsSymbolSetKind(editSet)) {
        return;
    }
    if (ShowMessageBox("Save Symbol", "Save work to active symbol?", 2) == 1) {
        SaveCurrentSymbol();
    }
    // Either way the author has answered for this work: no other road asks about it again.
    dirtyCode = 0;
}

// The pixels go from canvas to buffer to sheets, in that order. The transparent colour is swapped
// before the store and again after it, with a different first argument, so that editing can go on
// in the same buffers.
void TYrkSymEditor::SaveBuffersToSheets() {
    CommitCanvasToBuffer();
    SwapTransparentColour(2, 0);
    StoreBuffersInSheets(editSet, editSymbol);
    SwapTransparentColour(1, 0);
}

// Puts the open symbol's pixels, name and order into the set in memory and writes no file, so that
// a caller can choose when, and under which name, to save. False means that no valid symbol was
// open and nothing was changed.
bool TYrkSymEditor::commitOpenSymbol() {
    if (editSymbol < 0 || !IsSymbolSetKind(editSet) || editSymbol >= SymbolCount(editSet)) {
        return false;
    }
    SaveBuffersToSheets();
    // The field holds the stored name rather than the listed one, so committing a mirrored
    // companion puts "." back and not "(mirrored)".
    SymbolSetOfKind(editSet).symbols.at(static_cast<std::size_t>(editSymbol)).name =
        platform::ToWindows1252(SymNam->text());
    // The set is written with the order the list shows after the save.
    ResetSymbolOrder(true, editSet);
    return true;
}

// Commits first, as the file is written from the set in memory. The list comes last, because
// refreshing it loads the symbol again from the sheets.
void TYrkSymEditor::SaveCurrentSymbol() {
    if (!commitOpenSymbol()) {
        return;
    }
    SaveSetControlFile(editSet);
    RenameListEntry(editSymbol);
    m_host->redrawMap();
    dirtyCode = 0;
}

void TYrkSymEditor::RenameListEntry(int index) {
    // ResortAndReselect empties and refills the list, which would lose the scroll position, so it
    // is kept here and put back afterwards.
    int scroll = lbSyms->verticalScrollBar()->value();
    for (int row = 0; row < lbSyms->count(); ++row) {
        if (rowSymbol(row) == index) {
            ShowSymbolName(lbSyms->item(row), editSet, index);
        }
    }
    ResortAndReselect(editSet);
    lbSyms->verticalScrollBar()->setValue(scroll);
}

void TYrkSymEditor::ResortAndReselect(int kind) {
    resortOrder(kind);
    FillSymbolList();
    int current = m_host->currentTerrainSymbol();
    // The main window's current symbol decides what is opened again, and it may be -1 or lie
    // beyond the end of this set. Opening it reloads the buffers, so canvas work has to be stored
    // before this is called.
    if (current >= 0 && current < SymbolCount(kind)) {
        SelectSymbolInList(m_host->currentTerrainSymbol());
    }
}

void TYrkSymEditor::resortOrder(int kind) {
    // This has to be a copy: ResetSymbolOrder changes the list in place, and the comparison below
    // needs the former order. An unchanged order costs no write.
    const std::vector<int> before = SymbolSetOfKind(kind).symbolOrderList;
    ResetSymbolOrder(true, kind);
    if (SymbolSetOfKind(kind).symbolOrderList != before) {
        SaveSetControlFile(kind);
    }
}

// Gives 1 when the set was written and 0 when it was not, either for want of a name, after a
// warning, or because SaveSymbolSet failed.
int TYrkSymEditor::SaveSetControlFile(int kind) {
    const std::string& name = kind == 1 ? terrainSetName : unitSetName;
    if (name.empty()) {
        ShowMessageBox("Warning", "Could not open symbol set control file for save.", 1);
        return 0;
    }
    return SaveSymbolSet(kind, true) ? 1 : 0;
}

void TYrkSymEditor::SyncOrderWithSet() {
    if (!IsSymbolSetKind(editSet)) {
        return;
    }
    scenario::SymbolSet& set = SymbolSetOfKind(editSet);
    // A differing count shows that the order list no longer fits the symbols, and it is then
    // rebuilt. An order of the right length is kept.
    if (set.symbolOrderList.size() != set.symbols.size()) {
        ResetSymbolOrder(false, editSet);
    }
    FillSymbolList();
    if (!set.symbols.empty()) {
        lbSyms->setCurrentRow(0);
    }
}

void TYrkSymEditor::lbSymsClick() {
    // The index is read before saving, because the save sorts and refills the list and the clicked
    // symbol may move to another row.
    int index = rowSymbol(lbSyms->currentRow());
    if (index < 0) {
        return;
    }
    // Only work on the open symbol is saved: a set nothing changed is not written again.
    if (dirtyCode != 0) {
        SaveCurrentSymbol();
    }
    SelectSymbolInList(index);
}

void TYrkSymEditor::SymNamChange() {
    // The value marks unsaved work; the tests on dirtyCode here ask whether it is zero, not which
    // number it holds.
    dirtyCode = 99;
}

void TYrkSymEditor::SymNamKeyPress() {
    SaveCurrentSymbol();
}

void TYrkSymEditor::NewSymClick() {
    AskSaveSymbol();
    constexpr std::array<int, 3> sizes{9, 35, 50};
    const NewCellSizes unitCells{sizes, sizes};
    // Room is checked before anything is added. A unit symbol needs cells for two, itself and its
    // companion, so a pair is not begun when just one would fit.
    if ((editSet == 1 && !SetHasRoomFor(1, {TerrainCellSizes()})) ||
        (editSet == 2 && !SetHasRoomFor(2, {unitCells, unitCells}))) {
        ShowSheetLimitRefusal();
        return;
    }
    int index = -1;
    if (editSet == 1) {
        int n = SymbolCount(1);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The wait cursor is taken off on both ways out. Qt stacks override cursors, so an
        // exception that skipped the restore would leave the wait cursor in place.
        try {
            // The name carries the count from before the addition, so a set of 12 symbols gets
            // "Map Sym 12".
            index = AddSymbolToSet(1, "Map Sym " + std::to_string(n), {}, {}, false);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        if (index >= 0) {
            GrowEffectsOfNewSymbol();
        }
    } else if (editSet == 2) {
        int n = SymbolCount(2);
        // Saved once with its companion, by the save below: a unit set on disk stays paired.
        index = AddSymbolToSet(2, "Unit Sym " + std::to_string(n), sizes, sizes, false);
        AddSymbolToSet(2, ".", sizes, sizes, false);
    }
    if (index < 0) {
        return;
    }
    FillSymbolList();
    SelectSymbolInList(index);
    SaveCurrentSymbol();
}

void TYrkSymEditor::CopySymClick() {
    // Settled before the row is read, for a save refills the list; the copy is then also made from
    // the saved pixels.
    AskSaveSymbol();
    int source = rowSymbol(lbSyms->currentRow());
    if (source < 0 || !IsSymbolSetKind(editSet)) {
        return;
    }
    // Copying unit symbol 4 takes 4 and 5, so the room for both is checked at once. The source has
    // to be the even one of a pair, which holds because the copy button is off for companions.
    std::vector<NewCellSizes> cells{CellSizesOf(editSet, source)};
    if (editSet == 2) {
        cells.push_back(CellSizesOf(2, source + 1));
    }
    if (!SetHasRoomFor(editSet, cells)) {
        ShowSheetLimitRefusal();
        return;
    }
    int copy = DuplicateSymbol(editSet, source, SymbolName(editSet, source) + " (Cpy)", false);
    if (copy < 0) {
        return;
    }
    if (editSet == 2) {
        // The companion is copied straight after its partner and again named ".", so that the two
        // copies keep the pairing of even and odd.
        DuplicateSymbol(2, source + 1, ".", false);
    }
    // Written once, with the order that lists the copy.
    ResetSymbolOrder(true, editSet);
    SaveSetControlFile(editSet);
    FillSymbolList();
    ResortAndReselect(editSet);
    // ResortAndReselect opens the main window's current symbol, which is still the source, so the
    // copy is chosen after it.
    SelectSymbolInList(copy);
    if (editSet == 1) {
        GrowEffectsOfNewSymbol();
    }
}

void TYrkSymEditor::XSymClick() {
    if (editSet == 1) {
        ShowMessageBox("Yarrowick Terrain",
                       "Symbols cannot be removed from a Yarrowick Terrain Set", 1);
    } else if (editSet == 2 && IsStockSymbolSet()) {
        ShowMessageBox("Yarrowick Symbols", "Symbols cannot be removed from the Yarrowick Unit Set",
                       1);
    }
}

void TYrkSymEditor::SaveImgClick() {
    SaveCurrentSymbol();
}

void TYrkSymEditor::switchEditedSet(int kind) {
    if (editSet == kind) {
        return;
    }
    // Comes before SelectSymbolForEdit, which changes editSet; a later save would go to the wrong
    // set.
    AskSaveSymbol();
    m_host->setEditorMode(kind == 1 ? emTerrainSymbolEdit : emUnitSymbolEdit);
    MM_ImportSheet->setEnabled(kind == 2);
    editZoom = 2;
    ZmLvMin->setEnabled(true);
    // Terrain starts with symbol 0 and units with the first one in display order.
    int first = kind == 1 ? 0 : FirstInDisplayOrder(2);
    if (SelectSymbolForEdit(kind, first) < 0) {
        EnableEditing(false);
        return;
    }
    FillSymbolList();
    UpdateEditMenu();
    LayoutDrawGrid();
    ClearUndoStack();
    ShowColourSwatches();
    EnableEditing(true);
    if (kind == 2) {
        SelectSymbolInList(first);
    } else {
        // The opened symbol is the main window's current one, so that a later reselection stays
        // in this set.
        m_host->setCurrentTerrainSymbol(first);
    }
}

void TYrkSymEditor::SE_EditMapSymsClick() {
    switchEditedSet(1);
}

void TYrkSymEditor::SE_EditUnitSymsClick() {
    switchEditedSet(2);
}

void TYrkSymEditor::MM_ImportSheetClick() {
    // The list is opened again afterwards, from its first symbol.
    AskSaveSymbol();
    if (QDialog* import = m_host->form("TYrkImportImgSheet")) {
        import->exec();
    }
    FillSymbolList();
    // The 0 is a symbol index, not a row: the highlighted row is wherever the order has placed
    // that symbol.
    SelectSymbolInList(0);
}

void TYrkSymEditor::MM_ForceReSortClick() {
    // Writes the set if sorting changed the order; the list is filled again in either case,
    // without opening a symbol.
    resortOrder(editSet);
    FillSymbolList();
}

void TYrkSymEditor::SE_ReSizeClick() {
    // The open symbol is loaded again at its new size.
    AskSaveSymbol();
    TReSizeSyms resize(this, [this] { m_host->redrawMap(); });
    resize.exec();
    // The cells changed size: the drawing masks and the open symbol's buffers follow them.
    if (IsSymbolSetKind(editSet)) {
        display::BuildSymbolMasks(SymbolSetOfKind(editSet), 0);
    }
    // SyncOrderWithSet refills the list and highlights its first row, so the open symbol is
    // remembered and chosen again. That also loads its buffers at the new cell size.
    int open = editSymbol;
    SyncOrderWithSet();
    if (open >= 0 && open < SymbolCount(editSet)) {
        SelectSymbolInList(open);
    }
    m_host->redrawMap();
}

void TYrkSymEditor::MM_ReIndexNameClick() {
    QDialog* prompt = m_host->form("TCWRGetString");
    if (prompt == nullptr) {
        return;
    }
    int result = prompt->exec();
    auto* edit = prompt->findChild<QLineEdit*>("CWRGetTxt");
    // Result 1 is an accepted dialog. A cancelled prompt, a missing field or an empty text leaves
    // the names alone.
    if (result != 1 || edit == nullptr) {
        return;
    }
    std::string text = platform::ToWindows1252(edit->text());
    if (text.empty()) {
        return;
    }
    // The renamed symbols are written at once, listed, and the current one opened again.
    AskSaveSymbol();
    if (ReplaceNamePrefix(m_host->currentTerrainSymbol(), text)) {
        ResetSymbolOrder(true, 1);
        SaveSetControlFile(1);
    }
    ResortAndReselect(1);
}

}  // namespace cwr
