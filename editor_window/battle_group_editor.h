#pragma once

#include "scenario/editor_data.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace cwr {

// The battle group dialog: edits the groups of one side and adds new ones. Modal; the edits
// work on a copy of the group list that reaches the battle only on Done.
class TCWRBtlGrps : public QDialog {
    Q_OBJECT

public:
    explicit TCWRBtlGrps(QWidget* parent = nullptr);
    ~TCWRBtlGrps() override;

    // Prepares the dialog for the side showing the group (the side's first group when the group
    // is not the side's); centre makes each shown group centre the map on its leader.
    void ShowBattleGroups(int side, int group, bool centre);
    void FillGroupCombo(int side);
    void LoadBattleGroup(int group);
    void StoreBattleGroup(int group);
    void LoadGroupIcon(const std::string& fileName);

    // 1 after "Done", 2 after the close box.
    int modalResult() const { return m_modalResult; }

    void btnDneClick();
    void btnNewClick();
    void cbGroupsChange(int row);
    void udBreakClick(platform::UpDownButton button);
    void udResMrlClick(platform::UpDownButton button);
    void udResPrxClick(platform::UpDownButton button);
    void cbAtkClick();
    void cbDefClick();
    void cbResClick();
    void imgIcnClick();
    // Stores the shown group and puts the edited groups into the battle.
    void FormClose();
    // The groups as edited so far.
    const std::vector<btlgroups_struct>& editedGroups() const { return m_groups; }

    int dialogSide = 1;
    int shownGroup = -1;
    bool centreOnGroup = false;
    std::vector<int> sideGroups;

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* imgIcn;
    platform::UpDown* udBreak;
    QLabel* lblBreak;
    QRadioButton* cbAtk;
    QRadioButton* cbDef;
    QRadioButton* cbRes;
    platform::UpDown* udResMrl;
    QLabel* lblResMrl;
    platform::UpDown* udResPrx;
    QLabel* lblResProximity;
    QCheckBox* cbDisorganized;
    QCheckBox* cbRndStr;
    QGroupBox* gbInf;
    QRadioButton* rbIOpn;
    QRadioButton* rbICls;
    QRadioButton* rbISW;
    QRadioButton* rbISqr;
    QRadioButton* rbIX;
    QGroupBox* gbCav;
    QRadioButton* rbCOpn;
    QRadioButton* rbCCls;
    QRadioButton* rbCWdg;
    QRadioButton* rbCX;
    QGroupBox* gbMsl;
    QRadioButton* rbMSkr;
    QRadioButton* rbMCls;
    QRadioButton* rbMX;
    QGroupBox* gbArty;
    QRadioButton* rbALm;
    QRadioButton* rbAXLm;
    QLabel* Label3;
    QComboBox* cbGroups;
    QPushButton* btnNew;
    QPushButton* btnDne;

    void done(int result) override;

private:
    // Enables the controls that edit a group (none while the side has no group).
    void enableGroupControls(bool enabled);
    void showReleaseLabels();
    btlgroups_struct& Group(int group);

    int m_modalResult = 2;
    std::vector<btlgroups_struct> m_groups;
};

// The dialog created at start-up.
extern TCWRBtlGrps* CWRBtlGrps;

// Prepares the battle group dialog (ShowBattleGroups) and shows it modally; the modal result.
int EditBattleGroups(int side, int group, bool centre);

}  // namespace cwr
