/*
 * Fills the form's text lines and its unit and battle group panels from the battle's state. Status
 * messages are routed to one of three lines, perhaps with a sound and a pause, while hex and unit
 * details are turned into texts and small pictures. Text for TerPnl goes through setInfoLine,
 * because that line can be occupied by an answer; the text then waits in m_terrainLineBehindAnswer
 * until releaseEndTurnAnswer shows it. ShowUnitInfo also refreshes the battle group panel, so
 * showing a unit is enough to update both.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/state/symbol_sets.h"
#include "game_window/delay.h"
#include "display/bitmap_helpers.h"
#include "game_window/form_parts.h"
#include "game_window/info_panels.h"
#include "game_window/map_drawing.h"
#include "platform/qt/raster_image.h"
#include "game_window/sounds.h"
#include "platform/qt/text_1252.h"
#include "turns/turn_flags.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <string>
#include <utility>

namespace yrk {

namespace {

constexpr int kPictureSize = 50;
constexpr platform::Colour kUnitPictureBackground = 0x3C3C3C;

// The copy gives the label pixels of its own, so callers may pass a local raster that is gone once
// they return.
void ShowRaster(QLabel* label, const platform::Raster& raster) {
    label->setPixmap(QPixmap::fromImage(platform::ImageOver(raster).copy()));
}

// The result has the requested size even for an empty source, so a missing icon still gives a
// picture that can be written on.
platform::Raster Stretched(const platform::Raster& source, int width, int height) {
    platform::Raster out(width, height);
    if (!source.empty()) {
        platform::StretchCopy(out, {0, 0, width, height}, source,
                              {0, 0, source.width(), source.height()});
    }
    return out;
}

// An equipment picture: the icon stretched to 50 x 50 with a figure written on it, if any.
void ShowEquipment(QLabel* label, const platform::Raster& icon, const QString& figure, int x,
                   int y) {
    platform::Raster picture = Stretched(icon, kPictureSize, kPictureSize);
    if (!figure.isEmpty()) {
        // The text is aligned to the top left, so x and y place the figure; the box keeps the full
        // picture size and may reach past the picture's edge.
        const QRect box(x, y, kPictureSize, kPictureSize);
        platform::PaintOnRaster(picture, box, [&](QPainter& painter) {
            QFont font("Arial", 12);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(QColor(192, 192, 192));
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, figure);
        });
    }
    ShowRaster(label, picture);
}

// A row outside the table gives a shared empty raster instead of an error. It is static, so the
// returned reference stays valid after the call.
template <typename Row>
const platform::Raster& IconOf(const std::vector<Row>& rows, int row) {
    static const platform::Raster none;
    return row >= 0 && row < static_cast<int>(rows.size())
               ? rows[static_cast<std::size_t>(row)].icon
               : none;
}

void SetHint(QLabel* label, const std::string& hint) {
    label->setToolTip(Text(hint));
}

}  // namespace

void TMainForm::ShowStatusMessage(const std::string& text, int soundId, int delay, int line) {
    ShowStatusText(Text(text), soundId, delay, line);
}

// The route decides line, sound and pause together from the arguments and messageDelay; a route to
// no line drops the whole message, its sound included. An empty text leaves the line as it stands
// but still plays the sound and keeps the pause.
void TMainForm::ShowStatusText(const QString& text, int soundId, int delay, int line) {
    const StatusMessageRoute route = RouteStatusMessage(soundId, delay, line, messageDelay);
    if (route.line == InfoLine::None) {
        return;
    }
    // Routes other than Unit and Middle end up on the terrain line.
    QLabel* label = route.line == InfoLine::Unit     ? UntPnl
                    : route.line == InfoLine::Middle ? XTerPnl
                                                     : TerPnl;
    if (!text.isEmpty()) {
        setInfoLine(label, text);
    }
    // The line is repainted before the sound and the pause, so the message can be read while they
    // last.
    InfoBar->repaint();
    RefreshTurnPanel();
    if (route.soundId > 0) {
        yrk::PlaySoundEffect(route.soundId, 1);
    }
    // A message with a pause is taken away when the pause ends; one without stays until something
    // else is written to the line.
    if (route.pauseMs > 0) {
        yrk::DelayMs(route.pauseMs);
        if (!text.isEmpty()) {
            setInfoLine(label, QString());
            InfoBar->repaint();
        }
    } else if (aiTurnState.aiRunning != 0) {
        ShowPendingChanges();  // the computer's moves show as they happen
    }
}

// While an answer occupies TerPnl, its new text is only stored, and a later text replaces an
// earlier one. The other lines are written at once.
void TMainForm::setInfoLine(QLabel* line, const QString& text) {
    if (line == TerPnl && m_terrainLineBehindAnswer) {
        *m_terrainLineBehindAnswer = text;
        return;
    }
    line->setText(text);
}

// The exchange empties the store before the label is written, so later texts go straight to TerPnl
// again. With no answer showing, the call does nothing.
void TMainForm::releaseEndTurnAnswer() {
    if (m_terrainLineBehindAnswer) {
        TerPnl->setText(*std::exchange(m_terrainLineBehindAnswer, std::nullopt));
    }
}

void TMainForm::ShowHexInfo(int hex) {
    // During the computer's turn the terrain line is blanked, whatever the hex; this comes before
    // the validity check for that reason.
    if (aiTurnState.aiRunning != 0) {
        setInfoLine(TerPnl, " ");
        return;
    }
    // An invalid hex leaves both lines showing the last valid one.
    if (!IsValidHex(hex)) {
        return;
    }
    setInfoLine(TerPnl, Text(HexTerrainLineText(hex)));
    XTerPnl->setText(Text(HexFeatureLineText(hex)));
}

void TMainForm::ShowUnitInfo(int unit) {
    // No valid unit: dashes and placeholder pictures replace the figures, and group -1 puts the
    // default icon in the battle group panel.
    if (!IsValidUnit(unit)) {
        SetFittedText(MenLbl, "Men: -");
        SetFittedText(ClsLbl, "Class: -");
        SetFittedText(MorLbl, "MRL: -");
        SetFittedText(FrmLbl, "Frm: -");
        SetFittedText(MpsLbl, "AP: -");
        SetFittedText(StsLbl, "STS: -");
        SetFittedText(FtgLbl, "Ftg: -");
        SetFittedText(SplLbl, "Sply: -");
        SetFittedText(ldrLbl, "Ldr: -");
        SetFittedText(ValLbl, "VP: -");
        ShowRaster(UntImg, Stretched(systemImages.unitPlaceholder, kPictureSize, kPictureSize));
        ShowRaster(imgAtk, Stretched(systemImages.weaponPlaceholder, kPictureSize, kPictureSize));
        ShowRaster(imgDef, Stretched(systemImages.armourPlaceholder, kPictureSize, kPictureSize));
        ShowRaster(imgShld, Stretched(systemImages.shieldPlaceholder, kPictureSize, kPictureSize));
        ShowRaster(imgMsl, Stretched(systemImages.missilePlaceholder, kPictureSize, kPictureSize));
        // Nothing of the last unit stays: its name and figures, ammunition and hints.
        SetFittedText(UNamPnl, QString());
        AmoLbl->hide();
        for (QLabel* picture : {UntImg, imgAtk, imgDef, imgShld, imgMsl}) {
            SetHint(picture, "");
        }
        SetFittedText(pnlBtlGrpNam, "-");
        ShowBattleGroupPanel(-1);
        return;
    }
    const unit_struct& u = UnitAt(unit);
    const UnitBoxTexts t = UnitBoxTextsOf(unit);
    DrawUnitPicture(unit);
    SetHint(UntImg, t.pictureHint);

    SetFittedText(UNamPnl, Text(t.name));
    SetFittedText(StsLbl, Text(t.status));
    SetFittedText(ClsLbl, Text(t.troopClass));
    SetFittedText(MenLbl, Text(t.men));
    SetFittedText(MorLbl, Text(t.morale));
    SetFittedText(ValLbl, Text(t.victoryValue));
    SetFittedText(FtgLbl, Text(t.fatigue));
    // The supply label is hidden for units that show no supply, and its text is then left alone.
    SplLbl->setVisible(t.showSupply);
    if (t.showSupply) {
        SetFittedText(SplLbl, Text(t.supply));
    }
    SetFittedText(ldrLbl, Text(t.leader));
    SetFittedText(MpsLbl, Text(t.actionPoints));

    ShowEquipment(imgAtk, IconOf(meleeWeaponList, u.combatWeapon), QString::number(t.attack), 40,
                  35);
    SetHint(imgAtk, t.weaponHint);
    ShowEquipment(imgDef, IconOf(armorList, u.armour), QString::number(t.defence), 40, 35);
    SetHint(imgDef, t.armourHint);
    // Shield row 0 shows its icon but no figure. A later row adds its rating with a plus sign, so
    // a rating of 2 reads "+2"; a row outside the table gives an empty picture.
    const bool knownShield = t.shieldRow >= 0 && t.shieldRow < static_cast<int>(shieldList.size());
    const QString shieldFigure =
        knownShield && t.shieldRow > 0
            ? "+" + QString::number(shieldList[static_cast<std::size_t>(t.shieldRow)].rating)
            : QString();
    ShowEquipment(imgShld, IconOf(shieldList, t.shieldRow), shieldFigure, 30, 35);
    if (t.hasMissileWeapon) {
        ShowEquipment(imgMsl, IconOf(missileWeaponList, u.missileWeapon), QString::number(t.fire),
                      35, 35);
        SetHint(imgMsl, t.missileHint);
        SetFittedText(AmoLbl, Text(t.ammunition));
        AmoLbl->show();
    } else {
        // Without a missile weapon, the icon of row 0 stands in, with no figure, and the
        // ammunition label goes.
        ShowEquipment(imgMsl, IconOf(missileWeaponList, 0), QString(), 0, 0);
        SetHint(imgMsl, "");
        AmoLbl->hide();
    }
    SetFittedText(FrmLbl, Text(t.formation));
    ShowBattleGroupPanel(u.battleGroup);
    UntPnl->setText(Text(t.unitLine));
}

// Builds the picture in layers, from back to front: plain background, counter or base in the
// side's colours, the unit's symbol, then the leader mark. Changing the order would hide the lower
// layers' details.
void TMainForm::DrawUnitPicture(int unit) {
    const unit_struct& u = UnitAt(unit);
    // In display style 1 a unit's own personality symbol is preferred when it has one (0 or more).
    // Facing 1 takes the symbol after it: index 12 becomes 13.
    int symbol =
        unitDisplayStyle == 1 && u.personalitySymbol >= 0 ? u.personalitySymbol : u.symbolIndex;
    if (u.facing == 1) {
        symbol += 1;
    }
    platform::Raster picture(kPictureSize, kPictureSize);
    display::FillImage(picture, kUnitPictureBackground);
    if (symbol >= 0 && symbol < static_cast<int>(unitSymbolSet.symbols.size())) {
        const auto& cell = unitSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[2];
        // The side is used as an array index below, so a value other than 1 or 2 falls back to 1.
        const int side = u.side == 1 || u.side == 2 ? u.side : 1;
        const bool boardGame = unitDisplayStyle == 1;
        const platform::Raster& back =
            boardGame ? counterImages.box[side][2] : counterImages.base[side][2];
        const platform::Mask& backMask =
            boardGame ? counterImages.boxMask[2] : counterImages.baseMask[2];
        // A base sits below the top of the picture, at 0.6 of the row pitch with the fraction
        // dropped: a pitch of 36 gives 21. A board game counter starts at the top.
        const int backY =
            boardGame ? 0 : static_cast<int>(std::trunc(0.6 * mapDisplay.rowPitch[2]));
        if (!back.empty()) {
            // The counter is cut to the symbol's cell size, while a base is copied whole.
            const int w = boardGame ? cell.width() : back.width();
            const int h = boardGame ? cell.height() : back.height();
            platform::MaskedCopy(picture, 0, backY, back, backMask, {0, 0, w, h});
        }
        if (!unitSymbolSet.sheets[2].empty()) {
            platform::MaskedCopy(picture, 0, 0, unitSymbolSet.sheets[2], unitSymbolSet.masks[2],
                                 {cell.left, cell.top, cell.width(), cell.height()});
        }
    }
    if (u.isGroupLeader != 0) {
        const platform::Raster& indicator = systemImages.leaderIndicator;
        // The mark goes to the right side for facing 1 and to the left otherwise.
        platform::ColourKeyedCopy(picture, u.facing == 1 ? 38 : 2, 2, indicator,
                                  {0, 0, indicator.width(), indicator.height()}, 0);
    }
    ShowRaster(UntImg, picture);
    UntImg->repaint();
}

void TMainForm::ShowBattleGroupPanel(int group) {
    const BattleGroupPanelTexts t = BattleGroupPanelTextsOf(group);
    SetFittedText(pnlBtlGrpNam, Text(t.name));
    SetFittedText(pnlGrpStats, Text(t.status));
    SetFittedText(pnlGrpStats2, Text(t.stats));
    DrawBattleGroupIcon(group);
}

void TMainForm::DrawBattleGroupIcon(int group) {
    const platform::Raster& icon =
        IsValidGroup(group) ? GroupAt(group).icon : systemImages.defaultGroupIcon;
    // The label's own size sets the size of the icon, so changing the layout needs no change here.
    ShowRaster(imgBtlGrpIcn, Stretched(icon, imgBtlGrpIcn->width(), imgBtlGrpIcn->height()));
}

// Marks only; the caller has to redraw the map for the marks to show, unlike
// MarkBattleGroupContacts, which redraws when MarkGroupContacts returns true.
void TMainForm::MarkBattleGroupHexes(int unit) {
    MarkGroupHexes(unit);
}

void TMainForm::MarkBattleGroupContacts(int unit) {
    if (MarkGroupContacts(unit)) {
        RedrawMap();
    }
}

}  // namespace yrk
