/*
 * Draws the unit counters, their numbers, the leader's command range and the map texts onto
 * offscreenMapBitmap. DrawUnitCounter and DrawUnitCounterNumbers both take their position from
 * CounterSpotOf, so the figures land on the counter although they are drawn in a later pass.
 * Counters are copied in from symbol sheets, while figures and the range ellipse are drawn through
 * a QImage laid over the same pixels. The group highlight in hexList must be set before the
 * counters are drawn.
 */
#include "editor_window/editor_state.h"
#include "editor_window/map_view.h"
#include "editor_window/text_convert.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/text_stamps.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "scenario/unit_ratings.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace cwr {

namespace {

// Serves two tables: in squareColours the second colour draws the outline, in figureColours it is
// the text colour.
struct CounterColours {
    platform::Colour fill;
    platform::Colour outline;
};

// Zoom-0 squares by colour index.
constexpr CounterColours squareColours[7] = {
    {platform::MakeColour(0, 0, 0), platform::MakeColour(128, 128, 128)},
    {platform::MakeColour(255, 251, 240), platform::MakeColour(0, 0, 0)},
    {platform::MakeColour(24, 30, 57), platform::MakeColour(192, 192, 192)},
    {platform::MakeColour(128, 0, 0), platform::MakeColour(0, 0, 0)},
    {platform::MakeColour(128, 128, 0), platform::MakeColour(0, 0, 0)},
    {platform::MakeColour(128, 0, 128), platform::MakeColour(192, 192, 192)},
    {platform::MakeColour(167, 141, 37), platform::MakeColour(0, 0, 0)}};

// Counter figures by colour index: background and text.
constexpr CounterColours figureColours[7] = {
    {platform::MakeColour(26, 28, 30), platform::MakeColour(192, 192, 192)},
    {platform::MakeColour(206, 198, 174), platform::MakeColour(15, 15, 15)},
    {platform::MakeColour(24, 30, 57), platform::MakeColour(192, 192, 192)},
    {platform::MakeColour(77, 29, 29), platform::MakeColour(255, 255, 255)},
    {platform::MakeColour(38, 82, 60), platform::MakeColour(255, 255, 255)},
    {platform::MakeColour(64, 58, 83), platform::MakeColour(192, 192, 192)},
    {platform::MakeColour(167, 141, 37), platform::MakeColour(15, 15, 15)}};

constexpr int leftPaviseSymbol = 130;
constexpr int rightPaviseSymbol = 129;

// The side's colour index kept inside the colour tables.
int ColourIndexOfSide(int side) {
    // Side 1 uses the first entry and any other side the second. An index outside 0..6 falls back
    // to the first colour pair.
    int index = factionColourIndex[side == 1 ? 0 : 1];
    return index >= 0 && index < 7 ? index : 0;
}

QColor ToQColor(platform::Colour colour) {
    return QColor(platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour));
}

// The off-screen map as a QImage sharing its pixels (0x00BBGGRR is RGBX8888 in memory).
QImage MapImage() {
    // The image owns no memory, so a write to it changes the map at once. It must not be used
    // after offscreenMapBitmap is replaced or resized, and a row is taken as exactly width x 4
    // bytes.
    return QImage(reinterpret_cast<uchar*>(offscreenMapBitmap.data()), offscreenMapBitmap.width(),
                  offscreenMapBitmap.height(), offscreenMapBitmap.width() * 4,
                  QImage::Format_RGBX8888);
}

// Pads but never cuts: 7 becomes 07, and 123 stays 123.
QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

void BlitWhole(const platform::Raster& image, const platform::Mask& mask, int x, int y) {
    // A picture that is not loaded is left out and the rest of the counter is still drawn.
    if (image.empty()) {
        return;
    }
    platform::MaskedCopy(offscreenMapBitmap, x, y, image, mask,
                         {0, 0, image.width(), image.height()});
}

// Where a hex's counter is drawn: its unit, symbol and top left corner.
struct CounterSpot {
    int unit;
    int symbol;
    int x;
    int y;
    // Height of the symbol's cell, which gives the side of the square at zoom 0.
    int height;
};

// Finds what to draw for the hex's unit and where; without a valid unit or symbol it returns
// nothing and the callers draw nothing.
std::optional<CounterSpot> CounterSpotOf(int hex) {
    if (hex < 0 || hex >= static_cast<int>(hexList.size())) {
        return std::nullopt;
    }
    const int unitIndex = hexList[static_cast<std::size_t>(hex)].unitIndex;
    if (unitIndex < 0 || unitIndex >= static_cast<int>(unitList.size())) {
        return std::nullopt;
    }
    const unit_struct& unit = unitList[static_cast<std::size_t>(unitIndex)];
    const int zoom = Zoom();
    int symbol = unit.symbolIndex;
    if (unitDisplayStyle == 1 && unit.personalitySymbol >= 0) {
        symbol = unit.personalitySymbol;
    }
    // The symbol for facing 1 comes directly after the one for the other facing, so 40 becomes 41.
    // The range is tested after this step because it can pass the end of the set.
    if (unit.facing == 1) {
        ++symbol;
    }
    if (symbol < 0 || symbol >= static_cast<int>(unitSymbolSet.symbols.size())) {
        return std::nullopt;
    }
    const auto& cell = unitSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[zoom];
    const scenario::CellSize& hexCell = HexCellSize[static_cast<std::size_t>(zoom)];
    int x = 0;
    int y = 0;
    LiftedPixel(hex, x, y);
    // Centres the symbol in the hex cell: a symbol 40 high in a cell 48 high moves down by 4. One
    // larger than the cell keeps the cell's corner instead of getting a negative offset.
    if (cell.height() <= hexCell.height) {
        y += (hexCell.height - cell.height()) / 2;
    }
    if (cell.width() <= hexCell.width) {
        x += (hexCell.width - cell.width()) / 2;
    }
    return CounterSpot{unitIndex, symbol, x, y, cell.height()};
}

// Board-game counters carry numbers: zoom 1, and zoom 2 in the board-game style.
bool CountersCarryNumbers() {
    return Zoom() == 1 || (Zoom() == 2 && unitDisplayStyle == 1);
}

}  // namespace

// Builds the counter from the bottom up: box or base, unit symbol, group indicator, then pavise.
// At zoom 0 a plain coloured square replaces all of these.
void DrawUnitCounter(int hex) {
    const std::optional<CounterSpot> spot = CounterSpotOf(hex);
    if (!spot) {
        return;
    }
    const unit_struct& unit = unitList[static_cast<std::size_t>(spot->unit)];
    const int zoom = Zoom();
    const bool facesLeft = unit.facing == 1;
    const auto& cell = unitSymbolSet.symbols[static_cast<std::size_t>(spot->symbol)].cells[zoom];
    const int x = spot->x;
    const int y = spot->y;
    int side = unit.side == 1 ? 1 : 2;
    if (zoom == 0) {
        const CounterColours& colours = squareColours[ColourIndexOfSide(unit.side)];
        int s = spot->height;
        // The fill is s + 1 wide because the outline runs from x to x + s: with s = 10 it covers
        // the 11 pixels from x to x + 10.
        platform::FillRect(offscreenMapBitmap, {x, y, s + 1, s + 1}, colours.fill);
        platform::DrawLine(offscreenMapBitmap, x, y, x + s, y, colours.outline);
        platform::DrawLine(offscreenMapBitmap, x + s, y, x + s, y + s, colours.outline);
        platform::DrawLine(offscreenMapBitmap, x + s, y + s, x, y + s, colours.outline);
        platform::DrawLine(offscreenMapBitmap, x, y + s, x, y, colours.outline);
        // Type 2 units are told apart at this zoom by a diagonal from the top left to the bottom
        // right corner.
        if (unit.unitType == 2) {
            platform::DrawLine(offscreenMapBitmap, x, y, x + s, y + s, colours.outline);
        }
        return;
    }
    const display::CounterImages& counters = editorPictures.counterImages;
    if (CountersCarryNumbers()) {
        BlitWhole(counters.box[static_cast<std::size_t>(side)][static_cast<std::size_t>(zoom)],
                  counters.boxMask[static_cast<std::size_t>(zoom)], x, y);
    } else {
        // The base sits at 0.6 of a row step below the symbol's top, rounded down: a step of 64
        // gives 38. It is drawn before the symbol, so the figure stands on it.
        int lowered = static_cast<int>(std::trunc(hexStepY[2] * 0.6));
        BlitWhole(counters.base[static_cast<std::size_t>(side)][2], counters.baseMask[2], x,
                  y + lowered);
    }
    platform::MaskedCopy(offscreenMapBitmap, x, y, unitSymbolSet.sheets[zoom],
                         unitSymbolSet.masks[zoom],
                         {cell.left, cell.top, cell.width(), cell.height()});
    // RenderHexes sets these values through MarkCommandHighlight before any counter is drawn: 2
    // for the leader, which takes indicator 0, and 1 for the rest of the group, which takes
    // indicator 1. The icon moves to the right side of the counter when the unit faces left.
    int highlight = hexList[static_cast<std::size_t>(hex)].commandHighlight;
    if (highlight == 1 || highlight == 2) {
        std::size_t indicator = highlight == 2 ? 0 : 1;
        int ix = facesLeft ? x + (zoom == 1 ? 30 : 38) : x + 2;
        BlitWhole(editorPictures.indicators[indicator], editorPictures.indicatorMasks[indicator],
                  ix, y + 2);
    }
    // The pavise comes from the terrain set and is placed at the hex's own corner, not at the
    // centred counter's.
    if (unit.missileProtection == 2) {
        BlitTerrainSymbolAtHex(hex, facesLeft ? leftPaviseSymbol : rightPaviseSymbol);
    }
}

void DrawUnitCounterNumbers(int hex) {
    if (!CountersCarryNumbers()) {
        return;
    }
    // Works the spot out again instead of storing it, so zoom, view origin and display style must
    // be the same as when the counter was drawn.
    if (const std::optional<CounterSpot> spot = CounterSpotOf(hex)) {
        DrawUnitFactors(spot->unit, spot->x, spot->y);
    }
}

// Writes the missile rating, if there is one, above a line of combat rating, armour rating and
// action points. Units with a personality symbol get no figures. An invalid unit index throws from
// at().
void DrawUnitFactors(int unitIndex, int x, int y) {
    const unit_struct& unit = unitList.at(static_cast<std::size_t>(unitIndex));
    if (unit.personalitySymbol >= 0 || offscreenMapBitmap.empty()) {
        return;
    }
    int zoom = Zoom();
    const CounterColours& colours = figureColours[ColourIndexOfSide(unit.side)];
    QImage image = MapImage();
    QFont font("Arial");
    font.setBold(true);
    font.setPointSize(zoom == 2 ? 9 : 7);
    const QColor pen = ToQColor(colours.outline);
    const QColor background = ToQColor(colours.fill);
    const QFontMetrics metrics(font);
    // Static, so the stamps are kept from one counter and one redraw to the next.
    static platform::OpaqueTextStamps stamps;  // the same few figures on every counter
    auto write = [&](int left, int top, const QString& text) {
        // Callers give the top edge of the text; adding the ascent turns it into the baseline.
        stamps.drawAt(image, left, top + metrics.ascent(), font, pen, background, text);
    };
    int missile = UnitMissileRating(unitIndex, false);
    // A negative rating means no missile figure, while 0 is still written as 00.
    if (missile >= 0) {
        write(x + 6, y + 24, TwoDigits(missile));
    }
    // Combat 7, armour 3 and 12 action points give 07.3.12. The armour figure is not padded.
    QString bottom = TwoDigits(UnitCombatRating(unitIndex, false)) + "." +
                     QString::number(UnitArmourRating(unitIndex, false)) + "." +
                     TwoDigits(unit.actionPoints);
    if (zoom == 2) {
        write(x + 4, y + 36, bottom);
    } else {
        write(x + 2, y + 26, bottom);
    }
}

// Draws a hatched ellipse centred on the leader's hex, lifted with it in the elevation display.
// The vertical radius is one cell longer than the horizontal one: range 3 with cells of 50 x 40
// gives 150 pixels sideways and 160 up and down.
void DrawCommandRange(int leaderHex, int commandRange) {
    if (leaderHex < 0 || showUnits == 0 || offscreenMapBitmap.empty()) {
        return;
    }
    const scenario::CellSize& cell = HexCellSize[static_cast<std::size_t>(Zoom())];
    int x = 0;
    int y = 0;
    LiftedPixel(leaderHex, x, y);
    int cx = x + cell.width / 2;
    int cy = y + cell.height / 2;
    int w = cell.width;
    int h = cell.height;
    int r = commandRange;
    QImage image = MapImage();
    QPainter painter(&image);
    painter.setPen(QPen(QColor(15, 15, 15), 1));
    painter.setBrush(QBrush(QColor(63, 63, 63), Qt::BDiagPattern));
    painter.drawEllipse(
        QRect(QPoint(cx - r * w, cy - (r + 1) * h), QPoint(cx + r * w, cy + (r + 1) * h)));
}

void DrawMapText(int hex, int mapText) {
    if (hex < 0 || hex >= hexCount || mapText < 0 ||
        mapText >= static_cast<int>(mapTextList.size()) || offscreenMapBitmap.empty()) {
        return;
    }
    const mapText_struct& label = mapTextList[static_cast<std::size_t>(mapText)];
    // A text has its own size for each zoom level, and one below 6 points is not drawn, so a size
    // of 0 hides it at that zoom.
    int size = label.fontSize[static_cast<std::size_t>(Zoom())];
    if (label.text.empty() || size < 6) {
        return;
    }
    QFont font(FromWindows1252(label.fontName));
    font.setPointSize(size);
    // The style is a set of bits that combine: 0x30 is bold and italic.
    font.setBold((label.style & 0x10) != 0);
    font.setItalic((label.style & 0x20) != 0);
    font.setUnderline((label.style & 0x40) != 0);
    QString text = FromWindows1252(label.text);
    QFontMetrics metrics(font);
    const scenario::CellSize& cell = HexCellSize[static_cast<std::size_t>(Zoom())];
    int x = 0;
    int y = 0;
    // Uses the unlifted pixel, so a text does not move up with raised ground.
    HexToPixel(hex, x, y);
    // Centres the text across the cell and rests its bottom on the cell's middle. In a cell 50
    // wide, a text of 80 pixels starts 15 left of the cell; with a cell 40 high and a text height
    // of 15, it starts 5 below the cell's top.
    int left = x + cell.width / 2 - metrics.horizontalAdvance(text) / 2;
    int top = y + cell.height / 2 - metrics.height();
    // On a copy in Qt's own format: painted straight onto the map's pixels, whose fourth byte is
    // 0, the glyphs would come out in a black box.
    platform::DrawTextOnRaster(offscreenMapBitmap, left, top, font,
                               ToQColor(static_cast<platform::Colour>(label.colour)), text);
}

}  // namespace cwr
