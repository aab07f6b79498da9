#pragma once

#include "platform/core/raster.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace cwr {

struct unit_struct;

// The unit dialog: creates, edits and removes the unit on the hex unitEditHex. Modeless and on
// top; every control writes its field into the unit at once.
class TAddUnit : public QDialog {
    Q_OBJECT

public:
    explicit TAddUnit(QWidget* parent = nullptr);
    ~TAddUnit() override;

    // Prepares the dialog for the hex (lists rebuilt, the hex's unit loaded); below 0 only the
    // lists are prepared.
    void OpenUnitEditor(int hex);
    // Hides the window and lets go of its unit.
    void ReleaseRecord();
    // Follows the edited unit to its new index after the unit list was renumbered; lets go of
    // it when it was removed.
    void FollowRenumbering(const std::vector<int>& newIndexOfOld);
    // Gives the turn arrow the battle's turns after Battle Settings changed them.
    void FollowMaxTurns();
    void LoadUnitAtHex(int hex);
    void ShowUnitByIndex(int unit);
    // A new unit on the hex unitEditHex; false, with nothing changed, when a unit stands there.
    bool CreateUnit();
    void StoreUnitFromForm();
    int FindLastUnitOfSide(int side) const;
    void FillCombatWeaponList();
    int FindCombatWeaponRow(int unit) const;
    void FillBattleGroupList(int side);
    void SelectBattleGroupRow(int group);
    void SelectUnitSymbolRow(int symbol);
    void SelectPersonalityRow(int symbol);
    void DrawUnitSymbol();
    void DrawPersonality();
    void EditUnitBattleGroup();

    // Fields (unit_editor_fields.cpp).
    void ShowUnit();
    void EnableUnitControls(bool enabled);
    void ShowStrength();
    void ShowMorale();
    void ShowActionPoints();
    void ShowUnitValue();
    void ShowActivationTurn();
    void ShowMissileAmmo();
    void ShowUnitSupplyLevel();
    void ShowCommandRating();
    void ShowCommandRange();
    void ShowRawCombatValues();
    void RecomputeUnitValue();
    void ApplyUnitTypeRules();
    void ApplyStakesPaviseRules();
    void ApplyBardingRules();
    // The unit's hex carries a stakes mark exactly when the unit has stakes.
    void MatchStakesMark();

    // Handlers of the dialog.
    void FormCreate();
    void FormShow();
    void ExitBtnClick();
    void RemBtnClick();
    void btnAddNewClick();
    void btnSavePresetClick();
    void btnEdtPresetsClick();
    void btnAddWngClick();
    void lbSymsClick(int row);
    void FacBtnClick();
    void lbPersClick(int row);
    void btnClrPersonClick();
    void SymNameChange();
    // Handlers of the fields.
    void MenUDClick(platform::UpDownButton button);
    void MorUDClick(platform::UpDownButton button);
    void MvpUDClick(platform::UpDownButton button);
    void VpUDClick(platform::UpDownButton button);
    void TrnUDClick(platform::UpDownButton button);
    void AmoUDClick(platform::UpDownButton button);
    void SplUDClick(platform::UpDownButton button);
    void RateUDChangingEx();
    void RangeUDChangingEx();
    void WingLdrBtnClick();
    void FerAtkClick();
    void StartsDsrptClick();
    void UnitRankChange(int row);
    void UnitCombatChange(int row);
    void UnitMissleChange(int row);
    void UnitArmorChange(int row);
    void UnitShieldChange(int row);
    void HasStakesClick();
    void HasPaviseClick();
    void UType1Click();
    void UType2Click();
    void UType3Click();
    void cbBardLeatherClick();
    void cbBardPlateClick();
    void ASideBtnClick();
    void BSideBtnClick();
    void UnitGroupChange(int row);

    int editedUnit = -1;
    int editedSide = 1;
    bool loadingUnit = false;
    bool settingType = false;
    std::vector<int> unitSymbolRows;
    std::vector<int> personalityRows;
    std::vector<int> groupRows;
    // The units the shown unit commanded when the window showed it, the unit among them: its
    // group when it was a leader, else none. "Change All In Command?" moves them.
    std::vector<int> shownRoster;
    std::vector<int> combatWeaponRows;
    std::vector<int> combatWeaponKeys;
    platform::Raster blankPersonality;

    QLabel* FrmLbl;
    // Beside the title: the turn a unit that comes later arrives on; hidden for a unit there from
    // the start.
    QLabel* lblArrival;
    QGroupBox* gbSymbol;
    QListWidget* lbSyms;
    QLabel* Image1;
    QLabel* SymNamPan;
    QPushButton* FacBtn;
    QGroupBox* gbPersonality;
    QListWidget* lbPers;
    QLabel* Image2;
    QLabel* pnlPerNam;
    QPushButton* btnClrPerson;
    QGroupBox* gbFactions;
    QRadioButton* ASideBtn;
    QRadioButton* BSideBtn;
    QGroupBox* gbName;
    QLineEdit* SymName;
    QGroupBox* gbBattleGroup;
    QComboBox* UnitGroup;
    QPushButton* btnAddWng;
    QGroupBox* gbStatistics;
    platform::UpDown* MenUD;
    QLabel* MenLbl;
    platform::UpDown* MorUD;
    QLabel* MorLbl;
    platform::UpDown* MvpUD;
    QLabel* MvpLbl;
    platform::UpDown* AmoUD;
    QLabel* AmmoLbl;
    platform::UpDown* SplUD;
    QLabel* SplLbl;
    platform::UpDown* TrnUD;
    QLabel* ActLbl;
    platform::UpDown* VpUD;
    QLabel* VptLbl;
    QCheckBox* FerAtk;
    QCheckBox* StartsDsrpt;
    QGroupBox* gbCommand;
    QCheckBox* WingLdrBtn;
    platform::UpDown* RateUD;
    QLabel* RateLbl;
    platform::UpDown* RangeUD;
    QLabel* RngLbl;
    QGroupBox* gbClass;
    QComboBox* UnitRank;
    QGroupBox* gbWeaponry;
    QComboBox* UnitCombat;
    QComboBox* UnitMissle;
    QComboBox* UnitArmor;
    QComboBox* UnitShield;
    QCheckBox* HasStakes;
    QCheckBox* HasPavise;
    QGroupBox* gbType;
    QRadioButton* UType1;
    QRadioButton* UType2;
    QRadioButton* UType3;
    QCheckBox* cbBardLeather;
    QCheckBox* cbBardPlate;
    QGroupBox* gbRawValues;
    QLabel* CStrLbl;
    QLabel* FStrLbl;
    QLabel* DStrLbl;
    QPushButton* ExitBtn;
    QPushButton* RemBtn;
    QPushButton* btnAddNew;
    QPushButton* btnSavePreset;
    QPushButton* btnEdtPresets;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    // The unit shown; an error while none is.
    unit_struct& unit();
    // The loaded-unit state of the buttons: Remove and presets on, Add New off.
    void enterEditingState();
    // shownRoster for the unit now shown.
    void rememberCommand();
    // The reinforcement marker of the edited hex for the unit's activation turn.
    void keepReinforcementMarker();
    void setSide(int side);
    void setUnitType(int type, int actionPoints);
};

// The dialog created at start-up.
extern TAddUnit* AddUnit;

// Sets unitEditHex, prepares the unit dialog for the hex and shows it (not modal).
void ShowUnitEditor(int hex);

}  // namespace cwr
