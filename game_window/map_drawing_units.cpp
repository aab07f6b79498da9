/*
 * Draws the unit layer of the map: counters, the marks on them, their figures and the hatched
 * command ellipse round a hex. CounterSpotOf decides whether a hex shows a unit and where, and
 * both the counter pass and the later numbers pass ask it, so figures land on the box they belong
 * to. Symbols and boxes go through CurrentMapBlitter, while fills, text and the ellipse go
 * straight to DrawingTarget. CounterFiguresOf works out the figures' text and colours from its
 * arguments alone, without reading game state.
 */
#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/rules/missile_fire.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/scenario_loading.h"
#include "battle/state/melee_strength.h"
#include "battle/files/preferences.h"
#include "battle/state/symbol_sets.h"
#include "battle/state/unit_queries.h"
#include "display/colours.h"
#include "game_window/game_globals.h"
#include "game_window/map_drawing.h"
#include "game_window/map_geometry.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/text_stamps.h"
#include "turns/turn_flags.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <optional>

namespace yrk {

namespace {

using platform::Colour;
using platform::MakeColour;

constexpr Colour kSilver = MakeColour(192, 192, 192);
constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kNearBlack = MakeColour(15, 15, 15);

struct StyleColours {
    Colour fill;
    Colour outline;
    Colour text;
    int dimBy;  // negative darkens, positive lightens
};

// By colour style 0..7; style 7 takes the colour of its counter boxes.
constexpr std::array<StyleColours, 8> kStyles{{
    {MakeColour(26, 28, 30), MakeColour(1, 1, 1), kSilver, -100},
    {MakeColour(206, 198, 174), MakeColour(1, 1, 1), kNearBlack, 40},
    {MakeColour(24, 30, 57), kSilver, kSilver, -100},
    {MakeColour(77, 29, 29), MakeColour(1, 1, 1), kWhite, -100},
    {MakeColour(38, 82, 60), MakeColour(1, 1, 1), kWhite, -100},
    {MakeColour(64, 58, 83), MakeColour(1, 1, 1), kSilver, -50},
    {MakeColour(167, 141, 37), MakeColour(0, 0, 0), kNearBlack, 40},
    {MakeColour(150, 92, 54), MakeColour(1, 1, 1), kWhite, -100},
}};

// An index outside 0..7 falls back to style 0, so no caller can read past the table.
const StyleColours& Style(int colourStyle) {
    return kStyles[colourStyle >= 0 && colourStyle < 8 ? colourStyle : 0];
}

int SideStyle(int side) {
    return side == 1 || side == 2 ? factionColourIndex[side] : 0;
}

// Two digits with a leading zero below 10.
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Fills the whole square with the outline colour, then an inset square with the fill, leaving a
// one-pixel border: s 10 leaves an 8 by 8 interior. Type 2 units also get a diagonal from top-left
// to bottom-right.
void DrawSquareCounter(const unit_struct& u, int x, int y, int s) {
    platform::Raster& frame = DrawingTarget();
    const SquareCounterColours colours = SquareCounterColoursOf(SideStyle(u.side));
    platform::FillRect(frame, {x, y, s, s}, colours.outline);
    platform::FillRect(frame, {x + 1, y + 1, s - 2, s - 2}, colours.fill);
    if (u.unitType == 2) {
        platform::DrawLine(frame, x, y, x + s - 1, y + s - 1, colours.outline);
    }
}

// The marks of the unit on the hex, in the order they are drawn.
void DrawCounterMarks(int hex, const unit_struct& u) {
    const bool leaderSelected = IsValidUnit(SelectedUnit) && UnitAt(SelectedUnit).isGroupLeader;
    if (u.groupChargeTarget != 0 && leaderSelected) {
        DrawTerrainSymbol(hex, u.side == 1 ? 183 : 176);
    }
    if (u.groupFireTarget != 0 && leaderSelected) {
        DrawTerrainSymbol(hex, u.side == 1 ? 184 : 148);
    }
    if (u.chargeTarget != 0 && aiTurnState.aiRunning == 0) {
        DrawTerrainSymbol(hex, 176);
    }
    // Being under fire takes precedence over having a fire target, so a hex gets at most one of
    // these two marks; the defender and melee target marks below work the same way.
    if (u.underFire != 0) {
        DrawTerrainSymbol(hex, MarkerSymbolTable[2]);
    } else if (u.fireTarget != 0 && !groupActionInProgress && !movementInProgress &&
               aiTurnState.aiRunning == 0) {
        DrawTerrainSymbol(hex, 175);
    }
    if (u.defenderMark != 0) {
        DrawTerrainSymbol(hex, MarkerSymbolTable[2]);
    } else if (u.meleeTargetMark != 0) {
        DrawTerrainSymbol(hex, 69);
        if (u.meleeTargetMark == 2) {
            DrawTerrainSymbol(hex, 177);
        }
    }
    if (u.status == statusRouted) {
        DrawTerrainSymbol(hex, u.side == 1 ? 134 : 32);
    }
    if (u.status == statusBroken) {
        DrawTerrainSymbol(hex, u.side == 1 ? 174 : 173);
    }
}

}  // namespace

SquareCounterColours SquareCounterColoursOf(int colourStyle) {
    const StyleColours& s = Style(colourStyle);
    return {s.fill, s.outline};
}

CounterFigures CounterFiguresOf(int colourStyle, bool hasMissileWeapon, int fireColumn,
                                int meleeStrength, int armourClass, int actionPoints,
                                int actionPointsLeft, bool commanded) {
    const StyleColours& s = Style(colourStyle);
    CounterFigures figures;
    figures.background = s.fill;
    figures.text = s.text;
    // A negative dimBy darkens light text and a positive one lightens dark text, so an uncommanded
    // unit's figures fade toward its counter's fill.
    if (!commanded) {
        figures.text = s.dimBy < 0 ? display::DarkenColour(s.text, -s.dimBy)
                                   : display::LightenColour(s.text, s.dimBy);
    }
    if (hasMissileWeapon && fireColumn >= 0) {
        figures.top = TwoDigits(fireColumn);
    }
    // Melee 5, armour 3 and 12 points give "05.3.12". Points below 1 are written as 00, since
    // TwoDigits would turn -1 into 0-1.
    const bool noPoints = actionPoints < 1;
    figures.bottom = TwoDigits(meleeStrength) + "." + std::to_string(armourClass) + "." +
                     (noPoints ? std::string("00") : TwoDigits(actionPoints));
    // Compared after the dimming step, so this catches text that is still pure white, which styles
    // 3, 4 and 7 start from; silver and near-black text does not change when points run out.
    if (figures.text == kWhite && (noPoints || actionPointsLeft < 1)) {
        figures.text = kSilver;
    }
    return figures;
}

namespace {

// Where a shown unit's counter goes: its symbol and the top-left of the symbol's rectangle.
struct CounterSpot {
    int unit;
    int symbol;
    int x;
    int y;
    int height;
};

// Empty for a hex off the map, without a valid unit, or whose unit is hidden or has a status of 0
// or less, so callers need not repeat these checks.
std::optional<CounterSpot> CounterSpotOf(int hex) {
    if (hex < 0 || hex >= mapDisplay.hexCount) {
        return std::nullopt;
    }
    const int unit = HexAt(hex).unitIndex;
    if (!IsValidUnit(unit)) {
        return std::nullopt;
    }
    const unit_struct& u = UnitAt(unit);
    if (u.visible == 0 || u.status <= 0) {
        return std::nullopt;
    }
    int symbol =
        unitDisplayStyle != 0 && u.personalitySymbol >= 0 ? u.personalitySymbol : u.symbolIndex;
    // Facing 1 uses the next symbol in the set, so the bounds check has to come after this step.
    if (u.facing == 1) {
        symbol += 1;
    }
    if (symbol < 0 || symbol >= static_cast<int>(unitSymbolSet.symbols.size())) {
        return std::nullopt;
    }
    const int z = CurrentZoom();
    const auto& cell = unitSymbolSet.symbols[symbol].cells[z];
    int x = hexPixelX[hex];
    int y = hexPixelY[hex] - (showElevation != 0 ? GetElevationPixelOffset(hex) : 0);
    // A symbol no larger than the hex cell is centred in it, 30 high in 40 moving down 5; a larger
    // one keeps the hex's own position. Each axis is judged separately.
    if (cell.height() <= HexCellSize[z].height) {
        y += (HexCellSize[z].height - cell.height()) / 2;
    }
    if (cell.width() <= HexCellSize[z].width) {
        x += (HexCellSize[z].width - cell.width()) / 2;
    }
    return CounterSpot{unit, symbol, x, y, cell.height()};
}

}  // namespace

void DrawUnitCounter(int hex) {
    const std::optional<CounterSpot> spot = CounterSpotOf(hex);
    if (!spot) {
        return;
    }
    const unit_struct& u = UnitAt(spot->unit);
    const int symbol = spot->symbol;
    const int x = spot->x;
    const int y = spot->y;
    const int z = CurrentZoom();
    // At zoom 0 the square is the whole counter: the symbols, marks and indicators below are
    // skipped.
    if (z == 0) {
        DrawSquareCounter(u, x, y, spot->height);
        return;
    }
    MapBlitter& blitter = CurrentMapBlitter();
    if (z == 1 || unitDisplayStyle != 0) {
        blitter.counterBox(u.side, x, y);
        blitter.unitSymbol(symbol, x, y);
    } else {
        // The base goes down first so that the miniature stands on top of it. It is lowered by 0.6
        // of rowPitch[2] with the fraction dropped: a pitch of 36 gives 21.
        blitter.miniatureBase(u.side, x,
                              y + static_cast<int>(std::trunc(mapDisplay.rowPitch[2] * 0.6)));
        blitter.unitSymbol(symbol, x, y);
    }
    DrawCounterMarks(hex, u);
    // Kept on the opposite side from the fire column that DrawCounterNumbers writes: facing 1 puts
    // this on the right and the column on the left, other facings the reverse.
    const int indicatorX = u.facing == 1 ? x + (z == 1 ? 30 : 38) : x + 2;
    if (u.isGroupLeader != 0) {
        blitter.indicator(MapIndicator::Leader, indicatorX, y + 2);
    } else if (HexAt(hex).displayMark != 0) {
        blitter.indicator(
            u.commandingLeader >= 0 ? MapIndicator::GroupMember : MapIndicator::OutOfCommand,
            indicatorX, y + 2);
    }
    if (u.missileProtection == 2) {
        DrawTerrainSymbol(hex, u.facing == 1 ? 130 : 129);
    }
    if (HexAt(hex).flashMark != 0) {
        DrawTerrainSymbol(hex, 178);
    }
}

void DrawUnitCounterNumbers(int hex) {
    const int z = CurrentZoom();
    // Zoom 0 squares and zoom 2 miniatures carry no figures; zoom 1 has them in either display
    // style.
    if (z == 0 || (z == 2 && unitDisplayStyle == 0)) {
        return;
    }
    if (const std::optional<CounterSpot> spot = CounterSpotOf(hex)) {
        DrawCounterNumbers(spot->unit, spot->x, spot->y);
    }
}

// Expects a valid unit index and the top-left from CounterSpotOf. A unit with a personality symbol
// gets no figures, even when unitDisplayStyle is 0 and its ordinary symbol is drawn.
void DrawCounterNumbers(int unit, int x, int y) {
    const unit_struct& u = UnitAt(unit);
    if (u.personalitySymbol >= 0) {
        return;
    }
    const int z = CurrentZoom();
    float rawStrength = 0;
    const bool commanded = IsUnitInCommand(unit) && u.side == ActiveSide;
    // The side on the move shows what it has left, the other side its actionPoints: with 3 left of
    // 8, the figure reads 03 or 08.
    const int points = u.side == ActiveSide ? u.actionPointsLeft : u.actionPoints;
    const CounterFigures figures =
        CounterFiguresOf(SideStyle(u.side), u.missileWeapon > 0, ComputeFireColumn(unit, 0, true),
                         ComputeMeleeStrength(unit, 0, rawStrength), UnitArmourClass(unit), points,
                         u.actionPointsLeft, commanded);

    QImage image = platform::PaintableImageOver(DrawingTarget());
    if (image.isNull()) {
        return;
    }
    QFont font("Arial", z == 2 ? 9 : 7);
    font.setBold(true);
    const QColor pen = ToQColor(figures.text);
    const QColor background = ToQColor(figures.background);
    static platform::OpaqueTextStamps stamps;  // the same few figures on every counter
    const auto write = [&](int tx, int ty, const std::string& text) {
        stamps.drawInBox(image, tx, ty, QSize(200, 40), font, pen, background,
                         QString::fromStdString(text));
    };
    if (!figures.top.empty()) {
        const bool left = u.facing == 1;
        write(x + (z == 2 ? (left ? 7 : 31) : (left ? 4 : 23)), y, figures.top);
    }
    write(x + (z == 2 ? 4 : 2), y + (z == 2 ? 35 : 26), figures.bottom);
}

// Draws nothing unless a unit is selected, units are shown, the hex is in view and no order,
// movement or group action is under way.
void DrawLeaderCommandRadius(int hex, int commandRange) {
    if (IsOpponentNetSegment() || mapDisplay.showCommandRadius == 0 ||
        mapDisplay.hideRangeMarks != 0 || groupActionInProgress || movementInProgress ||
        SelectedUnit < 0 || orderInProgress != 0 || hex < 0 || mapDisplay.drawUnits == 0 ||
        IsHexInView(hex) == 0) {
        return;
    }
    const int z = CurrentZoom();
    int x = 0;
    int y = 0;
    HexToPixel(hex, x, y);
    if (showElevation != 0) {
        y -= GetElevationPixelOffset(hex);
    }
    const int w = HexCellSize[z].width;
    const int h = HexCellSize[z].height;
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    QImage image = platform::PaintableImageOver(DrawingTarget());
    if (image.isNull()) {
        return;
    }
    QPainter painter(&image);
    painter.setPen(QPen(ToQColor(MakeColour(15, 15, 15)), 1));
    painter.setBrush(QBrush(ToQColor(MakeColour(63, 63, 63)), Qt::BDiagPattern));
    // The half-height counts one hex more than the half-width: range 3 with cells 40 wide and 36
    // high reaches 120 sideways and 144 up and down from the centre.
    const int x1 = cx - commandRange * w;
    const int y1 = cy - (commandRange + 1) * h;
    const int x2 = cx + commandRange * w;
    const int y2 = cy + (commandRange + 1) * h;
    painter.drawEllipse(QRect(x1, y1, x2 - x1, y2 - y1));
}

}  // namespace yrk
