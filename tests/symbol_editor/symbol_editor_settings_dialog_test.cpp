/*
 * Checks that the settings dialog fills its controls from the global symbolEditorSettings when it
 * is shown and writes them back when its done button is clicked, while a plain close changes
 * nothing. The dialog and the tests meet only in that global, so a test sets it before show and
 * reads it after the click.
 */
#include "symbol_editor/symbol_editor_settings_dialog.h"

#include "platform/qt/up_down.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/symbol_editor_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cwr {
namespace {

class SymEditPrefsTest : public ::testing::Test {
protected:
    // The global outlives each test, so it is reset on both sides. The dialog member is built
    // before this runs and picks up its values on show.
    void SetUp() override { symbolEditorSettings = SymbolEditorSettings{}; }
    void TearDown() override { symbolEditorSettings = SymbolEditorSettings{}; }

    TSymEditPrefs prefs;
};

TEST_F(SymEditPrefsTest, ShowingLoadsTheSettingsAndTheCandidateSwatches) {
    symbolEditorSettings.transparentDisplayColour = 0xC0C0C0;
    symbolEditorSettings.penWidth = 7;
    symbolEditorSettings.penStyleIndex = 3;
    symbolEditorSettings.brushStyleIndex = 5;
    symbolEditorSettings.airBrushSize = 12;
    symbolEditorSettings.airBrushFlow = 30;
    prefs.show();
    EXPECT_EQ(prefs.windowTitle(), "Symbol Editor Settings");
    EXPECT_EQ(prefs.imgSetXClr->pixelColour(0, 0), 0xC0C0C0u);
    EXPECT_EQ(prefs.Sym_PnWdUD->position(), 7);
    EXPECT_EQ(prefs.Sktch_EB1->text(), "7");
    EXPECT_EQ(prefs.UpDown1->position(), 12);
    EXPECT_EQ(prefs.UpDown2->position(), 30);
    ASSERT_EQ(prefs.Sym_PnStyleCombo->count(), 5);
    // The style indexes count from zero: 3 is the fourth of five pen styles, and 5 below is the
    // sixth of eight brush styles.
    EXPECT_EQ(prefs.Sym_PnStyleCombo->currentText(), "Dash Dot");
    ASSERT_EQ(prefs.Sym_BrStyleCombo->count(), 8);
    EXPECT_EQ(prefs.Sym_BrStyleCombo->currentText(), "Diag Cross");
    EXPECT_TRUE(prefs.CheckBox1->isChecked());
    EXPECT_EQ(prefs.imgXClr[0]->pixelColour(0, 0), 0x0000FFu);
    EXPECT_EQ(prefs.imgXClr[6]->pixelColour(24, 17), 0x00FFFFu);
}

TEST_F(SymEditPrefsTest, OkStoresEveryControl) {
    prefs.show();
    prefs.imgXClrClick(3);
    prefs.CheckBox1->setChecked(false);
    // 300 is beyond the pen width's range and is stored as its upper limit, 255.
    prefs.Sktch_EB1->setText("300");
    prefs.UpDown1->setPosition(0);
    prefs.MaskEdit1->setText("50");
    prefs.Sym_PnStyleCombo->setCurrentIndex(4);
    // -1 leaves the combo without a choice, and it is stored as it is.
    prefs.Sym_BrStyleCombo->setCurrentIndex(-1);
    prefs.btnDone->click();
    EXPECT_EQ(prefs.result(), QDialog::Accepted);
    const SymbolEditorSettings& s = symbolEditorSettings;
    EXPECT_EQ(s.transparentDisplayColour, 0xFF0000u);
    EXPECT_FALSE(s.drawGridOverlay);
    EXPECT_EQ(s.penWidth, 255);
    EXPECT_EQ(s.airBrushSize, 0);
    EXPECT_EQ(s.airBrushFlow, 50);
    EXPECT_EQ(s.penStyleIndex, 4);
    EXPECT_EQ(s.brushStyleIndex, -1);
}

TEST_F(SymEditPrefsTest, ClosingWithoutOkKeepsTheSettings) {
    prefs.show();
    prefs.imgXClrClick(1);
    prefs.Sktch_EB1->setText("9");
    prefs.close();
    EXPECT_EQ(symbolEditorSettings.transparentDisplayColour, 0x00FF00u);
    EXPECT_EQ(symbolEditorSettings.penWidth, 1);
}

TEST_F(SymEditPrefsTest, AnUncheckedGridIsNotResetWhenTheSettingIsOff) {
    prefs.show();
    prefs.CheckBox1->setChecked(true);
    // Showing ticks the box when the setting is on but does not clear it when the setting is off,
    // so the tick from before survives the second show.
    symbolEditorSettings.drawGridOverlay = false;
    prefs.hide();
    prefs.show();
    EXPECT_TRUE(prefs.CheckBox1->isChecked());
}

}  // namespace
}  // namespace cwr
