/*
 * Builds the preferences dialog in code and ties its controls to the global settings. Each showing
 * runs FormPaint, which loads the controls from those globals; after that each click handler
 * writes its setting back at once, either directly or through the main form. The port and display
 * name are the exception, as they stay in their edit fields until btnOkClick stores them, saves
 * the preferences and closes the dialog. Since the other changes are already in force by then,
 * there is no way to cancel them.
 */
#include "game_window/preferences_dialog.h"

#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/preferences.h"
#include "game_window/form_parts.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/sounds.h"
#include "game_window/net_play_names.h"
#include "platform/qt/checked.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_commands.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace yrk {

namespace {

QFont BoxFont() {
    return PixelFont("MS Sans Serif", 11);
}

QFont ButtonFont() {
    return PixelFont("Arial", 11);
}

// A black panel holding a caption and two radio buttons of their own group.
QWidget* ChoicePanel(QWidget* parent, const char* name, const QRect& place, const char* labelName,
                     const QString& caption, QLabel*& label, QRadioButton*& first,
                     const char* firstName, const QString& firstCaption, QRadioButton*& second,
                     const char* secondName, const QString& secondCaption) {
    QWidget* panel = FormPanel(parent, name, place, Qt::black);
    label = FormLabel(panel, labelName, QRect(6, 4, 0, 0), ButtonFont(), Qt::white, caption);
    first = FormRadioButton(panel, firstName, firstCaption, QRect(110, 2, 100, 17), ButtonFont(),
                            Qt::white);
    second = FormRadioButton(panel, secondName, secondCaption, QRect(110, 20, 100, 17),
                             ButtonFont(), Qt::white);
    // The group makes the two buttons exclude each other, and as a child of the panel it is
    // destroyed along with it.
    auto* group = new QButtonGroup(panel);
    group->addButton(first);
    group->addButton(second);
    return panel;
}

}  // namespace

// CustomizeWindowHint with only the title hint gives a title bar without a close button, in
// keeping with reject() doing nothing.
TYrkMsgDelay::TYrkMsgDelay(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("YrkMsgDelay");
    setFixedSize(553, 346);
    // Qt takes opacity as a fraction from 0 to 1, hence the floating-point division: 225 of 255 is
    // about 0.88, while integer division would give 0.
    setWindowOpacity(225.0 / 255.0);
    const QColor silver(192, 192, 192);

    Panel1 = FormPanel(this, "Panel1", QRect(0, 0, 553, 346), kFormGrey);
    Label1 = FormLabel(Panel1, "Label1", QRect(47, 8, 0, 0), PixelFont("Kelt", 24), Qt::white,
                       "Yarrowick Preferences");
    Image2 = FormPicture(Panel1, "Image2", QRect(12, 38, 400, 14));

    GroupBox4 =
        FormGroupBox(Panel1, "GroupBox4", "Display", QRect(13, 69, 234, 233), BoxFont(), silver);
    Panel2 =
        ChoicePanel(GroupBox4, "Panel2", QRect(8, 18, 218, 40), "Label5", "Units", Label5,
                    cbUntDspB, "cbUntDspB", "Board Game", cbUntDspM, "cbUntDspM", "Miniatures");
    cbMapGrd = FormCheckBox(GroupBox4, "cbMapGrd", "Show Map Grid", QRect(12, 68, 200, 17),
                            ButtonFont(), Qt::white);
    cbMapTxt = FormCheckBox(GroupBox4, "cbMapTxt", "Show Map Text", QRect(12, 90, 200, 17),
                            ButtonFont(), Qt::white);
    Panel3 = ChoicePanel(GroupBox4, "Panel3", QRect(8, 118, 218, 40), "Label6", "AI  Display Level",
                         Label6, rbAIZm1, "rbAIZm1", "Small", rbAIZm2, "rbAIZm2", "Large");
    cbShwLog = FormCheckBox(GroupBox4, "cbShwLog", "Show Action Log", QRect(12, 170, 200, 17),
                            ButtonFont(), Qt::white);

    GroupBox2 = FormGroupBox(Panel1, "GroupBox2", "Game Message Delay", QRect(253, 69, 285, 66),
                             BoxFont(), silver);
    udDelay = new platform::UpDown(GroupBox2);
    udDelay->setObjectName("udDelay");
    udDelay->setGeometry(16, 22, 17, 30);
    // udDelayClick stores the control's position unchecked, so this range is what keeps a clicked
    // delay between 0 and kLongestMessageDelay.
    udDelay->setRange(0, kLongestMessageDelay);
    Label2 = FormLabel(GroupBox2, "Label2", QRect(44, 28, 200, 17), BoxFont(), Qt::white);

    GroupBox3 =
        FormGroupBox(Panel1, "GroupBox3", "Sound", QRect(253, 141, 285, 57), BoxFont(), silver);
    cbSound =
        FormCheckBox(GroupBox3, "cbSound", "On", QRect(16, 24, 100, 17), ButtonFont(), Qt::white);

    GroupBox1 = FormGroupBox(Panel1, "GroupBox1", "NetPlay Defaults", QRect(253, 204, 285, 98),
                             BoxFont(), silver);
    Label4 =
        FormLabel(GroupBox1, "Label4", QRect(12, 28, 0, 0), BoxFont(), Qt::white, "Display Name:");
    edtDspName = new QLineEdit(GroupBox1);
    edtDspName->setObjectName("edtDspName");
    edtDspName->setMaxLength(kMaxDisplayNameLength);
    platform::TakeOnlyWindows1252(edtDspName);
    edtDspName->setGeometry(96, 24, 176, 21);
    Label3 =
        FormLabel(GroupBox1, "Label3", QRect(12, 62, 0, 0), BoxFont(), Qt::white, "Comm Port:");
    edtPrt = new QLineEdit(GroupBox1);
    edtPrt->setObjectName("edtPrt");
    edtPrt->setGeometry(96, 58, 48, 21);

    btnOk = FormButton(Panel1, "btnOk", "Ok", QRect(462, 308, 76, 25), PixelFont("Kelt", 16));

    // Qt emits clicked for a user's click or click(), but not for setChecked(), so ticking a box
    // in code with a plain setChecked() would not run these handlers.
    connect(udDelay, &platform::UpDown::clicked, this, &TYrkMsgDelay::udDelayClick);
    connect(cbSound, &QCheckBox::clicked, this, &TYrkMsgDelay::cbSoundClick);
    connect(cbMapGrd, &QCheckBox::clicked, this, &TYrkMsgDelay::cbMapGrdClick);
    connect(cbMapTxt, &QCheckBox::clicked, this, &TYrkMsgDelay::cbMapTxtClick);
    connect(cbShwLog, &QCheckBox::clicked, this, &TYrkMsgDelay::cbShwLogClick);
    connect(rbAIZm1, &QRadioButton::clicked, this, &TYrkMsgDelay::rbAIZm1Click);
    connect(rbAIZm2, &QRadioButton::clicked, this, &TYrkMsgDelay::rbAIZm2Click);
    connect(cbUntDspB, &QRadioButton::clicked, this, &TYrkMsgDelay::cbUntDspBClick);
    connect(cbUntDspM, &QRadioButton::clicked, this, &TYrkMsgDelay::cbUntDspMClick);
    connect(btnOk, &QPushButton::clicked, this, &TYrkMsgDelay::btnOkClick);
}

// Looked up at each call instead of being stored. The result can be null, so every handler tests
// it before use.
TMainForm* TYrkMsgDelay::mainForm() const {
    return Forms().MainForm;
}

// Reloading at each showing picks up settings that changed elsewhere while the dialog was closed.
void TYrkMsgDelay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormPaint();
}

// The text comes from messageDelay and not from the control, so the global must be set first; 3
// gives "3 Second(s)".
void TYrkMsgDelay::showDelay() {
    Label2->setText(QString::number(messageDelay) + " Second(s)");
}

void TYrkMsgDelay::FormPaint() {
    udDelay->setPosition(messageDelay);
    showDelay();
    // The tests differ from setting to setting. Map text, grid and sound count any value but 0 as
    // on, the action log only 1. Any unit style but 0 picks Board Game, and any AI display zoom
    // but 1 picks Large, so one button of each pair is chosen whatever the stored value.
    platform::SetCheckedAndRun(cbMapTxt, showMapText != 0);
    platform::SetCheckedAndRun(cbMapGrd, showMapGrid != 0);
    platform::SetCheckedAndRun(cbSound, soundOn != 0);
    platform::SetCheckedAndRun(unitDisplayStyle != 0 ? cbUntDspB : cbUntDspM, true);
    platform::SetCheckedAndRun(cbShwLog, showActionLog == 1);
    platform::SetCheckedAndRun(aiDisplayZoom == 1 ? rbAIZm1 : rbAIZm2, true);
    edtPrt->setText(QString::number(netPlay.port));
    platform::ShowStoredText(edtDspName, Text(netPlay.displayName));
}

void TYrkMsgDelay::udDelayClick(platform::UpDownButton) {
    // The control's position is the delay stepped within its range.
    messageDelay = udDelay->position();
    showDelay();
}

// Sound, grid and unit style are changed through the main form, so without one a click alters only
// the control and not the setting.
void TYrkMsgDelay::cbSoundClick() {
    if (TMainForm* main = mainForm()) {
        main->SetSoundOn(cbSound->isChecked() ? 1 : 0);
    }
}

void TYrkMsgDelay::cbMapGrdClick() {
    if (TMainForm* main = mainForm()) {
        main->SetGridOverlay(cbMapGrd->isChecked() ? 1 : 0);
    }
}

void TYrkMsgDelay::cbMapTxtClick() {
    showMapText = cbMapTxt->isChecked() ? 1 : 0;
    // Both values are set before RedrawMap so that the redraw finds the new choice and the zoom
    // bitmaps marked as not valid. They are set even when there is no main form to redraw.
    mapDisplay.zoomBitmapsValid = 0;
    if (TMainForm* main = mainForm()) {
        main->RedrawMap();
    }
}

// Only the global changes here; nothing is redrawn.
void TYrkMsgDelay::cbShwLogClick() {
    showActionLog = cbShwLog->isChecked() ? 1 : 0;
}

// Zoom 1 is "Small" and 2 is "Large", the values FormPaint chooses the button by.
void TYrkMsgDelay::rbAIZm1Click() {
    aiDisplayZoom = 1;
}

void TYrkMsgDelay::rbAIZm2Click() {
    aiDisplayZoom = 2;
}

// Style 1 is "Board Game" and 0 is "Miniatures"; FormPaint reads them back the same way.
void TYrkMsgDelay::cbUntDspBClick() {
    if (TMainForm* main = mainForm()) {
        main->SetUnitDisplayStyle(1);
    }
}

void TYrkMsgDelay::cbUntDspMClick() {
    if (TMainForm* main = mainForm()) {
        main->SetUnitDisplayStyle(0);
    }
}

void TYrkMsgDelay::btnOkClick() {
    // If PortNumber gives no number for the text, the former port stays and the dialog closes all
    // the same, without a message.
    if (const std::optional<int> port = PortNumber(edtPrt->text().toStdString())) {
        netPlay.port = *port;
    }
    netPlay.displayName = NetDisplayNameOf(edtDspName->text());
    // Saving comes after both net-play fields are stored, as otherwise the file would miss what
    // was just typed.
    SavePreferences();
    PlaySoundEffect(kClickSound, 1);
    // done() closes the dialog directly, so the empty reject() does not stand in the way.
    done(1);
}

}  // namespace yrk
