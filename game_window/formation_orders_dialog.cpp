/*
 * Lets the player choose a formation for each kind of unit in a battle group. The constructor
 * builds the widgets and enters them in m_kinds, the table that the other methods walk.
 * SetupOrders has to run before the dialog is used, since m_group is -1 until then: it resets the
 * boxes, enables what the units can take and checks the stored orders. btnOkClick writes the
 * checked codes straight into the group's record, and closing by Cancel leaves that record as it
 * was.
 */
#include "game_window/formation_orders_dialog.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/rules/formation_orders.h"
#include "battle/rules/group_eligibility.h"
#include "battle/state/terrain.h"
#include "game_window/form_parts.h"
#include "game_window/sounds.h"
#include "platform/qt/checked.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace yrk {

namespace {

// These values index m_kinds and the counts in SetupOrders, and also the group's formationOrder
// and armOutOfFormationPct, so their order must agree with those arrays.
enum Kind : std::size_t { kInfantry = 0, kCavalry = 1, kMissile = 2, kArtillery = 3 };

QFont ChoiceFont() {
    return PixelFont("Galant", 13);
}

QRadioButton* Choice(QGroupBox* box, const char* name, const QString& caption, int index) {
    // Rows are 20 pixels apart within the box: index 3 lies at y = 20 + 60 = 80.
    return FormRadioButton(box, name, caption, QRect(12, 20 + 20 * index, 130, 18), ChoiceFont(),
                           Qt::white);
}

// The kind of box a unit's category belongs to, -1 for supply units.
int KindOfCategory(int category) {
    // Categories 4 and 6 share the missile box. Any value not listed gives -1, and SetupOrders
    // then leaves the unit out.
    switch (category) {
        case 1:
            return kInfantry;
        case 2:
            return kCavalry;
        case 4:
        case 6:
            return kMissile;
        case 5:
            return kArtillery;
        default:
            return -1;
    }
}

}  // namespace

TUnitFrm::TUnitFrm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("UnitFrm");
    setFixedSize(354, 458);
    setWindowOpacity(230.0 / 255.0);
    const QColor silver(192, 192, 192);

    Panel2 = FormPanel(this, "Panel2", QRect(0, 0, 354, 458), kFormGrey);
    // The zero size makes FormLabel fit the label to its caption.
    Label1 = FormLabel(Panel2, "Label1", QRect(20, 8, 0, 0), PixelFont("Kelt", 24), Qt::white,
                       "Formation Orders");
    Image2 = FormPicture(Panel2, "Image2", QRect(12, 38, 247, 14));
    infLbl =
        FormLabel(Panel2, "infLbl", QRect(46, 58, 214, 40), PixelFont("Galant", 16), Qt::white);
    infLbl->setWordWrap(true);
    imgBtlGrpIcn = FormPicture(Panel2, "imgBtlGrpIcn", QRect(265, 27, 73, 89));

    const QFont boxFont = ChoiceFont();
    // Radio buttons with the same parent exclude one another, so a group box for each kind gives
    // each kind its own selection.
    pnlInf = FormGroupBox(Panel2, "pnlInf", "Infantry", QRect(15, 122, 162, 151), boxFont, silver);
    rbInfOO = Choice(pnlInf, "rbInfOO", "Open Order", 0);
    rbInfCO = Choice(pnlInf, "rbInfCO", "Close Order", 1);
    rbInfSW = Choice(pnlInf, "rbInfSW", "ShieldWall", 2);
    rbInfSQ = Choice(pnlInf, "rbInfSQ", "Square", 3);
    rbInfXX = Choice(pnlInf, "rbInfXX", "None", 4);
    lblInfXFrm = FormLabel(pnlInf, "lblInfXFrm", QRect(8, 126, 150, 18), boxFont, Qt::white);

    pnlCav = FormGroupBox(Panel2, "pnlCav", "Cavalry", QRect(183, 122, 154, 151), boxFont, silver);
    rbCavOO = Choice(pnlCav, "rbCavOO", "Open Order", 0);
    rbCavCO = Choice(pnlCav, "rbCavCO", "Close Order", 1);
    rbCavWG = Choice(pnlCav, "rbCavWG", "Wedge", 2);
    rbCavXX = Choice(pnlCav, "rbCavXX", "None", 3);
    lblCavXFrm = FormLabel(pnlCav, "lblCavXFrm", QRect(8, 126, 142, 18), boxFont, Qt::white);

    pnlMsl = FormGroupBox(Panel2, "pnlMsl", "Missile", QRect(12, 279, 165, 138), boxFont, silver);
    rbMslOO = Choice(pnlMsl, "rbMslOO", "Open Order", 0);
    rbMslCO = Choice(pnlMsl, "rbMslCO", "Close Order", 1);
    rbMslSK = Choice(pnlMsl, "rbMslSK", "Skirmish", 2);
    rbMslXX = Choice(pnlMsl, "rbMslXX", "None", 3);
    lblMslXFrm = FormLabel(pnlMsl, "lblMslXFrm", QRect(8, 114, 150, 18), boxFont, Qt::white);

    pnlArty =
        FormGroupBox(Panel2, "pnlArty", "Artillery", QRect(183, 279, 154, 138), boxFont, silver);
    rbArtLM = Choice(pnlArty, "rbArtLM", "Limbered", 0);
    rbArtXL = Choice(pnlArty, "rbArtXL", "UnLimbered", 1);
    lblArtXFrm = FormLabel(pnlArty, "lblArtXFrm", QRect(8, 114, 142, 18), boxFont, Qt::white);

    btnOk = FormButton(Panel2, "btnOk", "Issue Formation Order", QRect(104, 423, 152, 25),
                       PixelFont("Kelt", 16));
    btnOk->setStyleSheet("QPushButton { padding: 0px; }");
    btnCancel =
        FormButton(Panel2, "btnCancel", "Cancel", QRect(262, 423, 75, 25), PixelFont("Kelt", 16));

    // The order of the choices here has no effect on the screen, where Choice's index sets the
    // row: rbInfXX is listed first but stands in the fifth row, at y = 100.
    m_kinds[kInfantry] = {pnlInf,
                          lblInfXFrm,
                          "Infantry",
                          {{rbInfXX, formationNone},
                           {rbInfOO, formationOpenOrder},
                           {rbInfCO, formationCloseOrder},
                           {rbInfSW, formationShieldwall},
                           {rbInfSQ, formationSquare}}};
    m_kinds[kCavalry] = {pnlCav,
                         lblCavXFrm,
                         "Cavalry",
                         {{rbCavXX, formationNone},
                          {rbCavOO, formationOpenOrder},
                          {rbCavCO, formationCloseOrder},
                          {rbCavWG, formationWedge}}};
    m_kinds[kMissile] = {pnlMsl,
                         lblMslXFrm,
                         "Missile",
                         {{rbMslXX, formationNone},
                          {rbMslOO, formationOpenOrder},
                          {rbMslCO, formationCloseOrder},
                          {rbMslSK, formationSkirmish}}};
    // There is no "None" here, so a stored code other than these two leaves both buttons
    // unchecked.
    m_kinds[kArtillery] = {pnlArty,
                           lblArtXFrm,
                           "Artillery",
                           {{rbArtLM, formationLimbered}, {rbArtXL, formationUnLimbered}}};

    connect(btnOk, &QPushButton::clicked, this, &TUnitFrm::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TUnitFrm::btnCancelClick);
}

// Gives nullptr when the box does not offer the code.
QRadioButton* TUnitFrm::choiceFor(const KindBox& kind, int code) const {
    for (const auto& [button, choiceCode] : kind.choices) {
        if (choiceCode == code) {
            return button;
        }
    }
    return nullptr;
}

// Works in three passes: every box is reset, then each unit enables what it can take, then the
// kinds that are present get their stored order, count and percentage. The reset allows the same
// dialog to be set up again for another group.
void TUnitFrm::SetupOrders(int group) {
    for (KindBox& kind : m_kinds) {
        kind.box->setTitle(kind.caption);
        kind.box->setEnabled(false);
        // A choice left checked for the last group would be stored for this one.
        for (const auto& choice : kind.choices) {
            choice.first->setEnabled(false);
            platform::SetCheckedAndRun(choice.first, false);
        }
        kind.outOfFormation->setText("% Not in Formation: -");
    }
    m_group = group;
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 3);

    std::array<int, 4> counts{};
    const auto enable = [](QWidget* widget) { widget->setEnabled(true); };
    for (int unit : units) {
        const bool allowed = CanChangeFormation(unit) > 0;
        const int kind = KindOfCategory(GetUnitCategory(unit));
        if (kind < 0) {
            continue;
        }
        // Units that may not change formation are counted too: five such infantry units give
        // "Infantry [5 Units]" over a box that stays disabled.
        ++counts[static_cast<std::size_t>(kind)];
        if (!allowed) {
            continue;
        }
        KindBox& box = m_kinds[static_cast<std::size_t>(kind)];
        // One unit that may change is enough to open the box, so it offers the union of what its
        // units can take. Buttons disabled one by one above stay disabled when their box is
        // enabled.
        enable(box.box);
        switch (kind) {
            case kInfantry:
                // "None" is left disabled for infantry, as "UnLimbered" is for artillery: either
                // can appear as the stored order, but the player cannot pick it.
                enable(rbInfOO);
                enable(rbInfCO);
                if (CanUnitFormShieldwall(unit) > 0) {
                    enable(rbInfSW);
                }
                if (CanUnitFormSquare(unit) > 0) {
                    enable(rbInfSQ);
                }
                break;
            case kArtillery:
                enable(rbArtLM);
                break;
            // Cavalry and missile units open all choices of their box, "None" included.
            default:
                for (const auto& choice : box.choices) {
                    enable(choice.first);
                }
        }
    }

    const btlgroups_struct& g = GroupAt(group);
    for (std::size_t kind = 0; kind < m_kinds.size(); ++kind) {
        // A kind without units keeps the plain title and the dash from the reset.
        if (counts[kind] == 0) {
            continue;
        }
        const KindBox& box = m_kinds[kind];
        // The stored order is checked even if its button is disabled, so the player sees what is
        // in force.
        if (QRadioButton* current = choiceFor(box, g.formationOrder[kind])) {
            platform::SetCheckedAndRun(current, true);
        }
        box.box->setTitle(QString("%1 [%2 Units]").arg(box.caption).arg(counts[kind]));
        box.outOfFormation->setText(
            QString("% Not in Formation: %1").arg(g.armOutOfFormationPct[kind]));
    }
    infLbl->setText(Text(BattleGroupTitle(group)));
    DrawGroupIconFormation(group);
    // The group as a whole is asked separately, so boxes can be open while the order cannot be
    // issued.
    btnOk->setEnabled(CanGroupChangeFormation(group) > 0);
}

void TUnitFrm::DrawGroupIconFormation(int group) {
    ShowGroupIcon(imgBtlGrpIcn, group);
}

void TUnitFrm::btnOkClick() {
    PlaySoundEffect(kClickSound, 1);
    btlgroups_struct& g = GroupAt(m_group);
    for (std::size_t kind = 0; kind < m_kinds.size(); ++kind) {
        const KindBox& box = m_kinds[kind];
        // A disabled box keeps its stored order, whatever it shows as checked.
        if (!box.box->isEnabled()) {
            continue;
        }
        for (const auto& [button, code] : box.choices) {
            // At most one button of a box is checked; with none checked the stored order stands.
            if (button->isChecked()) {
                g.formationOrder[kind] = code;
            }
        }
    }
    done(1);
}

void TUnitFrm::btnCancelClick() {
    // The result 2 is neither QDialog::Accepted (1) nor QDialog::Rejected (0), so callers must
    // compare with the number itself.
    done(2);
}

}  // namespace yrk
