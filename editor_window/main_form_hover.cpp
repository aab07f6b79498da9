/*
 * Fills the labels that describe the map hex under the mouse pointer. A mouse move becomes a hex
 * number, whose record in hexList supplies the terrain, objective and map text; a second method
 * then shows the structure and unit on that hex. The indexes a hex record holds are checked
 * against their lists before use, and a failed check blanks the label or gives a placeholder. A
 * pointer off the map takes the same route with -1 as the hex, which empties the labels.
 */
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_view.h"
#include "editor_window/text_convert.h"
#include "scenario/editor_data.h"
#include "scenario/terrain_hex_effects.h"
#include "scenario/unit_ratings.h"

#include <QLabel>
#include <QTimer>

namespace cwr {

namespace {

// Pads to at least two digits, so 7 gives "07"; 112 keeps all three, since rightJustified does not
// truncate by default.
QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The chart's display text of a terrain symbol; "?" for none.
QString TerrainText(int symbol) {
    if (symbol < 0 || symbol >= static_cast<int>(terrainDefList.size())) {
        return "?";
    }
    return FromWindows1252(terrainDefList[static_cast<std::size_t>(symbol)].displayText);
}

// Resizing after each change makes the label fit its new text; a longer text could otherwise be
// cut off at the old width.
void SetLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

QString TroopClassText(int troopClass) {
    // The names start with a space because they are appended straight to the unit's name; a class
    // outside 0 to 5 adds nothing.
    static const char* const names[6] = {" Peasant", " Militia", " Veteran",
                                         " Noble",   " Elite",   " Hero"};
    return troopClass >= 0 && troopClass < 6 ? names[troopClass] : "";
}

QString StrengthText(int strength) {
    // The match is exact, not by range: a strength of 12 reads "Low", not "Partial".
    switch (strength) {
        case 20:
            return "Full";
        case 15:
            return "Reduced";
        case 10:
            return "Partial";
        default:
            return "Low";
    }
}

}  // namespace

void TMainForm::MapWinBrdrMouseMove(Qt::KeyboardModifiers, int x, int y) {
    if (battleActive == 0) {
        return;
    }
    mousePosX = x;
    mousePosY = y;
    // The scroll band lies along all four edges. In a view 800 wide it covers x from 0 to 9 and
    // from 791 up.
    if (x <= 9 || y <= 9 || x > mapViewWidth - 10 || y > mapViewHeight - 10) {
        ScrollTimer->start();
    }
    int hex = PixelToHex(x, y);
    // Written before the range check, so the raw number and pixel position are shown even when the
    // pointer is off the map.
    SetLabel(lblRawLoc, QString("[%1] (%2,%3)").arg(hex).arg(x).arg(y));
    lblRawLoc->show();
    // Both limits are tested because hexCount and the length of hexList are separate values; the
    // index below must satisfy the list.
    if (hex < 0 || hex >= hexCount || hex >= static_cast<int>(hexList.size())) {
        ClearHexInfo();
        return;
    }
    const hextype_struct& cell = hexList[static_cast<std::size_t>(hex)];
    int elevation = HexElevation(hex);
    std::string height;
    HexHeightText(hex, height);
    // The location is row then column: with 40 columns, hex 85 is row 2, column 5 and reads
    // "0205". Elevation level 1 is the base and reads "-"; each level above it adds five metres,
    // so level 3 reads "+10m".
    QString location =
        "Loc: " + TwoDigits(hex / mapColumns) + TwoDigits(hex % mapColumns) +
        " Type: " + TerrainText(FindTopTerrain(hex)) + " Elv: " +
        (elevation == 1 ? QString("-") : "+" + QString::number(5 * elevation - 5) + "m") +
        " / AGL: " + QString::fromStdString(height);
    if (cell.caltropsSymbol > 0) {
        location += " (Caltrops)";
    }
    if (cell.stakesSymbol > 0) {
        location += " (Stakes)";
    }
    SetLabel(HexNo, location);
    int cost = HexMoveCost(hex);
    int defence = HexDefenceModifier(hex);
    int morale = HexMoraleModifier(hex);
    // A move cost of zero or less reads "X", while a zero modifier reads "-"; negative modifiers
    // keep their own minus sign.
    SetLabel(HexStats, "CPM: " + (cost > 0 ? QString::number(cost) : QString("X")) +
                           " Def: " + (defence != 0 ? QString::number(defence) : QString("-")) +
                           " Mrl: " + (morale != 0 ? QString::number(morale) : QString("-")));
    QString symbols = "Syms: ";
    if (cell.baseTerrain >= 0) {
        symbols += TerrainText(cell.baseTerrain) + " (" + QString::number(cell.baseTerrain) + ") ";
    }
    // Negative entries are empty layers and are skipped. The number in brackets is the symbol's
    // index in terrainDefList.
    for (int layer : cell.overlay) {
        if (layer >= 0) {
            symbols += TerrainText(layer) + " " + " (" + QString::number(layer) + ")" + " ";
        }
    }
    SetLabel(lblTerSyms, symbols);
    if (cell.objectiveIndex >= 0 && cell.objectiveIndex < static_cast<int>(objectiveList.size())) {
        const VPts_struct& objective = objectiveList[static_cast<std::size_t>(cell.objectiveIndex)];
        SetLabel(ObjLbl, "Objective: " + FromWindows1252(objective.name) + " " +
                             QString::number(objective.points) + " Pts");
    } else {
        // The label still holds the text of the hex shown before, so it must be emptied when this
        // one has no objective.
        SetLabel(ObjLbl, "");
    }
    if (cell.mapTextIndex >= 0 && cell.mapTextIndex < static_cast<int>(mapTextList.size())) {
        SetLabel(MTLbl,
                 FromWindows1252(mapTextList[static_cast<std::size_t>(cell.mapTextIndex)].text));
    } else {
        SetLabel(MTLbl, "");
    }
    ShowHexUnitInfo(hex);
}

void TMainForm::ShowHexUnitInfo(int hex) {
    if (hex < 0 || hex >= static_cast<int>(hexList.size())) {
        for (QLabel* label : {BseLbl, UntLbl, SdeLbl, StsLbl1, ComLbl}) {
            SetLabel(label, "");
        }
        return;
    }
    const hextype_struct& cell = hexList[static_cast<std::size_t>(hex)];
    bool structure =
        cell.structureIndex >= 0 && cell.structureIndex < static_cast<int>(structureList.size());
    if (structure) {
        const base_struct& base = structureList[static_cast<std::size_t>(cell.structureIndex)];
        // Any supply level other than 0 or 1 reads "High".
        const char* supply = base.supplyLevel == 0   ? "None"
                             : base.supplyLevel == 1 ? "Low"
                                                     : "High";
        SetLabel(BseLbl, "Structure: " + FromWindows1252(base.name) + " Supply: " + supply);
    } else {
        SetLabel(BseLbl, "");
    }
    int u = cell.unitIndex;
    if (u < 0 || u >= static_cast<int>(unitList.size())) {
        SetLabel(UntLbl, "");
        SetLabel(StsLbl1, "");
        SetLabel(ComLbl, "");
        SetLabel(SdeLbl, "");
        return;
    }
    unit_struct& unit = unitList[static_cast<std::size_t>(u)];
    // A group index past the end of the list is reset in the unit record itself, hence the
    // non-const reference. The lookup below then stays in range and the unit reads "NO GROUP".
    if (unit.battleGroup >= static_cast<int>(battleGroupList.size())) {
        unit.battleGroup = -1;
    }
    // Side 1 takes the first faction name; any other side value takes the second.
    QString wing = FromWindows1252(factionName[unit.side == 1 ? 0 : 1]);
    if (unit.battleGroup >= 0) {
        wing += " " +
                FromWindows1252(battleGroupList[static_cast<std::size_t>(unit.battleGroup)].name) +
                " Orders: " + QString::fromStdString(UnitDispositionText(u));
    } else {
        wing += " NO GROUP";
    }
    SetLabel(SdeLbl, wing);
    QString name = FromWindows1252(unit.name);
    // The marks build up in a fixed order: a unit "Guard" with both flags set, class 2 and turn 4
    // reads "Guard! - Veteran ( Active Trn: 4 )" before the index part.
    if (unit.ferociousAttack != 0) {
        name += "! ";
    }
    if (unit.startsDisrupted != 0) {
        name += "-";
    }
    name += TroopClassText(unit.troopClass);
    if (unit.activationTurn > 1) {
        name += " ( Active Trn: " + QString::number(unit.activationTurn) + " )";
    }
    name += " (Udx:" + QString::number(u) + " Sym:" + QString::number(unit.symbolIndex) + ")";
    SetLabel(UntLbl, name);
    int leader = GroupLeaderOfUnit(u);
    // "X" stands for no leader. Otherwise the leader's command rating is shown, and only the
    // leader itself adds its range, as in "6/3".
    QString leaderText = "X";
    if (leader >= 0) {
        const unit_struct& leaderUnit = unitList[static_cast<std::size_t>(leader)];
        leaderText = QString::number(leaderUnit.commandRating);
        if (leader == u) {
            leaderText += "/" + QString::number(leaderUnit.commandRange);
        }
    }
    SetLabel(StsLbl1, "Str: " + StrengthText(unit.strength) +
                          " AP: " + QString::number(unit.actionPoints) +
                          "  Mrl: " + QString::number(unit.morale) + "  Ldr: " + leaderText +
                          " VP: " + QString::number(unit.victoryValue));
    int missile = UnitMissileRating(u, false);
    // A negative rating means there is no missile value to show, and the weapon name is then not
    // asked for.
    QString missileText = missile < 0 ? QString("-")
                                      : QString::number(missile) + " (" +
                                            FromWindows1252(UnitMissileWeaponName(u)) + ")";
    SetLabel(ComLbl, "Atk: " + QString::number(UnitCombatRating(u, false)) + " (" +
                         FromWindows1252(UnitCombatWeaponName(u)) + ")" + " Msl: " + missileText +
                         " AC: " + QString::number(UnitArmourRating(u, false)) + " (" +
                         FromWindows1252(UnitArmourText(u)) + ")");
}

void TMainForm::ClearHexInfo() {
    for (QLabel* label : {HexNo, HexStats, lblTerSyms, ObjLbl, MTLbl}) {
        SetLabel(label, "");
    }
    // With -1 the callee blanks the five labels it owns, so each method keeps the list of its own
    // labels.
    ShowHexUnitInfo(-1);
}

}  // namespace cwr
