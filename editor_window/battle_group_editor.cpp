#include "editor_window/battle_group_editor.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/text_convert.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace cwr {

TCWRBtlGrps* CWRBtlGrps = nullptr;

namespace {

btlgroups_struct& Group(int group) {
    return battleGroupList.at(static_cast<std::size_t>(group));
}

// Checks the button for the code among (code, button) pairs; the others are left to the group.
void CheckCode(int code, std::initializer_list<std::pair<int, QRadioButton*>> buttons) {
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
    return 0;
}

void UncheckAll(std::initializer_list<QRadioButton*> buttons) {
    for (QRadioButton* button : buttons) {
        platform::SetCheckedAndRun(button, false);
    }
}

int Step(platform::UpDownButton button, int step) {
    return button == platform::UpDownButton::Next ? step : -step;
}

}  // namespace

TCWRBtlGrps::TCWRBtlGrps(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("TCWRBtlGrps");
    setWindowTitle("Battle Group Settings");
    setFixedSize(450, 434);
    setWindowOpacity(225.0 / 255.0);

    Label1 = DialogLabel(this, "Label1", " Battle Group Settings", {10, 8, 430, 20});
    QFont title = Label1->font();
    title.setBold(true);
    Label1->setFont(title);

    DialogLabel(this, "lblName", "Name", {10, 36, 60, 16});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(10, 54, 300, 22);
    imgIcn = DialogPicture(this, "imgIcn", {380, 34, 50, 60}, [this] { imgIcnClick(); });

    DialogLabel(this, "lblBreakBox", "Morale Breaking Point", {10, 84, 160, 16});
    udBreak = DialogUpDown(this, "udBreak", {10, 102, 40, 20}, 5, 75, 5);
    lblBreak = DialogLabel(this, "lblBreak", "30", {56, 104, 60, 16});

    QGroupBox* disposition =
        DialogGroup(this, "gbDisposition", "Battle Disposition", {10, 130, 200, 190});
    cbAtk = DialogRadio(disposition, "cbAtk", "Attack", {10, 20, 80, 18});
    cbDef = DialogRadio(disposition, "cbDef", "Defend", {10, 40, 80, 18});
    cbRes = DialogRadio(disposition, "cbRes", "Reserve", {10, 60, 80, 18});
    DialogLabel(disposition, "lblRelease", "Release Point:", {10, 82, 120, 16});
    udResMrl = DialogUpDown(disposition, "udResMrl", {10, 100, 40, 20}, 5, 50, 5);
    lblResMrl = DialogLabel(disposition, "lblResMrl", "Army Morale +/- --", {56, 102, 140, 16});
    udResPrx = DialogUpDown(disposition, "udResPrx", {10, 124, 40, 20}, 0, 20, 1);
    lblResProximity =
        DialogLabel(disposition, "lblResProximity", "Proximity: -", {56, 126, 140, 16});
    cbDisorganized = DialogCheck(disposition, "cbDisorganized", "Disorganized", {10, 148, 180, 18});
    cbRndStr = DialogCheck(disposition, "cbRndStr", "Randomize Unit Strengths", {10, 168, 180, 18});

    QGroupBox* formation =
        DialogGroup(this, "gbFormation", "Desired Initial Formation", {220, 100, 220, 240});
    gbInf = DialogGroup(formation, "gbInf", "Infantry", {8, 18, 100, 126});
    rbIOpn = DialogRadio(gbInf, "rbIOpn", "Open Order", {6, 18, 93, 18});
    rbICls = DialogRadio(gbInf, "rbICls", "Close Order", {6, 38, 93, 18});
    rbISW = DialogRadio(gbInf, "rbISW", "Shieldwall", {6, 58, 93, 18});
    rbISqr = DialogRadio(gbInf, "rbISqr", "Square", {6, 78, 93, 18});
    rbIX = DialogRadio(gbInf, "rbIX", "None", {6, 98, 93, 18});
    gbCav = DialogGroup(formation, "gbCav", "Cavalry", {112, 18, 100, 106});
    rbCOpn = DialogRadio(gbCav, "rbCOpn", "Open Order", {6, 18, 93, 18});
    rbCCls = DialogRadio(gbCav, "rbCCls", "Close Order", {6, 38, 93, 18});
    rbCWdg = DialogRadio(gbCav, "rbCWdg", "Wedge", {6, 58, 93, 18});
    rbCX = DialogRadio(gbCav, "rbCX", "None", {6, 78, 93, 18});
    gbMsl = DialogGroup(formation, "gbMsl", "Missile", {8, 148, 100, 86});
    rbMSkr = DialogRadio(gbMsl, "rbMSkr", "Skirmish", {6, 18, 93, 18});
    rbMCls = DialogRadio(gbMsl, "rbMCls", "Close Order", {6, 38, 93, 18});
    rbMX = DialogRadio(gbMsl, "rbMX", "None", {6, 58, 93, 18});
    gbArty = DialogGroup(formation, "gbArty", "Artillery", {112, 148, 100, 66});
    rbALm = DialogRadio(gbArty, "rbALm", "Limbered", {6, 18, 93, 18});
    rbALm->setEnabled(false);
    rbAXLm = DialogRadio(gbArty, "rbAXLm", "UnLimbered", {6, 38, 93, 18});

    Label3 = DialogLabel(this, "Label3", " Battle Groups", {10, 344, 300, 16});
    cbGroups = DialogCombo(this, "cbGroups", {10, 362, 300, 24});
    cbGroups->setEditable(true);
    cbGroups->setInsertPolicy(QComboBox::NoInsert);
    btnNew = DialogButton(this, "btnNew", "Add New", {10, 398, 90, 26});
    btnDne = DialogButton(this, "btnDne", "Done", {350, 398, 90, 26});

    connect(btnDne, &QPushButton::clicked, this, &TCWRBtlGrps::btnDneClick);
    connect(btnNew, &QPushButton::clicked, this, &TCWRBtlGrps::btnNewClick);
    connect(cbGroups, &QComboBox::activated, this, &TCWRBtlGrps::cbGroupsChange);
    connect(udBreak, &platform::UpDown::clicked, this, &TCWRBtlGrps::udBreakClick);
    connect(udResMrl, &platform::UpDown::clicked, this, &TCWRBtlGrps::udResMrlClick);
    connect(udResPrx, &platform::UpDown::clicked, this, &TCWRBtlGrps::udResPrxClick);
    connect(cbAtk, &QRadioButton::clicked, this, &TCWRBtlGrps::cbAtkClick);
    connect(cbDef, &QRadioButton::clicked, this, &TCWRBtlGrps::cbDefClick);
    connect(cbRes, &QRadioButton::clicked, this, &TCWRBtlGrps::cbResClick);
    CWRBtlGrps = this;
}

TCWRBtlGrps::~TCWRBtlGrps() {
    if (CWRBtlGrps == this) {
        CWRBtlGrps = nullptr;
    }
}

void TCWRBtlGrps::ShowBattleGroups(int side, int group, bool centre) {
    dialogSide = side;
    const QString faction = FromWindows1252(factionName[side == 1 ? 0 : 1]);
    Label1->setText(faction + " Battle Group Settings");
    Label3->setText(faction + " Battle Groups");
    centreOnGroup = centre;
    shownGroup = -1;
    FillGroupCombo(side);
    int row = 0;
    for (std::size_t i = 0; i < sideGroups.size(); ++i) {
        if (sideGroups[i] == group) {
            row = static_cast<int>(i);
            break;
        }
    }
    enableGroupControls(!sideGroups.empty());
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
    for (std::size_t i = 0; i < battleGroupList.size(); ++i) {
        if (battleGroupList[i].side == side) {
            cbGroups->addItem(FromWindows1252(battleGroupList[i].name));
            sideGroups.push_back(static_cast<int>(i));
        }
    }
}

void TCWRBtlGrps::cbGroupsChange(int row) {
    if (row >= 0 && row < static_cast<int>(sideGroups.size())) {
        LoadBattleGroup(sideGroups[static_cast<std::size_t>(row)]);
    }
}

void TCWRBtlGrps::LoadBattleGroup(int group) {
    if (shownGroup >= 0) {
        StoreBattleGroup(shownGroup);
    }
    shownGroup = group;
    btlgroups_struct& g = Group(group);
    Edit1->setText(FromWindows1252(g.name));
    udBreak->setPosition(g.breakPoint);
    lblBreak->setText(QString::number(g.breakPoint));

    udResMrl->setEnabled(false);
    CheckCode(g.disposition, {{1, cbAtk}, {2, cbDef}, {3, cbRes}});
    if (g.disposition == 3) {
        udResMrl->setEnabled(true);
        udResMrl->setPosition(g.releaseMorale);
        showReleaseLabels();
        udResPrx->setPosition(g.releaseProximity);
    }

    CountGroupUnitTypes(group);
    if (groupInfantryCount == 0) {
        gbInf->setEnabled(false);
        UncheckAll({rbIOpn, rbICls, rbISW, rbISqr, rbIX});
    } else {
        gbInf->setEnabled(true);
        int code = g.formation[0];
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
        g.formation[3] = 8;
        platform::SetCheckedAndRun(rbAXLm, true);
    }

    platform::SetCheckedAndRun(cbDisorganized, g.disorganized != 0);
    platform::SetCheckedAndRun(cbRndStr, g.randomizeStrengths != 0);
    LoadGroupIcon(g.iconFile);

    if (centreOnGroup) {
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
    g.name = Edit1->text().isEmpty() ? std::string("Battle Group")
                                     : platform::ToWindows1252(Edit1->text());
    if (int disposition = CheckedCode({{1, cbAtk}, {2, cbDef}, {3, cbRes}}); disposition != 0) {
        g.disposition = disposition;
    }
    g.formation[0] = CheckedCode({{1, rbIOpn}, {2, rbICls}, {3, rbISW}, {4, rbISqr}});
    g.formation[1] = CheckedCode({{1, rbCOpn}, {2, rbCCls}, {5, rbCWdg}});
    g.formation[2] = CheckedCode({{2, rbMCls}, {6, rbMSkr}});
    g.formation[3] = CheckedCode({{7, rbALm}, {8, rbAXLm}});
    g.disorganized = cbDisorganized->isChecked() ? 1 : 0;
    g.randomizeStrengths = cbRndStr->isChecked() ? 1 : 0;
}

void TCWRBtlGrps::udBreakClick(platform::UpDownButton button) {
    if (shownGroup < 0) {
        return;
    }
    btlgroups_struct& g = Group(shownGroup);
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
    lblResMrl->setText("Army Morale +/- " + QString::number(g.releaseMorale));
}

void TCWRBtlGrps::udResPrxClick(platform::UpDownButton button) {
    if (shownGroup < 0) {
        return;
    }
    btlgroups_struct& g = Group(shownGroup);
    const int value = g.releaseProximity + Step(button, 1);
    if (value >= 0 && value <= 20) {
        g.releaseProximity = value;
    }
    lblResProximity->setText("Proximity: " + QString::number(g.releaseProximity));
}

void TCWRBtlGrps::cbAtkClick() {
    lblResMrl->setText("Army Morale +/- --");
    lblResProximity->setText("Proximity: -");
    udResMrl->setEnabled(false);
}

void TCWRBtlGrps::cbDefClick() {
    cbAtkClick();
}

void TCWRBtlGrps::cbResClick() {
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
    if (shownGroup >= 0) {
        StoreBattleGroup(shownGroup);
    }
    AddBattleGroup("New Battle Group", dialogSide);
    FillGroupCombo(dialogSide);
    enableGroupControls(true);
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
    std::string name = platform::BareFileName(fileName).value_or("");
    platform::Raster icon;
    bool loaded = false;
    if (!name.empty()) {
        const std::string path = platform::ProgramPath("icons/groups/" + name);
        std::error_code error;
        loaded = std::filesystem::is_regular_file(path, error) && platform::LoadBmp(path, icon);
    }
    if (!loaded) {
        name = "default.bmp";
        if (!platform::LoadBmp(platform::ProgramPath("icons/groups/default.bmp"), icon)) {
            icon = platform::Raster();
        }
    }
    ShowPicture(imgIcn, display::ScaleBitmapToFit(icon, imgIcn->width(), imgIcn->height()));
    if (shownGroup >= 0) {
        Group(shownGroup).iconFile = name;
    }
}

void TCWRBtlGrps::btnDneClick() {
    m_modalResult = 1;
    accept();
}

void TCWRBtlGrps::FormClose() {
    if (shownGroup >= 0) {
        StoreBattleGroup(shownGroup);
    }
}

void TCWRBtlGrps::done(int result) {
    if (result != QDialog::Accepted) {
        m_modalResult = 2;
    }
    FormClose();
    QDialog::done(result);
}

void TCWRBtlGrps::enableGroupControls(bool enabled) {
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
    if (CWRBtlGrps == nullptr) {
        return 2;
    }
    CWRBtlGrps->ShowBattleGroups(side, group, centre);
    CWRBtlGrps->exec();
    return CWRBtlGrps->modalResult();
}

}  // namespace cwr
