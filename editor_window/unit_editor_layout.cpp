/*
 * Creates the unit dialog's controls at fixed places and connects their signals to TAddUnit's
 * handlers. buildControls has to run before connectHandlers, which uses the pointers it sets. The
 * controls start with placeholder texts, as no unit is shown yet. Signals that edit a unit's
 * fields go through one wrapper, which checks that there is a unit and redraws the map afterwards.
 */
#include "editor_window/unit_editor.h"

#include "editor_window/dialog_controls.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cwr {

namespace {

// An up-down control with its label to its right.
platform::UpDown* StepperWithLabel(QWidget* box, const char* name, const char* labelName,
                                   QLabel*& label, int y, int min, int max, int step,
                                   const char* text) {
    // The arrows take x 8 to 44 and the label starts at 50 on the same row. One call sets two
    // members: the arrows are returned and the label goes out through the reference.
    platform::UpDown* upDown = DialogUpDown(box, name, {8, y, 36, 18}, min, max, step);
    label = DialogLabel(box, labelName, text, {50, y, 170, 18});
    return upDown;
}

}  // namespace

// The boxes stand in three columns, at x 10, 240 and 480, stacked by hand: gbFactions starts at 32
// and is 64 high, so it ends at 96 and gbName begins at 100. A taller box means moving those below
// it, down to the button row at 500. Positions inside a box count from that box.
void TAddUnit::buildControls() {
    FrmLbl = DialogLabel(this, "FrmLbl", "Units", {10, 6, 200, 22});
    QFont title = FrmLbl->font();
    title.setPointSize(14);
    title.setBold(true);
    FrmLbl->setFont(title);
    lblArrival = DialogLabel(this, "lblArrival", "", {242, 10, 230, 20});
    QFont arrival = lblArrival->font();
    arrival.setPointSize(10);
    arrival.setBold(true);
    lblArrival->setFont(arrival);
    lblArrival->setStyleSheet("color: rgb(255, 214, 102);");
    lblArrival->hide();

    gbSymbol = DialogGroup(this, "gbSymbol", "Symbol", {10, 32, 220, 250});
    // gbSymbol is the list's Qt parent and deletes it, so the member pointer must not be deleted
    // by hand.
    lbSyms = new QListWidget(gbSymbol);
    lbSyms->setObjectName("lbSyms");
    lbSyms->setGeometry(8, 20, 204, 140);
    Image1 = DialogPicture(gbSymbol, "Image1", {8, 168, 50, 50});
    SymNamPan = DialogLabel(gbSymbol, "SymNamPan", "-", {66, 166, 146, 30});
    FacBtn = DialogButton(gbSymbol, "FacBtn", "Facing", {66, 198, 80, 24});

    gbPersonality = DialogGroup(this, "gbPersonality", "Personality", {10, 288, 220, 200});
    lbPers = new QListWidget(gbPersonality);
    lbPers->setObjectName("lbPers");
    lbPers->setGeometry(8, 20, 204, 100);
    Image2 = DialogPicture(gbPersonality, "Image2", {8, 128, 50, 50});
    pnlPerNam = DialogLabel(gbPersonality, "pnlPerNam", "-", {66, 126, 146, 30});
    btnClrPerson = DialogButton(gbPersonality, "btnClrPerson", "Clear", {66, 158, 80, 24});

    gbFactions = DialogGroup(this, "gbFactions", "Factions", {240, 32, 230, 64});
    // Radio buttons with the same parent exclude each other, so sides and types need separate
    // boxes; in a shared one, choosing a type would clear the side.
    ASideBtn = DialogRadio(gbFactions, "ASideBtn", "Side 1", {8, 18, 210, 18});
    BSideBtn = DialogRadio(gbFactions, "BSideBtn", "Side 2", {8, 38, 210, 18});
    gbName = DialogGroup(this, "gbName", "Name", {240, 100, 230, 50});
    SymName = new QLineEdit(gbName);
    SymName->setObjectName("SymName");
    SymName->setGeometry(8, 20, 214, 22);
    // ShowUnit reads the name from Windows-1252, so typing is held to the characters of that
    // encoding. At one byte each, 40 characters come to 40 bytes.
    SymName->setMaxLength(40);
    platform::TakeOnlyWindows1252(SymName);
    gbBattleGroup = DialogGroup(this, "gbBattleGroup", "Battle Group", {240, 154, 230, 80});
    UnitGroup = DialogCombo(gbBattleGroup, "UnitGroup", {8, 20, 214, 22});
    btnAddWng = DialogButton(gbBattleGroup, "btnAddWng", "Add/Edit Battle Group", {8, 48, 214, 24});

    gbStatistics = DialogGroup(this, "gbStatistics", "Statistics", {240, 238, 230, 250});
    // The numbers after the label are the row's y, the lowest and highest position and the step;
    // rows lie 24 apart. EnableUnitControls puts the same dashed texts back when no unit is shown.
    MenUD = StepperWithLabel(gbStatistics, "MenUD", "MenLbl", MenLbl, 20, 5, 20, 5, "Men: --");
    MorUD = StepperWithLabel(gbStatistics, "MorUD", "MorLbl", MorLbl, 44, 5, 125, 5, "Morale: --");
    MvpUD = StepperWithLabel(gbStatistics, "MvpUD", "MvpLbl", MvpLbl, 68, 0, 16, 1,
                             "Movement Points: --");
    AmoUD = StepperWithLabel(gbStatistics, "AmoUD", "AmmoLbl", AmmoLbl, 92, 0, 4, 1,
                             "Missile Ammo: --");
    SplUD =
        StepperWithLabel(gbStatistics, "SplUD", "SplLbl", SplLbl, 116, 0, 2, 1, "Supply Level: --");
    // The 30 is only a starting limit: FollowMaxTurns gives the arrows the battle's own number of
    // turns, and TrnUDClick works with maxTurns.
    TrnUD = StepperWithLabel(gbStatistics, "TrnUD", "ActLbl", ActLbl, 140, 1, 30, 1,
                             "Activation Turn: --");
    VpUD = StepperWithLabel(gbStatistics, "VpUD", "VptLbl", VptLbl, 164, 0, 100, 1, "Value: --");
    FerAtk = DialogCheck(gbStatistics, "FerAtk", "Ferocious Attack", {8, 192, 200, 18});
    StartsDsrpt = DialogCheck(gbStatistics, "StartsDsrpt", "Starts Disrupted", {8, 214, 200, 18});

    gbCommand = DialogGroup(this, "gbCommand", "Command", {480, 32, 240, 90});
    WingLdrBtn = DialogCheck(gbCommand, "WingLdrBtn", "Battle Group Ldr", {8, 18, 200, 18});
    // These two ranges match the tests in RateUDChangingEx and RangeUDChangingEx, -5 to 5 and 4 to
    // 12. Widened here alone, they would offer positions that the handlers ignore.
    RateUD = StepperWithLabel(gbCommand, "RateUD", "RateLbl", RateLbl, 40, -5, 5, 1, "Rating: --");
    RateUD->setToolTip("Effectiveness Rating");
    RangeUD = StepperWithLabel(gbCommand, "RangeUD", "RngLbl", RngLbl, 64, 4, 12, 1, "Range: --");
    RangeUD->setToolTip("Command Range in Hexes");

    gbClass = DialogGroup(this, "gbClass", "Class", {480, 126, 240, 50});
    UnitRank = DialogCombo(gbClass, "UnitRank", {8, 20, 208, 22});
    gbWeaponry = DialogGroup(this, "gbWeaponry", "Weaponry", {480, 180, 240, 150});
    UnitCombat = DialogCombo(gbWeaponry, "UnitCombat", {8, 18, 208, 22});
    UnitMissle = DialogCombo(gbWeaponry, "UnitMissle", {8, 44, 208, 22});
    UnitArmor = DialogCombo(gbWeaponry, "UnitArmor", {8, 70, 208, 22});
    UnitShield = DialogCombo(gbWeaponry, "UnitShield", {8, 96, 208, 22});
    DialogLabel(gbWeaponry, "lblArcherDefense", "Archer Defense:", {8, 124, 100, 18});
    // Check boxes don't exclude each other, and both may be off, so HasStakesClick and
    // HasPaviseClick clear the opposite box themselves. The two barding boxes work the same way.
    HasStakes = DialogCheck(gbWeaponry, "HasStakes", "Stakes", {110, 124, 62, 18});
    HasPavise = DialogCheck(gbWeaponry, "HasPavise", "Pavise", {174, 124, 62, 18});

    gbType = DialogGroup(this, "gbType", "Type", {480, 334, 240, 84});
    UType1 = DialogRadio(gbType, "UType1", "Infantry", {8, 18, 70, 18});
    UType2 = DialogRadio(gbType, "UType2", "Cavalry", {78, 18, 70, 18});
    UType3 = DialogRadio(gbType, "UType3", "Supply", {148, 18, 70, 18});
    cbBardLeather = DialogCheck(gbType, "cbBardLeather", "Barded Leather", {8, 40, 200, 18});
    cbBardPlate = DialogCheck(gbType, "cbBardPlate", "Barded Plate", {8, 60, 200, 18});

    gbRawValues = DialogGroup(this, "gbRawValues", "Raw Combat Values", {480, 422, 240, 70});
    CStrLbl = DialogLabel(gbRawValues, "CStrLbl", "Combat: -", {8, 18, 208, 16});
    FStrLbl = DialogLabel(gbRawValues, "FStrLbl", "Missle: -", {8, 34, 208, 16});
    DStrLbl = DialogLabel(gbRawValues, "DStrLbl", "Defense: -", {8, 50, 208, 16});
    RateLbl->setText("Rating: --");
    RngLbl->setText("Range: --");

    btnAddNew = DialogButton(this, "btnAddNew", "Add New", {10, 500, 100, 28});
    RemBtn = DialogButton(this, "RemBtn", "Remove", {116, 500, 100, 28});
    btnSavePreset = DialogButton(this, "btnSavePreset", "Add Unit To Presets", {240, 500, 150, 28});
    btnEdtPresets = DialogButton(this, "btnEdtPresets", "Load Preset", {396, 500, 100, 28});
    ExitBtn = DialogButton(this, "ExitBtn", "Done", {620, 500, 100, 28});
}

// Meant to run once per dialog: a second call would connect the signals twice, and a handler that
// flips its field, such as FerAtkClick, would undo its own change.
void TAddUnit::connectHandlers() {
    // Field handlers act on the shown unit only; the map shows what they changed at once (a
    // counter's colours and figures follow the side, type and weaponry). While the controls are
    // being filled from the unit, whoever fills them redraws once they are done.
    auto onUnit = [this](auto handler) {
        // Holds copies of this and the handler, so it stays usable after connectHandlers returns.
        // args passes on what the signal sends, such as the button pressed or the row chosen.
        return [this, handler](auto... args) {
            // unit() is an error while no unit is shown, so the handler is not called then.
            if (editedUnit >= 0) {
                (this->*handler)(args...);
                if (!loadingUnit) {
                    RedrawEditorMap(this);
                }
            }
        };
    };
    // The connections down to SymName bypass onUnit, so their handlers get neither its unit check
    // nor its redraw. Add New, for one, is used when no unit is shown.
    connect(ExitBtn, &QPushButton::clicked, this, &TAddUnit::ExitBtnClick);
    connect(RemBtn, &QPushButton::clicked, this, &TAddUnit::RemBtnClick);
    connect(btnAddNew, &QPushButton::clicked, this, &TAddUnit::btnAddNewClick);
    connect(btnSavePreset, &QPushButton::clicked, this, &TAddUnit::btnSavePresetClick);
    connect(btnEdtPresets, &QPushButton::clicked, this, &TAddUnit::btnEdtPresetsClick);
    connect(btnAddWng, &QPushButton::clicked, this, &TAddUnit::btnAddWngClick);
    connect(lbSyms, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbSymsClick(lbSyms->row(item)); });
    connect(lbPers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbPersClick(lbPers->row(item)); });
    connect(FacBtn, &QPushButton::clicked, this, &TAddUnit::FacBtnClick);
    connect(btnClrPerson, &QPushButton::clicked, this, &TAddUnit::btnClrPersonClick);
    // textChanged also comes when code changes the text, so SymName->clear() in EnableUnitControls
    // can reach this handler.
    connect(SymName, &QLineEdit::textChanged, this, &TAddUnit::SymNameChange);

    connect(MenUD, &platform::UpDown::clicked, this, onUnit(&TAddUnit::MenUDClick));
    connect(MorUD, &platform::UpDown::clicked, this, onUnit(&TAddUnit::MorUDClick));
    connect(MvpUD, &platform::UpDown::clicked, this, onUnit(&TAddUnit::MvpUDClick));
    connect(VpUD, &platform::UpDown::clicked, this, onUnit(&TAddUnit::VpUDClick));
    connect(TrnUD, &platform::UpDown::clicked, this, onUnit(&TAddUnit::TrnUDClick));
    connect(AmoUD, &platform::UpDown::clicked, this, onUnit(&TAddUnit::AmoUDClick));
    connect(SplUD, &platform::UpDown::clicked, this, onUnit(&TAddUnit::SplUDClick));
    // clicked sends an argument that RateUDChangingEx doesn't take. The lambda without parameters
    // drops it; handed on through args, it would not compile. The check boxes and radio buttons
    // below need the same for their checked state.
    connect(RateUD, &platform::UpDown::clicked, this,
            [f = onUnit(&TAddUnit::RateUDChangingEx)] { f(); });
    connect(RangeUD, &platform::UpDown::clicked, this,
            [f = onUnit(&TAddUnit::RangeUDChangingEx)] { f(); });
    connect(WingLdrBtn, &QCheckBox::clicked, this,
            [f = onUnit(&TAddUnit::WingLdrBtnClick)] { f(); });
    connect(FerAtk, &QCheckBox::clicked, this, [f = onUnit(&TAddUnit::FerAtkClick)] { f(); });
    connect(StartsDsrpt, &QCheckBox::clicked, this,
            [f = onUnit(&TAddUnit::StartsDsrptClick)] { f(); });
    // activated comes only from a choice by the user, not from setCurrentIndex, so ShowUnit can
    // set the rows without these handlers writing to the unit.
    connect(UnitRank, &QComboBox::activated, this, onUnit(&TAddUnit::UnitRankChange));
    connect(UnitCombat, &QComboBox::activated, this, onUnit(&TAddUnit::UnitCombatChange));
    connect(UnitMissle, &QComboBox::activated, this, onUnit(&TAddUnit::UnitMissleChange));
    connect(UnitArmor, &QComboBox::activated, this, onUnit(&TAddUnit::UnitArmorChange));
    connect(UnitShield, &QComboBox::activated, this, onUnit(&TAddUnit::UnitShieldChange));
    connect(HasStakes, &QCheckBox::clicked, this, [f = onUnit(&TAddUnit::HasStakesClick)] { f(); });
    connect(HasPavise, &QCheckBox::clicked, this, [f = onUnit(&TAddUnit::HasPaviseClick)] { f(); });
    // clicked comes only from the button pressed. With toggled, the button losing its mark would
    // call its handler too and set the type it had just left.
    connect(UType1, &QRadioButton::clicked, this, [f = onUnit(&TAddUnit::UType1Click)] { f(); });
    connect(UType2, &QRadioButton::clicked, this, [f = onUnit(&TAddUnit::UType2Click)] { f(); });
    connect(UType3, &QRadioButton::clicked, this, [f = onUnit(&TAddUnit::UType3Click)] { f(); });
    connect(cbBardLeather, &QCheckBox::clicked, this,
            [f = onUnit(&TAddUnit::cbBardLeatherClick)] { f(); });
    connect(cbBardPlate, &QCheckBox::clicked, this,
            [f = onUnit(&TAddUnit::cbBardPlateClick)] { f(); });
    connect(ASideBtn, &QRadioButton::clicked, this,
            [f = onUnit(&TAddUnit::ASideBtnClick)] { f(); });
    connect(BSideBtn, &QRadioButton::clicked, this,
            [f = onUnit(&TAddUnit::BSideBtnClick)] { f(); });
    connect(UnitGroup, &QComboBox::activated, this, onUnit(&TAddUnit::UnitGroupChange));
}

}  // namespace cwr
