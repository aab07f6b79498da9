/*
 * Tests the terrain palette, which lists the symbols of the current set by place type and sets
 * what the map commands will place. It works on globals: the symbol set, the chart of effects
 * beside it and the display order go in, while the current symbol, the editor mode and the place
 * mode come out. The set and chart therefore have to be in place before the palette is shown. Most
 * tests use a small set built in memory, where a symbol's index can be read off the list of names.
 * The last ones use a real battle, for the preview's pixels and for a swap to a shorter set.
 */
#include "editor_window/terrain_palette.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/terrain_placement.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "scenario/symbol_control_file.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/support/scenario/scripted_file_dialogs.h"
#include "platform/core/raster.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// A terrain set of a few groups of each placeable category, in name order.
const std::vector<std::string> paletteSymbols{
    "010101 Open Ground", "010102 Open Ground", "010201 Hill", "020301 Woods",
    "020302 Woods",       "020303 Woods",       "030101 Road", "030102 Road",
    "070101 Edge",        "080101 Ford",        "080102 Ford", "080201 Bridge"};

// Replaces the set and its chart in the globals. chartEntries may be less than the number of
// names, which leaves the last symbols without an entry, but not more, as it indexes names. The
// sort comes last because it works on the symbols just installed.
void InstallTerrainSet(const std::vector<std::string>& names, std::size_t chartEntries) {
    cwr::terrainSymbolSet = scenario::SymbolSet();
    for (const std::string& name : names) {
        cwr::terrainSymbolSet.symbols.push_back({name, {}});
    }
    cwr::terrainDefList.clear();
    for (std::size_t i = 0; i < chartEntries; ++i) {
        // The display text is the name without its six digits and the space: "020301 Woods" gives
        // "Woods". Names must have at least seven characters, or substr throws.
        cwr::terrainDefList.push_back({names[i].substr(7), 1, 1, 0, 0, 0});
    }
    cwr::SortTerrainDisplayOrder();
}

class TerrainPalette : public support::EditorOnScratchFolder {
protected:
    TerrainPalette() {
        // Installed before any test shows the palette, so its lists are filled from this set and
        // not from the one loaded at start-up.
        InstallTerrainSet(paletteSymbols, paletteSymbols.size());
        palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
    }

    std::vector<std::string> rows() const {
        std::vector<std::string> shown;
        for (int i = 0; i < palette->lbSyms->count(); ++i) {
            shown.push_back(palette->lbSyms->item(i)->text().toStdString());
        }
        return shown;
    }

    cwr::TCWRTerrain* palette = nullptr;
};

TEST_F(TerrainPalette, IsTheFormCreatedAtStartUp) {
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->windowTitle(), "Terrain Symbols");
}

TEST_F(TerrainPalette, ShowingItPlacesPrimaryTerrainCyclingFirstVariants) {
    palette->show();
    EXPECT_EQ(cwr::editorMode, 1);
    EXPECT_EQ(cwr::terrainPlaceMode, 1);
    EXPECT_EQ(palette->windowTitle(), "Primary Terrain");
    // Names starting with 01 are symbols 0, 1 and 2. The first four digits make the group, so 0
    // and 1 share a row and 2 has its own; while cycling, a row stands for a group and carries its
    // first variant.
    EXPECT_EQ(palette->paletteRowSymbols, (std::vector<int>{0, 2}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Open Ground", "Hill"}));
    EXPECT_EQ(cwr::CurrentTerrainSymbol, 0);
    EXPECT_FALSE(palette->udElv->isEnabled());
    EXPECT_FALSE(palette->udAtk->isEnabled());
    EXPECT_FALSE(palette->udMrl->isEnabled());
}

TEST_F(TerrainPalette, SpecializedListsEveryVariantAndAllowsOnlySelected) {
    palette->show();
    palette->placeMiscCB->click();
    EXPECT_EQ(cwr::editorMode, 2);
    EXPECT_TRUE(palette->cbSelectSyms->isChecked());
    EXPECT_EQ(cwr::terrainPlaceMode, 3);
    for (QRadioButton* mode : {palette->cbCycleSyms, palette->cbRandomSyms, palette->cbFillSyms}) {
        EXPECT_FALSE(mode->isEnabled()) << mode->objectName().toStdString();
    }
    // The 08 symbols are 9, 10 and 11. Although 9 and 10 are both of group 0801, each has a row,
    // because with only Selected allowed the variant has to be picked by hand.
    EXPECT_EQ(palette->paletteRowSymbols, (std::vector<int>{9, 10, 11}));
    EXPECT_TRUE(palette->udMrl->isEnabled());
    EXPECT_EQ(palette->windowTitle(), "Place Specialized Terrain");
}

TEST_F(TerrainPalette, LinearAndTransitionsFallBackFromRandomOrFillToCycle) {
    palette->show();
    for (QRadioButton* type : {palette->placeLineCB, palette->placeTransCB}) {
        for (QRadioButton* mode : {palette->cbRandomSyms, palette->cbFillSyms}) {
            // Back to primary terrain first, where Random and Fill are enabled. After a round they
            // are disabled, and a click on a disabled button does nothing, so the next round would
            // not start from the mode it is meant to test.
            palette->placePrimeCB->click();
            mode->click();
            type->click();
            EXPECT_TRUE(palette->cbCycleSyms->isChecked()) << type->objectName().toStdString();
            EXPECT_EQ(cwr::terrainPlaceMode, 1);
            EXPECT_FALSE(palette->cbRandomSyms->isEnabled());
            EXPECT_FALSE(palette->cbFillSyms->isEnabled());
            EXPECT_TRUE(palette->cbSelectSyms->isEnabled());
        }
    }
    palette->placeSecCB->click();
    EXPECT_TRUE(palette->cbRandomSyms->isEnabled());
    EXPECT_TRUE(palette->cbFillSyms->isEnabled());
}

TEST_F(TerrainPalette, ReShowingAfterAVariantWasPlacedSelectsTheRowOfItsGroup) {
    palette->show();
    palette->placeSecCB->click();
    EXPECT_EQ(palette->paletteRowSymbols, (std::vector<int>{3}));
    palette->hide();
    // Symbol 5 is the third variant of Woods, as if a cycling placement had moved on to it. The
    // list then has a row only for symbol 3, so showing the palette again has to find row 0 by the
    // group and step the current symbol back to 3.
    cwr::CurrentTerrainSymbol = 5;
    palette->show();
    EXPECT_EQ(palette->lbSyms->currentRow(), 0);
    EXPECT_EQ(cwr::CurrentTerrainSymbol, 3);
    palette->cbSelectSyms->click();
    EXPECT_EQ(palette->paletteRowSymbols, (std::vector<int>{3, 4, 5}));
    palette->lbSyms->setCurrentRow(2);
    EXPECT_EQ(cwr::CurrentTerrainSymbol, 5);
    palette->hide();
    palette->show();
    // With a row for each variant, symbol 5 has its own, so the same hide and show keeps the
    // choice at row 2.
    EXPECT_EQ(palette->lbSyms->currentRow(), 2);
}

TEST_F(TerrainPalette, AnEffectsChangeIsSharedWithEveryVariantOfTheGroup) {
    palette->show();
    palette->placeSecCB->click();
    ASSERT_EQ(cwr::CurrentTerrainSymbol, 3);
    palette->udCpm->press(platform::UpDownButton::Next);
    // Symbols 3, 4 and 5 are the Woods group. Symbol 6, the first Road, is the next one in the
    // list and shows that the change stops at the group's end.
    for (int symbol : {3, 4, 5}) {
        EXPECT_EQ(cwr::terrainDefList[symbol].moveCost, 2) << symbol;
    }
    EXPECT_EQ(cwr::terrainDefList[6].moveCost, 1);
    // Two steps down take the cost from 2 to 0, which is shown as "X" and not as a number.
    palette->udCpm->press(platform::UpDownButton::Prev);
    palette->udCpm->press(platform::UpDownButton::Prev);
    EXPECT_EQ(palette->CpmLbl->text(), "X");
    EXPECT_EQ(cwr::terrainDefList[5].moveCost, 0);
    // The range's end changes nothing.
    palette->udCpm->press(platform::UpDownButton::Prev);
    EXPECT_EQ(cwr::terrainDefList[5].moveCost, 0);
    palette->udAtk->press(platform::UpDownButton::Next);
    // One press brings the value to 5. It is read from symbol 4, which is not the selected one, to
    // show that the whole group shares it.
    EXPECT_EQ(cwr::terrainDefList[4].losBlocking, 5);
    palette->SymName->setText("Dark Woods");
    EXPECT_EQ(cwr::terrainDefList[5].displayText, "Dark Woods");
}

TEST_F(TerrainPalette, EffectsLabelsFollowThePlaceType) {
    // Set before the palette is shown, because the labels are filled from the chart when a symbol
    // is selected. Symbol 2 is Hill, on row 1 of primary terrain, and symbol 3 is the first Woods.
    cwr::terrainDefList[2].elevation = 3;
    cwr::terrainDefList[3].elevation = -1;
    cwr::terrainDefList[3].defenceModifier = 2;
    palette->show();
    EXPECT_EQ(palette->ElvLbl->text(), "-");
    // Showing a primary symbol sets its line-of-sight points to 100.
    EXPECT_EQ(cwr::terrainDefList[0].losBlocking, 100);
    EXPECT_EQ(palette->AtkLbl->text(), "100");
    palette->lbSyms->setCurrentRow(1);
    // The label does not show the stored number: an elevation of 3 reads "+10 m" for the hill, and
    // -1 reads "< Lvl" for the woods.
    EXPECT_EQ(palette->ElvLbl->text(), "+10 m");
    palette->placeSecCB->click();
    EXPECT_EQ(palette->ElvLbl->text(), "< Lvl");
    EXPECT_EQ(palette->DefLbl->text(), "2");
    EXPECT_EQ(palette->MrlLbl->text(), "-");
    EXPECT_EQ(palette->SymNamPan->text(), "Woods");
}

TEST_F(TerrainPalette, TransitionsDisableTheEffectsAndChangeNothing) {
    palette->show();
    palette->placeTransCB->click();
    EXPECT_EQ(cwr::editorMode, 2);
    EXPECT_FALSE(palette->gbTEC->isEnabled());
    for (QLabel* value :
         {palette->DefLbl, palette->MrlLbl, palette->CpmLbl, palette->AtkLbl, palette->ElvLbl}) {
        EXPECT_EQ(value->text(), "-");
    }
    ASSERT_EQ(cwr::CurrentTerrainSymbol, 8);
    scenario::tecdefs_struct before = cwr::terrainDefList[8];
    // The handler is called directly, since a button in a disabled group takes no press. Setting
    // the text likewise sends its signal though the field is disabled, so both handlers have to
    // refuse the change themselves.
    palette->udCpmClick(platform::UpDownButton::Next);
    palette->SymName->setText("Changed");
    EXPECT_EQ(cwr::terrainDefList[8], before);
}

TEST_F(TerrainPalette, HidingOrClosingThePaletteShowsTheUnitsAgain) {
    palette->show();
    palette->CheckBox1->click();
    EXPECT_EQ(cwr::showUnits, 0);
    // Units hidden by the check box must not stay hidden once the box is out of reach, so hiding
    // the palette clears the box and shows them again. The second half checks the same for the
    // Done button, which also ends the place mode.
    palette->hide();
    EXPECT_EQ(cwr::showUnits, 1);
    EXPECT_FALSE(palette->CheckBox1->isChecked());
    palette->show();
    palette->CheckBox1->click();
    palette->btnDne->click();
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(cwr::showUnits, 1);
    EXPECT_FALSE(palette->CheckBox1->isChecked());
    EXPECT_EQ(cwr::editorMode, 0);
    EXPECT_EQ(m_form->InfLbl->text(), "Battle Active.");
}

TEST_F(TerrainPalette, ClosingItWhileHiddenShowsTheUnitsAgain) {
    palette->show();
    palette->CheckBox1->click();
    palette->hide();
    m_form->SetBattleActiveText();
    // Hiding has already brought the units back, so a mode is set by hand to give closing
    // something to do. QWidget::close sends its event to a hidden widget too, and the mode must
    // return to 0 from there.
    cwr::editorMode = 2;
    palette->close();
    EXPECT_EQ(cwr::showUnits, 1);
    EXPECT_FALSE(palette->CheckBox1->isChecked());
    EXPECT_EQ(cwr::editorMode, 0);
}

// The entries are the battle's, in memory: the set's chart is written only by a command.
TEST_F(TerrainPalette, ShowingItAfterSymbolsWereAddedGivesThemEntriesAndWritesNoChart) {
    // Ten entries for twelve symbols: 10 and 11 have none. Showing the palette has to fill the gap
    // before it reads the chart by symbol index, and the added entries get "?" as their text.
    InstallTerrainSet(paletteSymbols, 10);
    std::string chart = m_scratch.file("symbol sets/yrkTer.tec");
    // With the file removed, any write of the chart would bring it back, so its absence at the end
    // is the proof.
    std::filesystem::remove(chart);
    palette->show();
    ASSERT_EQ(cwr::terrainDefList.size(), paletteSymbols.size());
    EXPECT_EQ(cwr::terrainDefList[11].displayText, "?");
    EXPECT_FALSE(std::filesystem::exists(chart));
}

TEST_F(TerrainPalette, ATypeWithoutSymbolsLeavesAnEmptyDisabledList) {
    InstallTerrainSet({"010101 Open Ground", "020101 Grass"}, 2);
    palette->show();
    palette->placeMiscCB->click();
    EXPECT_TRUE(palette->paletteRowSymbols.empty());
    EXPECT_FALSE(palette->lbSyms->isEnabled());
    // The current symbol stays at 0, chosen while primary terrain was shown, so code that indexes
    // the set with it still finds a symbol.
    EXPECT_EQ(cwr::CurrentTerrainSymbol, 0);
}

}  // namespace

namespace {

using StockTerrainPalette = support::EditorWithBattle;

// The preview shows the chosen hex on nothing: outside the hex the picture is transparent, inside
// it holds the symbol's own pixels.
TEST_F(StockTerrainPalette, ThePreviewShowsTheHexWithoutABackground) {
    auto* palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
    ASSERT_NE(palette, nullptr);
    palette->show();
    ASSERT_GE(cwr::CurrentTerrainSymbol, 0);
    const QImage preview = palette->Image1->pixmap().toImage();
    ASSERT_FALSE(preview.isNull());
    // Index 2 selects one of the set's sizes. The cell, the sheet, the mask and HexCellSize must
    // all use the same one, as the cell's position is only valid on its own sheet.
    const auto& cell =
        cwr::terrainSymbolSet.symbols.at(std::size_t(cwr::CurrentTerrainSymbol)).cells[2];
    const platform::Raster& sheet = cwr::terrainSymbolSet.sheets[2];
    const platform::Mask& mask = cwr::terrainSymbolSet.masks[2];
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            const QColor shown = preview.pixelColor(x, y);
            // The preview may be larger than the cell. The size is tested first so that the mask
            // is not read beyond the cell, where a neighbouring symbol could lie.
            const bool inCell = x < cwr::HexCellSize[2].width && y < cwr::HexCellSize[2].height;
            // A mask value of 255 marks a pixel outside the hex, so the picture must be fully
            // transparent there. Other pixels have to equal the sheet's colour exactly.
            if (!inCell || mask.value(cell.left + x, cell.top + y) == 255) {
                ASSERT_EQ(shown.alpha(), 0) << x << "," << y;
                ++clear;
            } else {
                ASSERT_EQ(shown.rgba(),
                          platform::ToQtArgb(sheet.pixel(cell.left + x, cell.top + y)))
                    << x << "," << y;
                ++solid;
            }
        }
    }
    // Both kinds of pixel must occur, or one branch of the loop would have passed without checking
    // anything.
    EXPECT_GT(clear, 0);
    EXPECT_GT(solid, 0);
}

}  // namespace

namespace {

// The sample battle open on a scratch program folder beside "Small", the stock terrain set cut
// after its first symbols.
class TerrainSetChange : public support::EditorOnScratchFolder {
protected:
    static constexpr int smallCount = 150;
    TerrainSetChange() {
        openSample("Ashford Crossing 1327.yrk");
        // A copy of the battle's set, so cutting it down leaves the open battle on the full one
        // until the swap.
        scenario::SymbolSet small = cwr::terrainSymbolSet;
        small.symbols.resize(smallCount);
        // The old order list names symbols that are now cut off, so it is built anew as 0 to 149.
        // The separate symbol count is brought in line as well.
        small.symbolOrderList.clear();
        for (int i = 0; i < smallCount; ++i) {
            small.symbolOrderList.push_back(i);
        }
        small.symbolCount = smallCount;
        std::string name = "Small";
        // The save returns a message, empty when it succeeded. EXPECT is used because ASSERT
        // cannot be used in a constructor.
        EXPECT_EQ(scenario::SaveSymbolSetFiles(name, 1, small, true, {}), "");
        palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
    }
    cwr::TCWRTerrain* palette = nullptr;
    support::ScriptedFileDialogs dialogs;
};

TEST_F(TerrainSetChange, AfterASwapToASmallerSetEveryListAndCommandIndexesOnlyItsSymbols) {
    ASSERT_NE(palette, nullptr);
    palette->show();
    // The old order must be longer than the new set. Otherwise an order list left over from before
    // the swap would hold no index out of range and the checks below could not catch it.
    ASSERT_GT(cwr::terrainDisplayOrder.size(), std::size_t{smallCount});
    dialogs.answers.push_back(m_scratch.file("symbol sets/Small.yts"));
    m_form->MM_SwapTerSet->trigger();
    ASSERT_EQ(cwr::terrainSymbolSet.symbols.size(), std::size_t{smallCount});
    EXPECT_EQ(cwr::terrainDisplayOrder.size(), std::size_t{smallCount});
    const auto inSet = [](int symbol) { return symbol >= 0 && symbol < smallCount; };
    for (int symbol : cwr::terrainDisplayOrder) {
        EXPECT_TRUE(inSet(symbol)) << symbol;
    }
    ASSERT_FALSE(palette->paletteRowSymbols.empty());
    for (int symbol : palette->paletteRowSymbols) {
        EXPECT_TRUE(inSet(symbol)) << "a palette row of the old set: " << symbol;
    }
    EXPECT_TRUE(inSet(cwr::CurrentTerrainSymbol));
    // A hex five rows and five columns in, away from the map's edge: with 20 columns its index is
    // 105.
    const int inner = 5 * cwr::mapColumns + 5;
    for (int row = 0; row < palette->lbSyms->count(); ++row) {
        // Selecting a row sets the current symbol, and the placing call after it uses that symbol.
        // Going through all rows shows that none leads to an index beyond the set.
        palette->lbSymsClick(row);
        EXPECT_NO_THROW(cwr::PlacePrimaryTerrain(inner)) << row;
    }
    EXPECT_NO_THROW(m_form->MM_RndPrime->trigger());
    for (cwr::hextype_struct& hex : cwr::hexList) {
        // -1 means no overlay. Clearing them first removes those placed with the old set, so
        // whatever the check below finds was put there by the two commands that follow.
        hex.overlay.fill(-1);
    }
    m_form->MM_RndGrass->trigger();
    m_form->MM_AddBorder->trigger();
    int grass = 0;
    for (const cwr::hextype_struct& hex : cwr::hexList) {
        for (int overlay : hex.overlay) {
            EXPECT_LT(overlay, smallCount) << "an overlay the set does not have";
            // Empty places hold -1: they pass the range check above and are not counted. The total
            // then shows that the range check had real overlays to look at.
            grass += overlay >= 0 ? 1 : 0;
        }
    }
    EXPECT_GT(grass, 0) << "the one grass symbol the set has is placed";
}

TEST_F(TerrainSetChange, TheCaltropsModeTakesOnlySymbolsOfTheNewSet) {
    m_form->PlaceCaltrops1->trigger();
    ASSERT_EQ(cwr::editorMode, 14);
    ASSERT_FALSE(cwr::caltropsSymbolList.empty());
    // A set that ends before the last caltrops symbol.
    const int last =
        *std::max_element(cwr::caltropsSymbolList.begin(), cwr::caltropsSymbolList.end());
    scenario::SymbolSet cut = cwr::terrainSymbolSet;
    // Indexes run from 0 to one less than the size, so a set of size last just loses that symbol:
    // if the highest is 40, symbols 0 to 39 remain.
    cut.symbols.resize(static_cast<std::size_t>(last));
    cut.symbolOrderList.clear();
    for (int i = 0; i < last; ++i) {
        cut.symbolOrderList.push_back(i);
    }
    cut.symbolCount = last;
    std::string name = "Cut";
    ASSERT_EQ(scenario::SaveSymbolSetFiles(name, 1, cut, true, {}), "");
    dialogs.answers.push_back(m_scratch.file("symbol sets/Cut.yts"));
    // The swap happens while the caltrops mode is on, so the list made on entering it still names
    // the cut symbol. It has to be brought in line with the new set without the mode being chosen
    // again.
    m_form->MM_SwapTerSet->trigger();
    ASSERT_EQ(cwr::terrainSymbolSet.symbols.size(), static_cast<std::size_t>(last));
    for (int symbol : cwr::caltropsSymbolList) {
        EXPECT_LT(symbol, last);
    }
}

}  // namespace
