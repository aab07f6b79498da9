/*
 * Edits the text entry attached to a map hex, with its font, colour, style and a size for each of
 * three zoom levels. OpenMapTextEditor finds or creates the entry and LoadMapText copies it into
 * the dialog's own fields. User changes alter those fields, and StoreMapText writes them all back
 * and redraws the map, so edits show at once. Entries are linked by index: a hex holds its entry's
 * position in mapTextList, and editedText holds the one being edited, or -1. The loading flag
 * keeps the filling of controls from being taken for user edits.
 */
#include "editor_window/map_text_editor.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/text_convert.h"
#include "platform/qt/checked.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cwr {

// The dialog most recently built; the constructor sets it and the destructor clears it.
TAddLocation* AddLocation = nullptr;

namespace {

// Bits of the stored style in the order bold, italic, underline, the same order as styleFlags and
// the check boxes. A style of 0x50 is bold and underlined.
constexpr std::array<int, 3> styleBits{0x10, 0x20, 0x40};

QColor ToQColor(int colour) {
    // Red is in the lowest byte: 0xFF8040 has red 0x40, green 0x80 and blue 0xFF.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int FromQColor(const QColor& colour) {
    return static_cast<int>(platform::MakeColour(colour.red(), colour.green(), colour.blue()));
}

}  // namespace

TAddLocation::TAddLocation(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("TAddLocation");
    setWindowTitle("Map Text");
    setFixedSize(400, 290);
    setWindowOpacity(225.0 / 255.0);

    gbFont = DialogGroup(this, "gbFont", "Font", {10, 10, 380, 80});
    FntBox = DialogCombo(gbFont, "FntBox", {8, 20, 220, 22});
    DialogLabel(gbFont, "lblColor", "Color", {240, 20, 40, 20});
    cpan = new QFrame(gbFont);
    cpan->setObjectName("cpan");
    cpan->setGeometry(284, 18, 40, 24);
    cpan->setFrameShape(QFrame::Box);
    cpan->setAutoFillBackground(true);
    // A QFrame has no clicked signal, so clicks on the colour field and the size panels are caught
    // in eventFilter.
    cpan->installEventFilter(this);
    TxtBld = DialogCheck(gbFont, "TxtBld", "Bold", {8, 52, 80, 20});
    TxtItl = DialogCheck(gbFont, "TxtItl", "Italic", {96, 52, 80, 20});
    TxtUnd = DialogCheck(gbFont, "TxtUnd", "Underline", {184, 52, 90, 20});

    gbText = DialogGroup(this, "gbText", "Text", {10, 96, 380, 52});
    LocText = new QLineEdit(gbText);
    LocText->setObjectName("LocText");
    LocText->setGeometry(8, 20, 364, 22);
    LocText->setMaxLength(80);
    platform::TakeOnlyWindows1252(LocText);

    gbSize = DialogGroup(this, "gbSize", "Size", {10, 154, 380, 86});
    const char* panelNames[3] = {"FSzePan1", "FSzePan2", "FSzePan3"};
    const char* upDownNames[3] = {"UpDown1", "UpDown2", "UpDown3"};
    const char* labelNames[3] = {"TSze1", "TSze2", "TSze3"};
    for (int i = 0; i < 3; ++i) {
        const int x = 8 + i * 124;
        FSzePan[i] = new QFrame(gbSize);
        FSzePan[i]->setObjectName(panelNames[i]);
        FSzePan[i]->setGeometry(x, 20, 116, 24);
        FSzePan[i]->setFrameShape(QFrame::Panel);
        FSzePan[i]->setFrameShadow(QFrame::Raised);
        FSzePan[i]->installEventFilter(this);
        DialogLabel(FSzePan[i], "lblLevel", QString("Level %1").arg(i + 1), {8, 3, 100, 18});
        UpDown[i] = DialogUpDown(gbSize, upDownNames[i], {x, 52, 36, 20}, 0, 255, 1);
        TSze[i] = DialogLabel(gbSize, labelNames[i], "", {x + 42, 52, 70, 20});
        // Levels are counted from 1 in the handlers and from 0 in the arrays, hence i + 1. The
        // lambda copies i, as the loop variable is gone when the click comes.
        connect(UpDown[i], &platform::UpDown::clicked, this,
                [this, i](platform::UpDownButton button) { UpDownClick(i + 1, button); });
    }
    RemveBtn = DialogButton(this, "RemveBtn", "Remove", {10, 252, 90, 28});
    ExitBtn = DialogButton(this, "ExitBtn", "Done", {300, 252, 90, 28});

    // textChanged also fires when code sets the text, so loading is needed to guard it. The
    // activated and clicked signals below come from the user and not from setCurrentIndex or
    // setChecked.
    connect(LocText, &QLineEdit::textChanged, this, &TAddLocation::LocTextChange);
    connect(FntBox, &QComboBox::activated, this, &TAddLocation::FntBoxChange);
    connect(TxtBld, &QCheckBox::clicked, this, &TAddLocation::TxtBldClick);
    connect(TxtItl, &QCheckBox::clicked, this, &TAddLocation::TxtItlClick);
    connect(TxtUnd, &QCheckBox::clicked, this, &TAddLocation::TxtUndClick);
    connect(RemveBtn, &QPushButton::clicked, this, &TAddLocation::RemveBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &TAddLocation::ExitBtnClick);
    FormCreate();
    AddLocation = this;
}

TAddLocation::~TAddLocation() {
    // If a later dialog has taken over the pointer, it must not be cleared here.
    if (AddLocation == this) {
        AddLocation = nullptr;
    }
}

void TAddLocation::FormCreate() {
    FntBox->clear();
    // Rows keep the order of systemFontNames, because FntBoxChange uses the row as an index into
    // that list.
    for (const std::string& name : systemFontNames) {
        FntBox->addItem(QString::fromStdString(name));
    }
}

bool TAddLocation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == cpan) {
            cpanClick();
            // The release is used up here and does not reach the frame. Other events go on to
            // QDialog.
            return true;
        }
        for (int i = 0; i < 3; ++i) {
            if (watched == FSzePan[i]) {
                FSzePanClick(i + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAddLocation::keyPressEvent(QKeyEvent* event) {
    // Without border icons the dialog is left by "Done" or "Remove" only.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TAddLocation::hasText() const {
    // Checks the upper end as well, so an index left over from a longer list does not count as a
    // text.
    return editedText >= 0 && editedText < static_cast<int>(mapTextList.size());
}

// Opening a hex without a text adds an entry to the list at once, before the user types anything.
// A negative hex leaves the dialog with its controls disabled.
void TAddLocation::OpenMapTextEditor(int hex) {
    loading = true;
    if (hex < 0) {
        dialogHex = -1;
        EnableMapTextControls(false);
        loading = false;
        return;
    }
    dialogHex = hex;
    editedText = hexList.at(static_cast<std::size_t>(hex)).mapTextIndex;
    if (editedText < 0) {
        CreateMapText();
    }
    LoadMapText();
    // Zoom levels 0 to 2 match text levels 1 to 3. As loading is set, this marks the panel of the
    // present zoom without moving the map.
    SelectTextZoomLevel(ZoomLevel + 1);
    EnableMapTextControls(true);
    ShowTextSizes();
    RemveBtn->setEnabled(true);
    RedrawEditorMap(this);
    loading = false;
}

// Lets go of the entry and the hex without storing or removing anything, so the lists stay as they
// are.
void TAddLocation::ReleaseRecord() {
    hide();
    loading = true;
    editedText = -1;
    dialogHex = -1;
    EnableMapTextControls(false);
    RemveBtn->setEnabled(false);
    loading = false;
}

void TAddLocation::CreateMapText() {
    mapText_struct entry;
    entry.hexIndex = dialogHex;
    entry.text = "Map Text";
    entry.fontName = "Kelt";
    entry.colour = 0xFFFFFF;
    entry.fontSize = {10, 18, 26};
    entry.levelFlags = {1, 1, 1};
    entry.style = 0;
    // The entry goes to the end, so no existing index shifts, and the new index is the size minus
    // one. The hex and the entry then refer to each other.
    mapTextList.push_back(entry);
    editedText = static_cast<int>(mapTextList.size()) - 1;
    hexList.at(static_cast<std::size_t>(dialogHex)).mapTextIndex = editedText;
}

void TAddLocation::LoadMapText() {
    const mapText_struct& entry = mapTextList.at(static_cast<std::size_t>(editedText));
    int font = -1;
    for (std::size_t i = 0; i < systemFontNames.size(); ++i) {
        if (systemFontNames[i] == entry.fontName) {
            font = static_cast<int>(i);
            break;
        }
    }
    // A font that is not in the list is replaced by the first one in the dialog. The entry keeps
    // its own name until the next StoreMapText writes the substitute. With no fonts at all, the
    // name is kept and -1 leaves the box without a choice.
    if (font < 0 && !systemFontNames.empty()) {
        font = 0;
    }
    fontName = font >= 0 ? systemFontNames[static_cast<std::size_t>(font)] : entry.fontName;
    FntBox->setCurrentIndex(font);
    colour = entry.colour;
    showColour();
    text = entry.text;
    SetWholeText(LocText, FromWindows1252(entry.text));
    RemveBtn->setEnabled(true);
    for (int i = 0; i < 3; ++i) {
        sizes[static_cast<std::size_t>(i)] = entry.fontSize[static_cast<std::size_t>(i)];
        UpDown[static_cast<std::size_t>(i)]->setPosition(sizes[static_cast<std::size_t>(i)]);
    }
    styleByte = entry.style;
    const std::array<QCheckBox*, 3> boxes{TxtBld, TxtItl, TxtUnd};
    for (std::size_t i = 0; i < 3; ++i) {
        // Splits the style into flags of 0 or 1: 0x30 gives 1, 1, 0, so bold and italic are
        // ticked.
        styleFlags[i] = (styleByte & styleBits[i]) != 0 ? 1 : 0;
        boxes[i]->setChecked(styleFlags[i] != 0);
    }
}

void TAddLocation::StoreMapText() {
    // While controls are being filled, some fields still belong to the previous entry, and storing
    // then would mix the two.
    if (loading || !hasText()) {
        return;
    }
    mapText_struct& entry = mapTextList[static_cast<std::size_t>(editedText)];
    entry.hexIndex = dialogHex;
    entry.text = text;
    entry.fontName = fontName;
    entry.colour = colour;
    for (std::size_t i = 0; i < 3; ++i) {
        // UpDownClick holds the sizes within 0 to 255, so the cast to a byte loses nothing.
        entry.fontSize[i] = static_cast<std::uint8_t>(sizes[i]);
    }
    // The style is built from zero, so a flag that was switched off leaves no bit behind.
    styleByte = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (styleFlags[i] != 0) {
            styleByte |= styleBits[i];
        }
    }
    entry.style = static_cast<std::uint8_t>(styleByte);
    hexList.at(static_cast<std::size_t>(dialogHex)).mapTextIndex = editedText;
    RedrawEditorMap(this);
}

void TAddLocation::SelectTextZoomLevel(int level) {
    if (level < 1 || level > 3) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        FSzePan[static_cast<std::size_t>(i)]->setFrameShadow(i == level - 1 ? QFrame::Sunken
                                                                            : QFrame::Raised);
    }
    UpDown[static_cast<std::size_t>(level - 1)]->setPosition(
        sizes[static_cast<std::size_t>(level - 1)]);
    // Outside loading, choosing a level also zooms the map around the text's hex, so the user sees
    // the size being edited. Level 3 asks for zoom 2.
    if (!loading && dialogHex >= 0) {
        if (auto* main = qobject_cast<TMainForm*>(parentWidget())) {
            main->SetZoomLevel(level - 1, dialogHex);
        }
    }
}

void TAddLocation::ShowTextSizes() {
    for (std::size_t i = 0; i < 3; ++i) {
        TSze[i]->setText(QString::number(sizes[i]));
    }
}

void TAddLocation::EnableMapTextControls(bool enabled) {
    gbFont->setEnabled(enabled);
    gbSize->setEnabled(enabled);
    gbText->setEnabled(enabled);
    if (enabled) {
        return;
    }
    // Must come before setText, which triggers LocTextChange. With editedText at -1, StoreMapText
    // returns at once, and the dash is not written into an entry.
    editedText = -1;
    RemveBtn->setEnabled(false);
    LocText->setText("-");
}

void TAddLocation::ToggleTextStyle(int style) {
    // The flag is flipped, not read from the check box. LoadMapText sets both alike and a click
    // changes both, so they stay equal. An index outside 0 to 2 throws.
    int& flag = styleFlags.at(static_cast<std::size_t>(style));
    flag = flag == 0 ? 1 : 0;
    StoreMapText();
}

void TAddLocation::showColour() {
    QPalette palette = cpan->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    cpan->setPalette(palette);
}

void TAddLocation::LocTextChange() {
    // The field is updated even during loading; just the write to the entry is held back.
    text = platform::ToWindows1252(LocText->text());
    StoreMapText();
}

void TAddLocation::FntBoxChange(int row) {
    if (!hasText() || row < 0 || row >= static_cast<int>(systemFontNames.size())) {
        return;
    }
    fontName = systemFontNames[static_cast<std::size_t>(row)];
    StoreMapText();
}

void TAddLocation::cpanClick() {
    if (!hasText()) {
        return;
    }
    const QColor chosen =
        QColorDialog::getColor(ToQColor(colour), this, "Color", QColorDialog::DontUseNativeDialog);
    // Cancelling the colour dialog returns an invalid colour, and the old one stays.
    if (!chosen.isValid()) {
        return;
    }
    colour = FromQColor(chosen);
    showColour();
    StoreMapText();
}

void TAddLocation::TxtBldClick() {
    ToggleTextStyle(0);
}

void TAddLocation::TxtItlClick() {
    ToggleTextStyle(1);
}

void TAddLocation::TxtUndClick() {
    ToggleTextStyle(2);
}

void TAddLocation::FSzePanClick(int level) {
    if (hasText()) {
        SelectTextZoomLevel(level);
    }
}

void TAddLocation::UpDownClick(int level, platform::UpDownButton button) {
    if (!hasText()) {
        return;
    }
    // Selected first, so that the map is at the zoom whose size is about to change.
    SelectTextZoomLevel(level);
    int& size = sizes.at(static_cast<std::size_t>(level - 1));
    size += button == platform::UpDownButton::Next ? 1 : -1;
    // A step past either end has no effect: 255 plus 1 stays 255, and 0 minus 1 stays 0.
    size = size < 0 ? 0 : size > 255 ? 255 : size;
    ShowTextSizes();
    StoreMapText();
}

void TAddLocation::RemveBtnClick() {
    if (mapTextList.empty() || !hasText()) {
        return;
    }
    // Kept apart because EnableMapTextControls resets editedText to -1.
    const int removed = editedText;
    mapTextList.erase(mapTextList.begin() + removed);
    if (dialogHex >= 0) {
        hexList.at(static_cast<std::size_t>(dialogHex)).mapTextIndex = -1;
    }
    // Erasing moves later entries down by one, so the indices in the hexes must follow. When entry
    // 2 of five is removed, hexes with 3 and 4 get 2 and 3. The removed text's own hex already
    // holds -1 and is left alone.
    for (hextype_struct& hex : hexList) {
        if (hex.mapTextIndex > removed) {
            --hex.mapTextIndex;
        }
    }
    EnableMapTextControls(false);
    // Waits until the indices are right again, since drawing with the old ones could pick the
    // wrong text.
    RedrawEditorMap(this);
    close();
}

void TAddLocation::ExitBtnClick() {
    if (hasText()) {
        StoreMapText();
    }
    // Done also ends the click mode, which Remove does not do here.
    LeaveClickMode(this);
    close();
}

void ShowMapTextEditor(int hex) {
    if (AddLocation == nullptr) {
        return;
    }
    // The entry is loaded before the dialog is shown, so it does not appear with old contents. A
    // dialog already open is reused for the new hex and raised.
    AddLocation->OpenMapTextEditor(hex);
    AddLocation->show();
    AddLocation->raise();
}

}  // namespace cwr
