/*
 * Builds the settings dialog in code and moves values between its controls and the shared
 * symbolEditorSettings. The constructor only creates and places controls; each show runs
 * FormActivate, which copies the settings in. A click on a candidate swatch repaints imgSetXClr
 * and nothing else, so the chosen colour lives in that picture until btnDoneClick reads it back.
 * Only btnDoneClick writes the shared settings, and it relies on FormActivate having filled the
 * controls first.
 */
#include "symbol_editor/symbol_editor_settings_dialog.h"

#include "platform/qt/up_down.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/symbol_editor_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace cwr {

namespace {

// A name's place in these tables is the index btnDoneClick stores, so moving an entry changes
// which style an already stored index selects.
const char* const penStyleNames[] = {"Solid", "Dash", "Dot", "Dash Dot", "Clear"};
const char* const brushStyleNames[] = {"Solid", "Clear",      "Diagonal A", "Diagonal B",
                                       "Cross", "Diag Cross", "Horizontal", "Vertical"};

// A label, an edit of at most three characters and its up-down over min..max.
platform::UpDown* AddNumberField(QWidget* group, const char* labelName, const char* caption,
                                 QLabel*& label, const char* editName, QLineEdit*& edit,
                                 const char* upDownName, int x, int y, int min, int max) {
    // The row takes 124 pixels from x: label, edit at x + 68, up-down at x + 108 with width 16. At
    // x = 8 it ends at 132, inside the 145 pixel pen group.
    label = new QLabel(caption, group);
    label->setObjectName(labelName);
    label->setGeometry(x, y + 3, 66, 16);
    edit = new QLineEdit(group);
    edit->setObjectName(editName);
    edit->setMaxLength(3);
    edit->setGeometry(x + 68, y, 40, 21);
    auto* upDown = new platform::UpDown(group);
    upDown->setObjectName(upDownName);
    upDown->setGeometry(x + 108, y, 16, 21);
    upDown->setRange(min, max);
    upDown->setAssociate(edit);
    return upDown;
}

// N is deduced from the table, so the range check follows the number of names when one is added or
// removed.
template <std::size_t N>
void FillStyleList(QComboBox* combo, const char* const (&names)[N], int index) {
    // FormActivate refills the list on each show; without the clear the names would pile up.
    combo->clear();
    for (const char* name : names) {
        combo->addItem(name);
    }
    // An index outside the table selects nothing: with five pen names, 5 becomes -1. OK then
    // stores -1 unless the user picks a style.
    combo->setCurrentIndex(index >= 0 && index < static_cast<int>(N) ? index : -1);
}

}  // namespace

// Prefers the typed text over the position. With a range of 1..255, "999" gives 255 and "0" gives
// 1, while an empty edit or "abc" falls through to position(). Surrounding spaces are ignored.
int UpDownValue(const platform::UpDown& upDown) {
    if (QLineEdit* edit = upDown.associate()) {
        bool ok = false;
        int typed = edit->text().trimmed().toInt(&ok);
        if (ok) {
            return std::clamp(typed, upDown.min(), upDown.max());
        }
    }
    return upDown.position();
}

// Leaves the controls without the current settings, which arrive with the first show. Every
// control has the dialog or one of its groups as parent, so Qt deletes them with it.
TSymEditPrefs::TSymEditPrefs(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("SymEditPrefs");
    setWindowTitle("Symbol Editor Settings");
    setFixedSize(324, 220);

    GroupBox2 = new QGroupBox("Pen", this);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setGeometry(8, 8, 145, 65);
    Sym_PnStyleCombo = new QComboBox(GroupBox2);
    Sym_PnStyleCombo->setObjectName("Sym_PnStyleCombo");
    Sym_PnStyleCombo->setGeometry(8, 16, 129, 21);
    Sym_PnWdUD = AddNumberField(GroupBox2, "Sktch_PenWdLbl", "Pen Width:", Sktch_PenWdLbl,
                                "Sktch_EB1", Sktch_EB1, "Sym_PnWdUD", 8, 40, 1, 255);

    GroupBox4 = new QGroupBox("Brush", this);
    GroupBox4->setObjectName("GroupBox4");
    GroupBox4->setGeometry(160, 8, 161, 65);
    Sym_BrStyleCombo = new QComboBox(GroupBox4);
    Sym_BrStyleCombo->setObjectName("Sym_BrStyleCombo");
    Sym_BrStyleCombo->setGeometry(8, 16, 145, 21);

    GroupBox3 = new QGroupBox("Air Brush", this);
    GroupBox3->setObjectName("GroupBox3");
    GroupBox3->setGeometry(8, 80, 313, 49);
    UpDown1 =
        AddNumberField(GroupBox3, "Label2", "Size", Label2, "Z1EB", Z1EB, "UpDown1", 8, 18, 0, 100);
    UpDown2 = AddNumberField(GroupBox3, "Label1", "Flow", Label1, "MaskEdit1", MaskEdit1, "UpDown2",
                             160, 18, 0, 100);

    GroupBox1 = new QGroupBox("Transparent Color", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 136, 313, 49);
    imgSetXClr = new PictureBox(GroupBox1);
    imgSetXClr->setObjectName("imgSetXClr");
    imgSetXClr->setGeometry(16, 20, 25, 18);
    // Swatches are 25 wide with a gap of 6: the first starts at 88 and the last at 88 + 31 * 6 =
    // 274, ending at 299 within the 313 pixel group. Their count must match the size of imgXClr
    // and of transparentColourCandidates.
    for (int i = 0; i < 7; ++i) {
        PictureBox* swatch = new PictureBox(GroupBox1);
        swatch->setObjectName(QString("imgXClr%1").arg(i + 1));
        swatch->setGeometry(88 + 31 * i, 20, 25, 18);
        // i is captured by value because the click comes long after the loop has ended. Candidates
        // count from 1, hence i + 1.
        connect(swatch, &PictureBox::pressed, this,
                [this, i](Qt::MouseButton, int, int) { imgXClrClick(i + 1); });
        imgXClr[static_cast<std::size_t>(i)] = swatch;
    }

    CheckBox1 = new QCheckBox("Draw Grid Overlay", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(8, 191, 150, 21);
    btnDone = new QPushButton("OK", this);
    btnDone->setObjectName("btnDone");
    btnDone->setGeometry(241, 191, 75, 25);
    connect(btnDone, &QPushButton::clicked, this, &TSymEditPrefs::btnDoneClick);
}

// Loads on every show and not just once, since the same dialog object can be shown again after the
// settings have changed.
void TSymEditPrefs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TSymEditPrefs::FormActivate() {
    const SymbolEditorSettings& s = symbolEditorSettings;
    imgSetXClr->fillColour(s.transparentDisplayColour);
    if (s.drawGridOverlay) {
        CheckBox1->setChecked(true);
    }
    UpDown1->setPosition(s.airBrushSize);
    UpDown2->setPosition(s.airBrushFlow);
    Sym_PnWdUD->setPosition(s.penWidth);
    FillStyleList(Sym_PnStyleCombo, penStyleNames, s.penStyleIndex);
    FillStyleList(Sym_BrStyleCombo, brushStyleNames, s.brushStyleIndex);
    // The swatches share their index with transparentColourCandidates, which is what lets
    // imgXClrClick find the colour from the number alone.
    for (std::size_t i = 0; i < imgXClr.size(); ++i) {
        imgXClr[i]->fillColour(transparentColourCandidates[i]);
    }
}

// Turns the number from 1 into an index from 0: candidate 6 reads entry 5, 0x00FF00. A number
// outside 1..7 makes at() throw std::out_of_range; 0 wraps to a huge index and throws as well.
void TSymEditPrefs::imgXClrClick(int candidate) {
    imgSetXClr->fillColour(transparentColourCandidates.at(static_cast<std::size_t>(candidate - 1)));
}

void TSymEditPrefs::btnDoneClick() {
    SymbolEditorSettings& s = symbolEditorSettings;
    // The picture's own pixel is the only record of the chosen colour, so whatever fills
    // imgSetXClr must cover its top left corner.
    s.transparentDisplayColour = imgSetXClr->pixelColour(0, 0);
    s.drawGridOverlay = CheckBox1->isChecked();
    // Goes through UpDownValue so that a number typed into the edit counts and is brought into
    // range before it is stored.
    s.penWidth = UpDownValue(*Sym_PnWdUD);
    s.penStyleIndex = Sym_PnStyleCombo->currentIndex();
    s.brushStyleIndex = Sym_BrStyleCombo->currentIndex();
    s.airBrushSize = UpDownValue(*UpDown1);
    s.airBrushFlow = UpDownValue(*UpDown2);
    // Hides the dialog with the Accepted result, after all values are stored, so a caller waiting
    // on it finds them in place.
    accept();
}

}  // namespace cwr
