/*
 * Carries the edited unit's fields between its record and the dialog's controls. ShowUnit fills
 * the controls; the handlers write a choice into the record at once, refresh the labels that
 * depend on it and, where type or missile weapon changes, run the Apply rules, which clear what
 * the unit may not have. Both directions work on unit(), so a unit must be shown first. Setting a
 * control from code can run its handler, so loadingUnit and settingType tell handlers to leave the
 * record alone meanwhile. Stakes are also marked on the map hex, so a change of missileProtection
 * has to reach hexList too.
 */
#include "editor_window/unit_editor.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/message_box.h"
#include "editor_window/text_convert.h"
#include "platform/qt/checked.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/editor_utilities.h"
#include "scenario/equipment_catalogue.h"
#include "scenario/unit_ratings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace cwr {

namespace {

int Step(platform::UpDownButton button, int step) {
    return button == platform::UpDownButton::Next ? step : -step;
}

// Morale of each troop class row.
constexpr int classMorale[] = {50, 70, 80, 90, 100, 120};

// The stakes marker of the side: entry 10 for side 1, 11 for side 2.
int StakesMarkerOfSide(int side) {
    return MarkerSymbolTable[side == 1 ? 10 : 11];
}

}  // namespace

// Runs in a fixed order: stored values first, then the rules for the type, then what depends on
// their outcome. Showing is not read-only: ApplyUnitTypeRules and MatchStakesMark correct the
// record and the hex where they don't fit the unit's type.
void TAddUnit::ShowUnit() {
    RemBtn->setEnabled(true);
    // FerAtkClick, StartsDsrptClick and WingLdrBtnClick flip the stored field instead of copying
    // the box, so without this flag, setting a box from the record could reverse the record.
    loadingUnit = true;
    unit_struct& u = unit();
    editedSide = u.side;
    SetWholeText(SymName, FromWindows1252(u.name));
    // The side handlers don't look at loadingUnit. setSide is given the side the unit already has,
    // so it keeps the battle group.
    platform::SetCheckedAndRun(u.side == 1 ? ASideBtn : BSideBtn, true);
    // The type handlers look at this flag only; let through, they would replace the unit's own
    // action points with the type's default.
    settingType = true;
    platform::SetCheckedAndRun(u.unitType == 1 ? UType1 : u.unitType == 2 ? UType2 : UType3, true);
    settingType = false;
    platform::SetCheckedAndRun(WingLdrBtn, u.isGroupLeader == 1);
    platform::SetCheckedAndRun(HasStakes, false);
    platform::SetCheckedAndRun(HasPavise, false);
    platform::SetCheckedAndRun(HasStakes, u.missileProtection == 1);
    platform::SetCheckedAndRun(HasPavise, u.missileProtection == 2);
    platform::SetCheckedAndRun(FerAtk, u.ferociousAttack != 0);
    platform::SetCheckedAndRun(StartsDsrpt, u.startsDisrupted != 0);

    MenUD->setPosition(u.strength);
    MorUD->setPosition(u.morale);
    MvpUD->setPosition(u.actionPoints);
    AmoUD->setPosition(u.missileAmmo);
    SplUD->setPosition(u.supplyLevel);
    TrnUD->setPosition(u.activationTurn);
    VpUD->setPosition(u.victoryValue);
    RateUD->setPosition(u.commandRating);
    RangeUD->setPosition(u.commandRange);

    ShowStrength();
    ShowMorale();
    ShowActionPoints();
    ShowUnitValue();
    ShowActivationTurn();
    ShowMissileAmmo();
    ShowUnitSupplyLevel();
    ShowCommandRating();
    ShowCommandRange();

    UnitRank->setCurrentIndex(u.troopClass);
    // This row has to be looked up, because UnitCombatChange maps rows to weapons through
    // combatWeaponRows. The missile, armour and shield rows are the stored indexes themselves.
    UnitCombat->setCurrentIndex(FindCombatWeaponRow(editedUnit));
    UnitMissle->setCurrentIndex(u.missileWeapon);
    UnitArmor->setCurrentIndex(u.armour);
    UnitShield->setCurrentIndex(u.shield);

    SelectUnitSymbolRow(u.symbolIndex);
    SelectPersonalityRow(u.personalitySymbol);

    ShowRawCombatValues();
    ApplyUnitTypeRules();
    DrawPersonality();
    // Must follow ApplyUnitTypeRules, which may have taken the missile weapon away.
    AmoUD->setEnabled(unit().missileWeapon != 0);
    platform::SetCheckedAndRun(cbBardLeather, unit().barding == 1);
    platform::SetCheckedAndRun(cbBardPlate, unit().barding == 2);

    FillBattleGroupList(unit().side);
    SelectBattleGroupRow(unit().battleGroup);
    loadingUnit = false;
    MatchStakesMark();
}

// A stakesSymbol of -1 means no mark. For a unit with stakes, a mark of 0 or below becomes its
// side's marker, while one above 0 is kept as it is.
void TAddUnit::MatchStakesMark() {
    const unit_struct& u = unit();
    int& mark = hexList.at(static_cast<std::size_t>(u.hexIndex)).stakesSymbol;
    if (u.missileProtection != 1) {
        mark = -1;
    } else if (mark <= 0) {
        mark = StakesMarkerOfSide(u.side);
    }
}

void TAddUnit::EnableUnitControls(bool enabled) {
    for (QWidget* box :
         std::initializer_list<QWidget*>{gbSymbol, gbFactions, gbName, gbStatistics, gbType,
                                         gbCommand, gbClass, gbWeaponry, gbBattleGroup, TrnUD}) {
        box->setEnabled(enabled);
    }
    if (enabled) {
        return;
    }
    SymName->clear();
    MenLbl->setText("Men: --");
    MorLbl->setText("Morale: --");
    MvpLbl->setText("Movement Points: --");
    VptLbl->setText("Value: --");
    AmmoLbl->setText("Missile Ammo: --");
    SplLbl->setText("Supply Level: --");
    ActLbl->setText("Activation Turn: --");
    lblArrival->hide();
    for (QRadioButton* button : {ASideBtn, BSideBtn, UType1, UType2, UType3}) {
        platform::SetCheckedAndRun(button, false);
    }
}

void TAddUnit::ShowStrength() {
    MenLbl->setText("Strength: " + UnitStrengthText(unit().strength));
}

void TAddUnit::ShowMorale() {
    MorLbl->setText("Morale: " + QString::number(unit().morale));
}

void TAddUnit::ShowActionPoints() {
    MvpLbl->setText("Action Pts: " + QString::number(unit().actionPoints));
}

void TAddUnit::ShowUnitValue() {
    VptLbl->setText("Value: " + QString::number(unit().victoryValue));
}

void TAddUnit::ShowActivationTurn() {
    const int turn = unit().activationTurn;
    ActLbl->setText("Activation Turn: " + QString::number(turn));
    // Add New copies the last unit's turn too: a later arrival shows where the eye falls first.
    lblArrival->setText("Arrives on turn " + QString::number(turn));
    lblArrival->setVisible(turn > 1);
    keepReinforcementMarker();
}

// Level 3 reads "Hi". The range test keeps a number outside 0 to 4 from reading past the array and
// shows "?" instead.
void TAddUnit::ShowMissileAmmo() {
    static const char* const texts[] = {"X", "1 Shot", "Low", "Hi", "Always Hi"};
    const int ammo = unit().missileAmmo;
    AmmoLbl->setText(QString("Missile Ammo: ") + (ammo >= 0 && ammo <= 4 ? texts[ammo] : "?"));
}

void TAddUnit::ShowUnitSupplyLevel() {
    const int level = unit().supplyLevel;
    SplLbl->setText(QString("Supply Level: ") + (level == 0 ? "None" : level == 1 ? "Low" : "Hi"));
}

void TAddUnit::ShowCommandRating() {
    RateLbl->setText("Rating: " + QString::number(unit().commandRating));
}

void TAddUnit::ShowCommandRange() {
    RngLbl->setText("Range: " + QString::number(unit().commandRange));
}

// Shows the shield apart from the armour: armour 4 with a shield rated 2 reads "Armor Class: 4 +
// (2)". A shield rated 0 adds nothing, and a negative missile rating reads as a dash.
void TAddUnit::ShowRawCombatValues() {
    const unit_struct& u = unit();
    CStrLbl->setText("Combat: " + QString::number(UnitCombatRating(editedUnit, false)));
    QString armour = "Armor Class: " + QString::number(UnitArmourRating(editedUnit, false));
    if (u.shield > 0) {
        const int rating = shieldList.at(static_cast<std::size_t>(u.shield)).rating;
        if (rating > 0) {
            armour += " + (" + QString::number(rating) + ")";
        }
    }
    DStrLbl->setText(armour);
    const int missile = UnitMissileRating(editedUnit, false);
    FStrLbl->setText("Missile: " + (missile < 0 ? QString("-") : QString::number(missile)));
}

// Integer division drops the remainder: strength 15 is worth 1 for infantry (type 1) and 3 for
// cavalry (type 2). Supply units are worth their supplyLevel, and the result stops at 25. A value
// set by hand in VpUDClick lasts until the next change of strength or type.
void TAddUnit::RecomputeUnitValue() {
    if (loadingUnit) {
        return;
    }
    unit_struct& u = unit();
    int value = u.unitType == 1   ? u.strength / 10
                : u.unitType == 2 ? u.strength / 5
                : u.unitType == 3 ? u.supplyLevel
                                  : u.victoryValue;
    u.victoryValue = value > 25 ? 25 : value;
    ShowUnitValue();
}

// Only type 3 keeps a supply level, and it loses its missile weapon; type 2 keeps one only if it
// can be used mounted. Field and combo box are both set, because setCurrentIndex doesn't emit the
// activated signal that UnitMissleChange listens to. The stakes rule comes last, since it tests
// the weapon that may just have been removed.
void TAddUnit::ApplyUnitTypeRules() {
    unit_struct& u = unit();
    if (u.unitType == 3) {
        SplUD->setEnabled(true);
        u.missileWeapon = 0;
        u.missileAmmo = 0;
        UnitMissle->setEnabled(false);
        UnitMissle->setCurrentIndex(0);
        ShowMissileAmmo();
    } else {
        SplUD->setEnabled(false);
        u.supplyLevel = 0;
        ShowUnitSupplyLevel();
        UnitMissle->setEnabled(true);
        if (u.unitType == 2 &&
            missileWeaponList.at(static_cast<std::size_t>(u.missileWeapon)).mountedUsable == 0) {
            u.missileWeapon = 0;
            u.missileAmmo = 0;
            UnitMissle->setCurrentIndex(0);
            ShowMissileAmmo();
        }
    }
    ApplyBardingRules();
    ApplyStakesPaviseRules();
}

void TAddUnit::ApplyStakesPaviseRules() {
    unit_struct& u = unit();
    if (u.unitType == 1 && HasBowClassMissileWeapon(editedUnit, false)) {
        HasStakes->setEnabled(true);
        HasPavise->setEnabled(true);
        platform::SetCheckedAndRun(HasStakes, u.missileProtection == 1);
        platform::SetCheckedAndRun(HasPavise, u.missileProtection == 2);
        return;
    }
    HasStakes->setEnabled(false);
    HasPavise->setEnabled(false);
    platform::SetCheckedAndRun(HasStakes, false);
    platform::SetCheckedAndRun(HasPavise, false);
    // Written directly, because HasStakesClick and HasPaviseClick leave the field alone while a
    // unit is loading. The hex then loses its mark along with the unit's stakes.
    unit().missileProtection = 0;
    MatchStakesMark();
}

// barding is 0 for none, 1 for leather and 2 for plate. Types other than 2 lose it for good:
// changing to infantry and back leaves the unit unbarded.
void TAddUnit::ApplyBardingRules() {
    unit_struct& u = unit();
    const bool cavalry = u.unitType == 2;
    cbBardLeather->setEnabled(cavalry);
    cbBardPlate->setEnabled(cavalry);
    if (cavalry) {
        platform::SetCheckedAndRun(cbBardLeather, u.barding == 1);
        platform::SetCheckedAndRun(cbBardPlate, u.barding == 2);
        return;
    }
    platform::SetCheckedAndRun(cbBardLeather, false);
    platform::SetCheckedAndRun(cbBardPlate, false);
    unit().barding = 0;
}

// Strength goes from 5 to 20 in fives. A stored strength off that grid becomes 20 with either
// arrow: 13 with Next gives 18, no multiple of 5. At 20, Next gives 25 and the old strength stays.
void TAddUnit::MenUDClick(platform::UpDownButton button) {
    unit_struct& u = unit();
    int value = u.strength + Step(button, 5);
    if (value % 5 != 0) {
        value = 20;
    }
    if (value >= 5 && value <= 20) {
        u.strength = value;
    }
    ShowStrength();
    ShowRawCombatValues();
    RecomputeUnitValue();
}

void TAddUnit::MorUDClick(platform::UpDownButton button) {
    StepShownField(MorUD, button, unit().morale, 5, 20, 120);
    ShowMorale();
    ShowRawCombatValues();
}

void TAddUnit::MvpUDClick(platform::UpDownButton button) {
    StepShownField(MvpUD, button, unit().actionPoints, 1, 0, 12);
    ShowActionPoints();
}

void TAddUnit::VpUDClick(platform::UpDownButton button) {
    StepShownField(VpUD, button, unit().victoryValue, 1, 1, 100);
    ShowUnitValue();
}

void TAddUnit::TrnUDClick(platform::UpDownButton button) {
    StepShownField(TrnUD, button, unit().activationTurn, 1, 1, maxTurns);
    ShowActivationTurn();
}

void TAddUnit::AmoUDClick(platform::UpDownButton button) {
    StepShownField(AmoUD, button, unit().missileAmmo, 1, 0, 4);
    ShowMissileAmmo();
}

void TAddUnit::SplUDClick(platform::UpDownButton button) {
    if (unit().unitType != 3) {
        return;
    }
    StepShownField(SplUD, button, unit().supplyLevel, 1, 0, 2);
    ShowUnitSupplyLevel();
}

// Only a group leader has a rating, so for other units the arrow's position is ignored.
void TAddUnit::RateUDChangingEx() {
    const int value = RateUD->position();
    if (unit().isGroupLeader > 0 && value >= -5 && value <= 5) {
        unit().commandRating = value;
        ShowCommandRating();
    }
}

void TAddUnit::RangeUDChangingEx() {
    const int value = RangeUD->position();
    if (unit().isGroupLeader > 0 && value >= 4 && value <= 12) {
        unit().commandRange = value;
        ShowCommandRange();
    }
}

// Each change starts the command afresh: a new leader gets range 6 and rating 0, a former one 0
// for both. Earlier figures are not kept.
void TAddUnit::WingLdrBtnClick() {
    if (loadingUnit) {
        return;
    }
    unit_struct& u = unit();
    if (u.isGroupLeader != 0) {
        u.isGroupLeader = 0;
        u.commandRange = 0;
        RangeUD->setPosition(0);
    } else {
        u.isGroupLeader = 1;
        u.commandRange = 6;
        RangeUD->setPosition(6);
    }
    RateUD->setPosition(0);
    u.commandRating = 0;
    ShowCommandRating();
    ShowCommandRange();
}

void TAddUnit::FerAtkClick() {
    if (!loadingUnit) {
        unit().ferociousAttack = unit().ferociousAttack == 0 ? 1 : 0;
    }
}

void TAddUnit::StartsDsrptClick() {
    if (!loadingUnit) {
        unit().startsDisrupted = unit().startsDisrupted == 0 ? 1 : 0;
    }
}

// The class brings its own morale, replacing one set by hand: row 2 gives 80. A row outside the
// table leaves morale as it was.
void TAddUnit::UnitRankChange(int row) {
    unit().troopClass = row;
    if (row >= 0 && row < static_cast<int>(std::size(classMorale))) {
        unit().morale = classMorale[row];
    }
    ShowMorale();
    ShowRawCombatValues();
}

void TAddUnit::UnitMissleChange(int row) {
    unit_struct& u = unit();
    if (u.unitType == 2 && missileWeaponList.at(static_cast<std::size_t>(row)).mountedUsable == 0) {
        UnitMissle->setCurrentIndex(0);
        PlayUISound(5, 1);
        return;
    }
    // Stored before the calls below, which work from the unit's record. Row 0 means no missile
    // weapon and empties the ammunition; any other row starts it at 3, shown as "Hi".
    u.missileWeapon = row;
    ShowRawCombatValues();
    if (row != 0) {
        u.missileAmmo = 3;
        AmoUD->setEnabled(true);
    } else {
        AmoUD->setEnabled(false);
        u.missileAmmo = 0;
    }
    ShowMissileAmmo();
    ApplyBardingRules();
    ApplyStakesPaviseRules();
}

void TAddUnit::UnitCombatChange(int row) {
    unit().combatWeapon = combatWeaponRows.at(static_cast<std::size_t>(row));
    ShowRawCombatValues();
}

void TAddUnit::UnitArmorChange(int row) {
    unit().armour = row;
    ShowRawCombatValues();
}

void TAddUnit::UnitShieldChange(int row) {
    unit().shield = row;
    ShowRawCombatValues();
}

// missileProtection holds a single choice, 0 for none, 1 for stakes and 2 for pavise, so one box
// clears the other. The raised flag keeps that clearing from running HasPaviseClick's own changes.
// It was false on entry, so false is the right value to put back.
void TAddUnit::HasStakesClick() {
    if (loadingUnit) {
        return;
    }
    loadingUnit = true;
    platform::SetCheckedAndRun(HasPavise, false);
    unit_struct& u = unit();
    hextype_struct& hex = hexList.at(static_cast<std::size_t>(u.hexIndex));
    if (HasStakes->isChecked()) {
        u.missileProtection = 1;
        hex.stakesSymbol = StakesMarkerOfSide(u.side);
    } else {
        u.missileProtection = 0;
        hex.stakesSymbol = -1;
    }
    loadingUnit = false;
}

void TAddUnit::HasPaviseClick() {
    if (loadingUnit) {
        return;
    }
    loadingUnit = true;
    platform::SetCheckedAndRun(HasStakes, false);
    unit_struct& u = unit();
    if (HasPavise->isChecked()) {
        u.missileProtection = 2;
        hexList.at(static_cast<std::size_t>(u.hexIndex)).stakesSymbol = -1;
    } else {
        u.missileProtection = 0;
    }
    loadingUnit = false;
}

// A supply unit gets its level before RecomputeUnitValue, which makes that level its value, here
// 2. Infantry of strength 20 turned into cavalry goes from value 2 to 4. ApplyUnitTypeRules comes
// last and clears what the new type may not have.
void TAddUnit::setUnitType(int type, int actionPoints) {
    unit_struct& u = unit();
    u.unitType = type;
    u.actionPoints = actionPoints;
    if (type == 3) {
        u.supplyLevel = 2;
        ShowUnitSupplyLevel();
    }
    ShowActionPoints();
    RecomputeUnitValue();
    ApplyUnitTypeRules();
}

void TAddUnit::UType1Click() {
    if (!settingType) {
        setUnitType(1, 6);
    }
}

void TAddUnit::UType2Click() {
    if (!settingType) {
        setUnitType(2, 10);
    }
}

void TAddUnit::UType3Click() {
    if (!settingType) {
        setUnitType(3, 6);
    }
}

// The flag does here what it does in HasStakesClick: clearing the plate box must not write barding
// a second time.
void TAddUnit::cbBardLeatherClick() {
    if (loadingUnit) {
        return;
    }
    loadingUnit = true;
    platform::SetCheckedAndRun(cbBardPlate, false);
    unit().barding = cbBardLeather->isChecked() ? 1 : 0;
    loadingUnit = false;
}

void TAddUnit::cbBardPlateClick() {
    if (loadingUnit) {
        return;
    }
    loadingUnit = true;
    platform::SetCheckedAndRun(cbBardLeather, false);
    unit().barding = cbBardPlate->isChecked() ? 2 : 0;
    loadingUnit = false;
}

// A real change of side puts the unit in the first group of the new side, or in -1 when there is
// none. groupRows is read only after FillBattleGroupList, so that its rows belong to the new side.
void TAddUnit::setSide(int side) {
    const bool changed = unit().side != side;
    unit().side = side;
    editedSide = side;
    keepReinforcementMarker();
    DrawUnitSymbol();
    FillBattleGroupList(side);
    if (changed) {
        // A group of the other side would make the unit leaderless in play.
        unit().battleGroup = groupRows.empty() ? -1 : groupRows.front();
        if (groupRows.empty()) {
            ShowMessageBox(
                this, "No Battle Group",
                factionName[side == 1 ? 0 : 1] + " has no battle groups: the unit belongs to none.",
                1);
        }
    }
    if (!groupRows.empty()) {
        UnitGroup->setCurrentIndex(0);
        SelectBattleGroupRow(unit().battleGroup);
    }
}

void TAddUnit::ASideBtnClick() {
    setSide(1);
}

void TAddUnit::BSideBtnClick() {
    setSide(2);
}

// The unit itself moves first, then its followers if the user agrees. They come from shownRoster,
// because by then the leader's battleGroup names the new group and no longer tells whom he
// commanded.
void TAddUnit::UnitGroupChange(int row) {
    if (row < 0 || row >= static_cast<int>(groupRows.size())) {
        return;
    }
    const int group = groupRows[static_cast<std::size_t>(row)];
    unit().battleGroup = group;
    // Those the leader commanded when the window showed him, of the new group's side only.
    const int side = battleGroupList.at(static_cast<std::size_t>(group)).side;
    std::vector<int> followers;
    for (int member : shownRoster) {
        // shownRoster is a snapshot, so its indexes are checked against the present unitList
        // before use.
        if (member != editedUnit && member >= 0 && member < static_cast<int>(unitList.size()) &&
            unitList[static_cast<std::size_t>(member)].side == side) {
            followers.push_back(member);
        }
    }
    if (unit().isGroupLeader != 0 && !followers.empty()) {
        // Any answer but 7 moves the followers; 7 leaves them where they are, though the leader
        // has already moved.
        if (ShowMessageBox(this, "Change All In Command?",
                           "Change Battle Group for all units in Command?", 2) != 7) {
            for (int member : followers) {
                unitList.at(static_cast<std::size_t>(member)).battleGroup = group;
            }
        }
    }
}

}  // namespace cwr
