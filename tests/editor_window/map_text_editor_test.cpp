/*
 * Drives the map text dialog on a sample battle and checks what its controls write into the shared
 * text list. The fixture empties that list first, so a test starts either from no text or from the
 * ones placeTexts adds. Each test opens the dialog with ShowMapTextEditor, works its controls and
 * then reads mapTextList, the hexes' mapTextIndex or ZoomLevel. A text and its hex point at each
 * other by index, and creating or removing a text has to keep both sides in step.
 */
#include "editor_window/map_text_editor.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "tests/editor_window/dialog_fixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using platform::UpDownButton;

// The sample map without texts, at zoom level 1.
class MapTextDialog : public support::EditorWithBattle {
protected:
    MapTextDialog() {
        cwr::mapTextList.clear();
        for (cwr::hextype_struct& hex : cwr::hexList) {
            // The list was just emptied, so an index left on a hex would point past its end; -1
            // stands for no text.
            hex.mapTextIndex = -1;
        }
        m_form->SetZoomLevel(1, 0);
        m_dialog = cwr::AddLocation;
        hexA = 4 * cwr::mapColumns + 6;
    }

    // Texts on hexes 2 * mapColumns + 2 + i, i = 0..count-1.
    static void placeTexts(int count) {
        for (int i = 0; i < count; ++i) {
            cwr::mapText_struct entry;
            // The texts lie side by side in row 2 from column 2 on. The index i stored in the hex
            // is right only while the list is empty at the start of the call.
            entry.hexIndex = 2 * cwr::mapColumns + 2 + i;
            entry.text = "Text " + std::to_string(i);
            entry.fontName = "Arial";
            entry.fontSize = {10, 18, 26};
            entry.levelFlags = {1, 1, 1};
            cwr::hexList.at(std::size_t(entry.hexIndex)).mapTextIndex = i;
            cwr::mapTextList.push_back(entry);
        }
    }

    // Looks the entry up afresh on each call, because editedText and the list can change between
    // calls. With no text being edited, at() throws instead of reading outside the list.
    cwr::mapText_struct& edited() { return cwr::mapTextList.at(std::size_t(m_dialog->editedText)); }

    cwr::TAddLocation* m_dialog = nullptr;
    int hexA = 0;
};

TEST_F(MapTextDialog, AClickOnAHexWithoutTextCreatesTheDefaultText) {
    ASSERT_NE(m_dialog, nullptr);
    cwr::ShowMapTextEditor(hexA);
    EXPECT_TRUE(m_dialog->isVisible());
    ASSERT_EQ(cwr::mapTextList.size(), 1u);
    const cwr::mapText_struct& t = cwr::mapTextList[0];
    EXPECT_EQ(t.text, "Map Text");
    EXPECT_EQ(t.fontName, "Kelt");
    EXPECT_EQ(t.colour, 0xFFFFFF);
    EXPECT_EQ(t.fontSize, (std::array<std::uint8_t, 3>{10, 18, 26}));
    EXPECT_EQ(t.levelFlags, (std::array<std::uint8_t, 3>{1, 1, 1}));
    EXPECT_EQ(t.hexIndex, hexA);
    EXPECT_EQ(cwr::hexList[std::size_t(hexA)].mapTextIndex, 0);
    EXPECT_EQ(m_dialog->LocText->text(), "Map Text");
    EXPECT_EQ(m_dialog->TSze[2]->text(), "26");
    // Typing reaches the list at once, with no confirming click. The level flags are read again to
    // show that storing a text leaves them alone.
    m_dialog->LocText->setText("Carrow Ford");
    EXPECT_EQ(cwr::mapTextList[0].text, "Carrow Ford");
    EXPECT_EQ(cwr::mapTextList[0].levelFlags, (std::array<std::uint8_t, 3>{1, 1, 1}));
}

TEST_F(MapTextDialog, OpeningMarksTheShownLevelAndALevelClickZoomsTheMap) {
    cwr::ShowMapTextEditor(hexA);
    EXPECT_EQ(cwr::ZoomLevel, 1);
    EXPECT_EQ(m_dialog->FSzePan[1]->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(m_dialog->FSzePan[0]->frameShadow(), QFrame::Raised);
    EXPECT_EQ(m_dialog->UpDown[1]->position(), 18);
    // The click argument counts from one while panels and zoom levels count from zero, so 3
    // selects panel 2 and zoom level 2.
    m_dialog->FSzePanClick(3);
    EXPECT_EQ(cwr::ZoomLevel, 2);
    EXPECT_EQ(m_dialog->FSzePan[2]->frameShadow(), QFrame::Sunken);
}

TEST_F(MapTextDialog, SizesStopAtZeroAndAtTheTop) {
    placeTexts(1);
    // Both outer sizes lie close to the limits of a byte. Five steps down from 3 must stop at 0,
    // and eight steps up from 250 would reach 258, which wraps to 2 in a uint8_t unless held at
    // 255.
    cwr::mapTextList[0].fontSize = {3, 18, 250};
    cwr::ShowMapTextEditor(cwr::mapTextList[0].hexIndex);
    for (int i = 0; i < 5; ++i) {
        m_dialog->UpDown[0]->press(UpDownButton::Prev);
    }
    EXPECT_EQ(edited().fontSize[0], 0);
    EXPECT_EQ(m_dialog->TSze[0]->text(), "0");
    // The dialog opened at zoom level 1; pressing the size buttons of level 0 has also switched
    // the map to that level.
    EXPECT_EQ(cwr::ZoomLevel, 0);
    for (int i = 0; i < 8; ++i) {
        m_dialog->UpDown[2]->press(UpDownButton::Next);
    }
    EXPECT_EQ(edited().fontSize[2], 255);
}

TEST_F(MapTextDialog, LoadedStylesAreKeptAndToggledOneByOne) {
    placeTexts(1);
    // 0x50 is 0x40 and 0x10, which tick bold and underline. The italic click adds 0x20 and gives
    // 0x70, so the other two bits have to survive it.
    cwr::mapTextList[0].style = 0x50;
    cwr::ShowMapTextEditor(cwr::mapTextList[0].hexIndex);
    EXPECT_TRUE(m_dialog->TxtBld->isChecked());
    EXPECT_TRUE(m_dialog->TxtUnd->isChecked());
    EXPECT_FALSE(m_dialog->TxtItl->isChecked());
    m_dialog->TxtItl->click();
    EXPECT_EQ(cwr::mapTextList[0].style, 0x70);
    m_dialog->ExitBtn->click();
    EXPECT_EQ(cwr::mapTextList[0].style, 0x70);
    EXPECT_EQ(cwr::editorMode, 0);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(MapTextDialog, AMissingFontBecomesTheFirstSystemFontAtTheNextStore) {
    ASSERT_FALSE(cwr::systemFontNames.empty());
    placeTexts(1);
    cwr::mapTextList[0].fontName = "No Such Font Anywhere";
    cwr::ShowMapTextEditor(cwr::mapTextList[0].hexIndex);
    // Opening alone must not alter the stored name, even though the font box already shows entry
    // 0. The replacement is written with the next edit, here the new text.
    EXPECT_EQ(cwr::mapTextList[0].fontName, "No Such Font Anywhere");
    EXPECT_EQ(m_dialog->FntBox->currentIndex(), 0);
    m_dialog->LocText->setText("Stored");
    EXPECT_EQ(cwr::mapTextList[0].fontName, cwr::systemFontNames[0]);
}

TEST_F(MapTextDialog, TheColourDialogSetsTheColourAndCancelKeepsIt) {
    cwr::ShowMapTextEditor(hexA);
    // The handler has to be in place before cpanClick, which does not return until the colour
    // dialog closes.
    support::WhenModalShown([](QWidget& modal) {
        auto* dialog = qobject_cast<QColorDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(200, 10, 20));
        dialog->accept();
    });
    m_dialog->cpanClick();
    // The stored colour keeps red in the lowest byte: 200, 10 and 20 are 0xC8, 0x0A and 0x14,
    // which read from blue down to red give 0x140AC8.
    EXPECT_EQ(cwr::mapTextList[0].colour, 0x140AC8);
    support::WhenModalShown([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    m_dialog->cpanClick();
    EXPECT_EQ(cwr::mapTextList[0].colour, 0x140AC8);
}

TEST_F(MapTextDialog, RemovingATextRenumbersTheLaterTexts) {
    placeTexts(5);
    // The hexes are noted before the removal, because afterwards entries 3 and 4 have moved down
    // to 2 and 3 and entry 2 is a different text.
    const int removedHex = cwr::mapTextList[2].hexIndex;
    const int thirdHex = cwr::mapTextList[3].hexIndex;
    const int fourthHex = cwr::mapTextList[4].hexIndex;
    cwr::ShowMapTextEditor(removedHex);
    m_dialog->RemveBtn->click();
    EXPECT_FALSE(m_dialog->isVisible());
    ASSERT_EQ(cwr::mapTextList.size(), 4u);
    EXPECT_EQ(cwr::mapTextList[2].text, "Text 3");
    EXPECT_EQ(cwr::hexList[std::size_t(removedHex)].mapTextIndex, -1);
    EXPECT_EQ(cwr::hexList[std::size_t(thirdHex)].mapTextIndex, 2);
    EXPECT_EQ(cwr::hexList[std::size_t(fourthHex)].mapTextIndex, 3);
    // Without a text the dialog offers nothing to remove.
    cwr::ShowMapTextEditor(-1);
    EXPECT_FALSE(m_dialog->RemveBtn->isEnabled());
    EXPECT_EQ(m_dialog->LocText->text(), "-");
    // Calls the handler directly, since a click on the disabled button would not reach it. The
    // handler itself has to leave the list alone when no text is being edited.
    m_dialog->RemveBtnClick();
    EXPECT_EQ(cwr::mapTextList.size(), 4u);
}

}  // namespace
