/*
 * Edits the battle groups of one side in a modal dialog that works on its own copy of the battle's
 * group list. ShowBattleGroups takes the copy, and LoadBattleGroup puts one group into the
 * controls after storing the one shown before. The name, disposition, formations and check boxes
 * reach the copy when StoreBattleGroup runs, while the arrows and the icon change it at once.
 * FormClose writes the copy back on an accepted close; other closes leave the battle's list as it
 * was. shownGroup, an index into the copy or -1 for none, ties these steps together.
 */
#include "editor_window/battle_group_editor.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/text_convert.h"
#include "editor_window/window_placement.h"
#include "display/bitmap_helpers.h"
#include "display/bitmap_helpers.h"
#include "platform/qt/text_1252.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/checked.h"
#include "platform/qt/up_down.h"
#include "scenario/battle_groups.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/file_dialogs.h"
#include "scenario/record_operations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

namespace cwr {

TCWRBtlGrps* CWRBtlGrps = nullptr;

namespace {

// Checks the button for the code among (code, button) pairs; the others are left to the group.
void CheckCode(int code, std::initializer_list<std::pair<int, QRadioButton*>> buttons) {
    // A code that matches no pair checks nothing here, so the buttons keep the state they had.
    for (const auto& [value, button] : buttons) {
        if (value == code) {
            platform::SetCheckedAndRun(button, true);
            return;
        }
    }
}

// The code of the first checked button, else 0.
int CheckedCode(std::initializer_list<std::pair<int, QRadioButton*>> buttons) {
    for (const auto& [value, button] : buttons) {
        if (button->isChecked()) {
            return value;
        }
    }
    // 0 is also the code of the formation boxes' None buttons, so callers can leave those out of
    // their pairs.
    return 0;
}

void UncheckAll(std::initializer_list<QRadioButton*> buttons) {
    for (QRadioButton* button : buttons) {
        platform::SetCheckedAndRun(button, false);
    }
}

int Step(platform::UpDownButton button, int step) {
    // The arrow only gives the direction: with a step of 5, Next yields 5 and the other arrow -5.
    return button == platform::UpDownButton::Next ? step : -step;
}

}  // namespace

TCWRBtlGrps::TCWRBtlGrps(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("TCWRBtlGrps");
    setWindowTitle("Battle Group Settings");
    setWindowOpacity(225.0 / 255.0);

    // Laid out so that the dialog grows with its font.
    const QRect none;
    Label1 = DialogLabel(this, "Label1", " Battle Group Settings", none);
    QFont title = Label1->font();
    title.setBold(true);
    Label1->setFont(title);

    QLabel* nameLabel = DialogLabel(this, "lblName", "Name", none);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumWidth(300);
    // Names are stored as Windows-1252 bytes, so the field is limited to characters that
    // StoreBattleGroup can convert.
    platform::TakeOnlyWindows1252(Edit1);
    imgIcn = DialogPicture(this, "imgIcn", none, [this] { imgIcnClick(); });
    imgIcn->setFixedSize(50, 60);

    QLabel* breakLabel = DialogLabel(this, "lblBreakBox", "Morale Breaking Point", none);
    udBreak = DialogUpDown(this, "udBreak", none, 5, 75, 5);
    udBreak->setFixedSize(40, 20);
    lblBreak = DialogLabel(this, "lblBreak", "30", none);

    // Radio buttons with the same parent exclude each other, so the three dispositions must stay
    // children of this one box. The arms below each have a box of their own for the same reason:
    // one choice per arm.
    QGroupBox* disposition = DialogGroup(this, "gbDisposition", "Battle Disposition", none);
    disposition->setMinimumWidth(200);
    cbAtk = DialogRadio(disposition, "cbAtk", "Attack", none);
    cbDef = DialogRadio(disposition, "cbDef", "Defend", none);
    cbRes = DialogRadio(disposition, "cbRes", "Reserve", none);
    QLabel* releaseLabel = DialogLabel(disposition, "lblRelease", "Release Point:", none);
    udResMrl = DialogUpDown(disposition, "udResMrl", none, 5, 50, 5);
    udResMrl->setFixedSize(40, 20);
    lblResMrl = DialogLabel(disposition, "lblResMrl", "Army Morale +/- --", none);
    udResPrx = DialogUpDown(disposition, "udResPrx", none, 0, 20, 1);
    udResPrx->setFixedSize(40, 20);
    lblResProximity = DialogLabel(disposition, "lblResProximity", "Proximity: -", none);
    cbDisorganized = DialogCheck(disposition, "cbDisorganized", "Disorganized", none);
    cbRndStr = DialogCheck(disposition, "cbRndStr", "Randomize Unit Strengths", none);

    QGroupBox* formation = DialogGroup(this, "gbFormation", "Desired Initial Formation", none);
    formation->setMinimumWidth(220);
    gbInf = DialogGroup(formation, "gbInf", "Infantry", none);
    rbIOpn = DialogRadio(gbInf, "rbIOpn", "Open Order", none);
    rbICls = DialogRadio(gbInf, "rbICls", "Close Order", none);
    rbISW = DialogRadio(gbInf, "rbISW", "Shieldwall", none);
    rbISqr = DialogRadio(gbInf, "rbISqr", "Square", none);
    rbIX = DialogRadio(gbInf, "rbIX", "None", none);
    gbCav = DialogGroup(formation, "gbCav", "Cavalry", none);
    rbCOpn = DialogRadio(gbCav, "rbCOpn", "Open Order", none);
    rbCCls = DialogRadio(gbCav, "rbCCls", "Close Order", none);
    rbCWdg = DialogRadio(gbCav, "rbCWdg", "Wedge", none);
    rbCX = DialogRadio(gbCav, "rbCX", "None", none);
    gbMsl = DialogGroup(formation, "gbMsl", "Missile", none);
    rbMSkr = DialogRadio(gbMsl, "rbMSkr", "Skirmish", none);
    rbMCls = DialogRadio(gbMsl, "rbMCls", "Close Order", none);
    rbMX = DialogRadio(gbMsl, "rbMX", "None", none);
    gbArty = DialogGroup(formation, "gbArty", "Artillery", none);
    rbALm = DialogRadio(gbArty, "rbALm", "Limbered", none);
    // Limbered is shown but cannot be picked; LoadBattleGroup selects UnLimbered for a group with
    // artillery.
    rbALm->setEnabled(false);
    rbAXLm = DialogRadio(gbArty, "rbAXLm", "UnLimbered", none);

    Label3 = DialogLabel(this, "Label3", " Battle Groups", none);
    cbGroups = DialogCombo(this, "cbGroups", none);
    cbGroups->setEditable(true);
    // Text typed into the list must not become a new row, because a row number is used as an index
    // into sideGroups.
    cbGroups->setInsertPolicy(QComboBox::NoInsert);
    cbGroups->setMinimumWidth(300);
    btnNew = DialogButton(this, "btnNew", "Add New", none);
    btnNew->setMinimumSize(90, 26);
    btnDne = DialogButton(this, "btnDne", "Done", none);
    btnDne->setMinimumSize(90, 26);

    auto column = [](QWidget* box, std::initializer_list<QWidget*> rows) {
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(6, 4, 6, 6);
        layout->setSpacing(2);
        for (QWidget* row : rows) {
            layout->addWidget(row);
        }
        // The stretch takes up spare height, which keeps the buttons together at the top when a
        // neighbouring box is taller.
        layout->addStretch();
    };
    column(gbInf, {rbIOpn, rbICls, rbISW, rbISqr, rbIX});
    column(gbCav, {rbCOpn, rbCCls, rbCWdg, rbCX});
    column(gbMsl, {rbMSkr, rbMCls, rbMX});
    column(gbArty, {rbALm, rbAXLm});
    auto* arms = new QGridLayout(formation);
    arms->setContentsMargins(8, 8, 8, 8);
    arms->addWidget(gbInf, 0, 0);
    arms->addWidget(gbCav, 0, 1);
    arms->addWidget(gbMsl, 1, 0);
    arms->addWidget(gbArty, 1, 1);

    // The row is made without a parent; the addLayout call that receives it takes ownership.
    auto stepped = [](platform::UpDown* arrows, QLabel* label) {
        auto* row = new QHBoxLayout;
        row->addWidget(arrows);
        row->addWidget(label, 1);
        return row;
    };
    auto* disposed = new QVBoxLayout(disposition);
    disposed->setContentsMargins(10, 6, 8, 6);
    disposed->setSpacing(2);
    for (QWidget* row : std::initializer_list<QWidget*>{cbAtk, cbDef, cbRes, releaseLabel}) {
        disposed->addWidget(row);
    }
    disposed->addLayout(stepped(udResMrl, lblResMrl));
    disposed->addLayout(stepped(udResPrx, lblResProximity));
    disposed->addWidget(cbDisorganized);
    disposed->addWidget(cbRndStr);
    disposed->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(breakLabel);
    left->addLayout(stepped(udBreak, lblBreak));
    left->addWidget(disposition, 1);

    auto* nameColumn = new QVBoxLayout;
    nameColumn->addWidget(nameLabel);
    nameColumn->addWidget(Edit1);
    nameColumn->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(nameColumn);
    top->addStretch();
    top->addWidget(imgIcn);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(formation, 0, Qt::AlignBottom);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addStretch();
    buttons->addWidget(btnDne);

    auto* groupList = new QHBoxLayout;
    groupList->addWidget(cbGroups);
    groupList->addStretch();

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(10, 8, 10, 10);
    whole->addWidget(Label1);
    whole->addLayout(top);
    whole->addLayout(middle, 1);
    whole->addWidget(Label3);
    whole->addLayout(groupList);
    whole->addLayout(buttons);
    // Keeps the dialog at the size its contents ask for, so it follows the font and cannot be
    // resized by hand.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnDne, &QPushButton::clicked, this, &TCWRBtlGrps::btnDneClick);
    connect(btnNew, &QPushButton::clicked, this, &TCWRBtlGrps::btnNewClick);
    // activated is emitted only for a choice by the user. The setCurrentIndex calls in
    // ShowBattleGroups and btnNewClick therefore do not load a group, and both call
    // LoadBattleGroup themselves.
    connect(cbGroups, &QComboBox::activated, this, &TCWRBtlGrps::cbGroupsChange);
    connect(udBreak, &platform::UpDown::clicked, this, &TCWRBtlGrps::udBreakClick);
    connect(udResMrl, &platform::UpDown::clicked, this, &TCWRBtlGrps::udResMrlClick);
    connect(udResPrx, &platform::UpDown::clicked, this, &TCWRBtlGrps::udResPrxClick);
    connect(cbAtk, &QRadioButton::clicked, this, &TCWRBtlGrps::cbAtkClick);
    connect(cbDef, &QRadioButton::clicked, this, &TCWRBtlGrps::cbDefClick);
    connect(cbRes, &QRadioButton::clicked, this, &TCWRBtlGrps::cbResClick);
    // EditBattleGroups reaches the dialog through this pointer; a dialog constructed later would
    // replace it.
    CWRBtlGrps = this;
}

TCWRBtlGrps::~TCWRBtlGrps() {
    // Cleared only if it still points here, so that destroying an older dialog does not drop a
    // newer one.
    if (CWRBtlGrps == this) {
        CWRBtlGrps = nullptr;
    }
}

btlgroups_struct& TCWRBtlGrps::Group(int group) {
    // at() throws for an index outside the list. That includes -1, which becomes a huge unsigned
    // value, so callers check shownGroup first.
    return m_groups.at(static_cast<std::size_t>(group));
}

void TCWRBtlGrps::ShowBattleGroups(int side, int group, bool centre) {
    // A fresh copy on each opening discards whatever a cancelled session left behind.
    m_groups = battleGroupList;
    dialogSide = side;
    const QString faction = FromWindows1252(factionName[side == 1 ? 0 : 1]);
    Label1->setText(faction + " Battle Group Settings");
    Label3->setText(faction + " Battle Groups");
    centreOnGroup = centre;
    // Without this reset LoadBattleGroup would store the controls, still filled from the previous
    // session, into a group of the new copy.
    shownGroup = -1;
    FillGroupCombo(side);
    // Row 0 stays chosen when the wanted group is not among the side's groups.
    int row = 0;
    for (std::size_t i = 0; i < sideGroups.size(); ++i) {
        if (sideGroups[i] == group) {
            row = static_cast<int>(i);
            break;
        }
    }
    enableGroupControls(!sideGroups.empty());
    // With no group to show, shownGroup remains -1, so the arrow and icon handlers do nothing and
    // FormClose stores nothing. Add New is still usable.
    if (sideGroups.empty()) {
        Edit1->clear();
        imgIcn->clear();
        return;
    }
    cbGroups->setCurrentIndex(row);
    LoadBattleGroup(sideGroups[static_cast<std::size_t>(row)]);
}

void TCWRBtlGrps::FillGroupCombo(int side) {
    sideGroups.clear();
    cbGroups->clear();
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        // sideGroups maps a row of the list to an index in m_groups. With groups of sides 1, 2, 1
        // and side 1 shown, it becomes {0, 2}, so row 1 stands for group 2. Both must be filled
        // together and in the same order.
        if (m_groups[i].side == side) {
            cbGroups->addItem(FromWindows1252(m_groups[i].name));
            sideGroups.push_back(static_cast<int>(i));
        }
    }
}

void TCWRBtlGrps::cbGroupsChange(int row) {
    // Also turns away -1, the row that stands for no selection.
    if (row >= 0 && row < static_cast<int>(sideGroups.size())) {
        LoadBattleGroup(sideGroups[static_cast<std::size_t>(row)]);
    }
}

void TCWRBtlGrps::LoadBattleGroup(int group) {
    // The controls still hold the edits of the previous group here, so they must be stored before
    // anything below overwrites them.
    if (shownGroup >= 0) {
        StoreBattleGroup(shownGroup);
    }
    // Must be set before showReleaseLabels and LoadGroupIcon run, since both work on the group at
    // shownGroup.
    shownGroup = group;
    btlgroups_struct& g = Group(group);
    platform::ShowStoredText(Edit1, FromWindows1252(g.name));
    udBreak->setPosition(g.breakPoint);
    lblBreak->setText(QString::number(g.breakPoint));

    // The morale arrows are off unless the disposition is Reserve (3), which turns them on again
    // below.
    udResMrl->setEnabled(false);
    CheckCode(g.disposition, {{1, cbAtk}, {2, cbDef}, {3, cbRes}});
    if (g.disposition == 3) {
        udResMrl->setEnabled(true);
        udResMrl->setPosition(g.releaseMorale);
        showReleaseLabels();
        udResPrx->setPosition(g.releaseProximity);
    }

    // The group...Count values tested below have to belong to this group, so the count comes
    // before them.
    CountGroupUnitTypes(group);
    if (groupInfantryCount == 0) {
        gbInf->setEnabled(false);
        UncheckAll({rbIOpn, rbICls, rbISW, rbISqr, rbIX});
    } else {
        gbInf->setEnabled(true);
        int code = g.formation[0];
        // Shieldwall and Square are offered only if the group has units counted for them. A stored
        // code that is no longer offered falls back to Close Order: with code 3 and
        // groupShieldwallCount 0, code becomes 2 and rbICls is checked. Only the local value
        // changes here; the group itself takes the 2 at the next StoreBattleGroup.
        rbISW->setEnabled(groupShieldwallCount > 0);
        if (groupShieldwallCount == 0 && code == 3) {
            code = 2;
        }
        rbISqr->setEnabled(groupSquareCount > 0);
        if (groupSquareCount == 0 && code == 4) {
            code = 2;
        }
        CheckCode(code, {{0, rbIX}, {1, rbIOpn}, {2, rbICls}, {3, rbISW}, {4, rbISqr}});
    }
    if (groupCavalryCount == 0) {
        gbCav->setEnabled(false);
        UncheckAll({rbCOpn, rbCCls, rbCWdg, rbCX});
    } else {
        gbCav->setEnabled(true);
        // The codes are shared between the arms rather than numbered per box, so Wedge is 5 here
        // and Skirmish is 6 for missiles. StoreBattleGroup has to use the same numbers.
        CheckCode(g.formation[1], {{0, rbCX}, {1, rbCOpn}, {2, rbCCls}, {5, rbCWdg}});
    }
    if (groupMissileCount == 0) {
        gbMsl->setEnabled(false);
        UncheckAll({rbMSkr, rbMCls, rbMX});
    } else {
        gbMsl->setEnabled(true);
        CheckCode(g.formation[2], {{0, rbMX}, {2, rbMCls}, {6, rbMSkr}});
    }
    if (groupArtilleryCount == 0) {
        gbArty->setEnabled(false);
        UncheckAll({rbALm, rbAXLm});
    } else {
        gbArty->setEnabled(true);
        // Artillery is set to UnLimbered whatever was stored, and directly in the copy. A group
        // that held 7 therefore differs from the battle's list as soon as it has been shown, and
        // Done then marks the scenario as modified.
        g.formation[3] = 8;
        platform::SetCheckedAndRun(rbAXLm, true);
    }

    platform::SetCheckedAndRun(cbDisorganized, g.disorganized != 0);
    platform::SetCheckedAndRun(cbRndStr, g.randomizeStrengths != 0);
    // Also writes the name of the icon really used back into the group, so an unusable name is
    // replaced by the default on loading.
    LoadGroupIcon(g.iconFile);

    if (centreOnGroup) {
        // The view goes to the hex of the first selected unit. With no unit selected the view
        // stays where it is and the hex selection is cleared; the map is redrawn either way.
        if (!SelectedUnits.empty()) {
            const int hex = unitList.at(static_cast<std::size_t>(SelectedUnits.front())).hexIndex;
            CentreViewOnHex(hex);
            selectedHex = hex;
        } else {
            selectedHex = -1;
        }
        RedrawEditorMap(this);
    }
}

void TCWRBtlGrps::StoreBattleGroup(int group) {
    btlgroups_struct& g = Group(group);
    // An empty name field is stored as "Battle Group", so a stored group always has a name to show
    // in the list.
    g.name = Edit1->text().isEmpty() ? std::string("Battle Group")
                                     : platform::ToWindows1252(Edit1->text());
    // With no disposition button checked the group keeps its former value, unlike the formations
    // below, where no match is stored as 0.
    if (int disposition = CheckedCode({{1, cbAtk}, {2, cbDef}, {3, cbRes}}); disposition != 0) {
        g.disposition = disposition;
    }
    // rbIX is left out because its code is the 0 that CheckedCode returns when none of these is
    // checked. The same goes for rbCX and rbMX.
    g.formation[0] = CheckedCode({{1, rbIOpn}, {2, rbICls}, {3, rbISW}, {4, rbISqr}});
    g.formation[1] = CheckedCode({{1, rbCOpn}, {2, rbCCls}, {5, rbCWdg}});
    g.formation[2] = CheckedCode({{2, rbMCls}, {6, rbMSkr}});
    g.formation[3] = CheckedCode({{7, rbALm}, {8, rbAXLm}});
    // The break point, release values and icon are not stored here, since their handlers have
    // already written them to the group.
    g.disorganized = cbDisorganized->isChecked() ? 1 : 0;
    g.randomizeStrengths = cbRndStr->isChecked() ? 1 : 0;
}

void TCWRBtlGrps::udBreakClick(platform::UpDownButton button) {
    if (shownGroup < 0) {
        return;
    }
    btlgroups_struct& g = Group(shownGroup);
    // The new value is worked out from the group, not from the position of the arrows. A step that
    // would leave 5 to 75 is dropped: from 75, Next gives 80 and the value stays 75.
    const int value = g.breakPoint + Step(button, 5);
    if (value >= 5 && value <= 75) {
        g.breakPoint = value;
    }
    lblBreak->setText(QString::number(g.breakPoint));
}

void TCWRBtlGrps::udResMrlClick(platform::UpDownButton button) {
    if (shownGroup < 0) {
        return;
    }
    btlgroups_struct& g = Group(shownGroup);
    const int value = g.releaseMorale + Step(button, 5);
    if (value >= 5 && value <= 75) {
        g.releaseMorale = value;
    }
    // The label is written from the group's value, so it is right whether or not the step was
    // taken.
    lblResMrl->setText("Army Morale +/- " + QString::number(g.releaseMorale));
}

void TCWRBtlGrps::udResPrxClick(platform::UpDownButton button) {
    if (shownGroup < 0) {
        return;
    }
    btlgroups_struct& g = Group(shownGroup);
    const int value = g.releaseProximity + Step(button, 1);
    // 0 is a valid proximity; from 0 a step down gives -1 and is ignored.
    if (value >= 0 && value <= 20) {
        g.releaseProximity = value;
    }
    lblResProximity->setText("Proximity: " + QString::number(g.releaseProximity));
}

void TCWRBtlGrps::cbAtkClick() {
    // Only the labels are blanked. The group keeps its release values, and choosing Reserve again
    // shows them.
    lblResMrl->setText("Army Morale +/- --");
    lblResProximity->setText("Proximity: -");
    udResMrl->setEnabled(false);
}

void TCWRBtlGrps::cbDefClick() {
    cbAtkClick();
}

void TCWRBtlGrps::cbResClick() {
    // showReleaseLabels reads the shown group and would throw with shownGroup at -1.
    if (shownGroup >= 0) {
        showReleaseLabels();
    }
    udResMrl->setEnabled(true);
}

void TCWRBtlGrps::showReleaseLabels() {
    const btlgroups_struct& g = Group(shownGroup);
    lblResMrl->setText("Army Morale +/- " + QString::number(g.releaseMorale));
    lblResProximity->setText("Proximity: " + QString::number(g.releaseProximity));
}

void TCWRBtlGrps::btnNewClick() {
    // The edits have to be in m_groups before the list is handed over below.
    if (shownGroup >= 0) {
        StoreBattleGroup(shownGroup);
    }
    EditorBattle added;
    // AddBattleGroup works on a whole battle, so the list is moved into a temporary one and back
    // again. In between m_groups must not be used, and references to its elements must not be kept
    // across the call.
    added.battleGroupList = std::move(m_groups);
    AddBattleGroup(added, "New Battle Group", dialogSide);
    m_groups = std::move(added.battleGroupList);
    // The refill also brings the list up to date with names edited since it was last filled.
    FillGroupCombo(dialogSide);
    enableGroupControls(true);
    // The last row is taken to be the new group, which relies on AddBattleGroup placing it after
    // the side's other groups.
    const int row = static_cast<int>(sideGroups.size()) - 1;
    cbGroups->setCurrentIndex(row);
    LoadBattleGroup(sideGroups.back());
}

void TCWRBtlGrps::imgIcnClick() {
    if (shownGroup >= 0) {
        LoadGroupIcon(RunOpenFileDialog(50));
    }
}

void TCWRBtlGrps::LoadGroupIcon(const std::string& fileName) {
    // Only the bare file name is kept, so an icon is looked up in icons/groups even if the dialog
    // returned a path to another folder. A name that BareFileName rejects is treated as empty and
    // leads to the default icon.
    std::string name = platform::BareFileName(fileName).value_or("");
    platform::Raster icon;
    bool loaded = false;
    if (!name.empty()) {
        const std::string path = platform::ProgramPath("icons/groups/" + name);
        std::error_code error;
        // The error_code form reports a failed file check as false instead of throwing, and
        // LoadBmp is tried only on a regular file.
        loaded = std::filesystem::is_regular_file(path, error) && platform::LoadBmp(path, icon);
    }
    if (!loaded) {
        // The default's name is kept even if its picture cannot be read; the icon is then an empty
        // raster.
        name = "default.bmp";
        if (!platform::LoadBmp(platform::ProgramPath("icons/groups/default.bmp"), icon)) {
            icon = platform::Raster();
        }
    }
    ShowPicture(imgIcn, display::ScaleBitmapToFit(icon, imgIcn->width(), imgIcn->height()));
    // With no group shown the picture changes but there is nothing to record the name in.
    if (shownGroup >= 0) {
        Group(shownGroup).iconFile = name;
    }
}

void TCWRBtlGrps::btnDneClick() {
    // Set before accept, because EditBattleGroups reads the result once the modal loop has ended.
    m_modalResult = 1;
    accept();
}

void TCWRBtlGrps::FormClose() {
    // The group on display may hold edits that no change of group has stored yet.
    if (shownGroup >= 0) {
        StoreBattleGroup(shownGroup);
    }
    // Comparing the lists keeps Done without a difference from marking the scenario as modified.
    if (m_groups != battleGroupList) {
        battleGroupList = m_groups;
        SetScenarioModified(1);
    }
}

void TCWRBtlGrps::done(int result) {
    // QDialog brings both accept and reject through done, so this one place decides whether the
    // edits are kept. FormClose runs before the base class ends the dialog.
    if (result == QDialog::Accepted) {
        FormClose();
    } else {
        m_modalResult = 2;
    }
    QDialog::done(result);
}

void TCWRBtlGrps::enableGroupControls(bool enabled) {
    // Enabling leaves out the arm boxes and the morale arrows, since LoadBattleGroup sets those
    // from the group's units and disposition. Disabling has to cover them here, because no group
    // is loaded then.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Edit1, imgIcn, udBreak, cbAtk, cbDef, cbRes, udResPrx, cbDisorganized, cbRndStr}) {
        control->setEnabled(enabled);
    }
    if (!enabled) {
        for (QGroupBox* box : {gbInf, gbCav, gbMsl, gbArty}) {
            box->setEnabled(false);
        }
        udResMrl->setEnabled(false);
    }
}

int EditBattleGroups(int side, int group, bool centre) {
    // Without a dialog the caller gets 2, the same result as for a dialog closed without Done.
    if (CWRBtlGrps == nullptr) {
        return 2;
    }
    // The group must be loaded before the modal loop starts, as ExecAboveOpener returns only when
    // the dialog has closed.
    CWRBtlGrps->ShowBattleGroups(side, group, centre);
    ExecAboveOpener(*CWRBtlGrps);
    return CWRBtlGrps->modalResult();
}

}  // namespace cwr
