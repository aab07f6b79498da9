/*
 * Makes a table widget into a read-only text grid addressed by column, then row. Texts enter
 * through setCell, with setRow and setRows as loops over it; a cell either stays on one line with
 * a tooltip when cut, or is broken into lines and its row made taller. Both ways measure the
 * column as it is at that moment. Column widths and the wrapping mode should therefore be set
 * before the texts: setColWidths renews tooltips but not line breaks.
 */
#include "game_window/string_grid.h"

#include "platform/qt/text_1252.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace yrk {

namespace {

// The text broken at blanks into lines no wider than the width where it can be; a word wider
// than the width keeps a line of its own.
QString WrappedToWidth(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(' ')) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        // With a width of 60, words of 30 and a blank of 5, the second word would make 65 and
        // starts a new line. The test for an empty line lets a word wider than the column through
        // instead of putting a blank line before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // The last line is still pending after the loop; an empty text gives one empty line.
    lines << line;
    return lines.join('\n');
}

}  // namespace

StringGrid::StringGrid(QWidget* parent, int columns, int rows, int fixedRows, int fixedColumns)
    : QTableWidget(rows, columns, parent), m_fixedRows(fixedRows), m_fixedColumns(fixedColumns) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setStyleSheet("QTableWidget { background: black; color: white; gridline-color: #404040; }");
    // The base constructor has already set the count, but this call also gives each cell its item
    // and fixed look.
    setRowCount(rows);
}

StringGrid* StringGrid::Create(QWidget* parent, const char* name, const QRect& place, int columns,
                               int rows, int fixedRows, int fixedColumns, const QFont& font,
                               int rowHeight) {
    auto* grid = new StringGrid(parent, columns, rows, fixedRows, fixedColumns);
    grid->setObjectName(name);
    grid->setGeometry(place);
    grid->setFont(font);
    grid->setRowHeights(rowHeight);
    return grid;
}

void StringGrid::setColCount(int columns) {
    setColumnCount(columns);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            paintCell(column, row);
        }
    }
}

// Hides the base class's function, which is not virtual; a call through a QTableWidget pointer
// would add rows without painted cells.
void StringGrid::setRowCount(int rows) {
    QTableWidget::setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            paintCell(column, row);
        }
    }
}

void StringGrid::paintCell(int column, int row) {
    // Qt takes the row first, the reverse of this class's own order.
    QTableWidgetItem* it = item(row, column);
    if (it == nullptr) {
        it = new QTableWidgetItem();
        setItem(row, column, it);
    }
    if (row < m_fixedRows || column < m_fixedColumns) {
        it->setBackground(m_fixedColour);
        it->setFlags(Qt::ItemIsEnabled);
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

void StringGrid::setCell(int column, int row, const std::string& text) {
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount()) {
        return;
    }
    // Makes sure the item exists, so the pointer fetched next is not null.
    paintCell(column, row);
    QTableWidgetItem* it = item(row, column);
    const QString shown = platform::FromWindows1252(text);
    if (!m_wrapsCells) {
        it->setText(shown);
        tipCutCell(column, row);
        return;
    }
    it->setText(WrappedToWidth(shown, QFontMetrics(it->font()), textRoom(column)));
    fitRowHeight(row);
}

// With a column of 100, a grid line of 1 and a style margin of 2, the margin is 3 a side and 100 -
// 1 - 6 = 93 is left.
int StringGrid::textRoom(int column) const {
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return columnWidth(column) - (showGrid() ? 1 : 0) - 2 * margin;
}

// Counts the lines over the whole row, so a short text does not cut a taller neighbour, and the
// row shrinks again when its longest text goes. With a default height of 20 and a line spacing of
// 14, three lines give 20 + 2 * 14 = 48.
void StringGrid::fitRowHeight(int row) {
    int lines = 1;
    for (int column = 0; column < columnCount(); ++column) {
        if (const QTableWidgetItem* it = item(row, column)) {
            lines = std::max(lines, static_cast<int>(it->text().count('\n')) + 1);
        }
    }
    const int extra = (lines - 1) * QFontMetrics(font()).lineSpacing();
    setRowHeight(row, verticalHeader()->defaultSectionSize() + extra);
}

void StringGrid::tipCutCell(int column, int row) {
    QTableWidgetItem* it = item(row, column);
    if (it == nullptr) {
        return;
    }
    const bool cut = QFontMetrics(it->font()).horizontalAdvance(it->text()) > textRoom(column);
    // The empty string clears a tooltip left by an earlier, longer text or a narrower column.
    it->setToolTip(cut ? it->text() : QString());
}

QString StringGrid::cell(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr ? it->text() : QString();
}

// Cells beyond the end of the list keep their old text, and texts beyond the last column are
// dropped by setCell.
void StringGrid::setRow(int row, const std::vector<std::string>& texts) {
    for (std::size_t column = 0; column < texts.size(); ++column) {
        setCell(static_cast<int>(column), row, texts[column]);
    }
}

void StringGrid::setRows(const std::vector<std::vector<std::string>>& rows, int firstRow) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        setRow(firstRow + static_cast<int>(row), rows[row]);
    }
}

void StringGrid::setColWidths(const std::vector<int>& widths) {
    for (std::size_t column = 0; column < widths.size(); ++column) {
        setColumnWidth(static_cast<int>(column), widths[column]);
        for (int row = 0; row < rowCount(); ++row) {
            tipCutCell(static_cast<int>(column), row);
        }
    }
}

void StringGrid::setRowHeights(int height) {
    // Lowered first so that the header's own minimum does not stand in the way of low rows.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

void StringGrid::setFixedColour(const QColor& colour) {
    m_fixedColour = colour;
    // The count stays the same; the call is made to repaint the fixed cells in the new colour.
    setColCount(columnCount());
}

void StringGrid::selectGridRow(int row) {
    // Cleared first, so a row outside the grid leaves nothing selected.
    clearSelection();
    if (row >= 0 && row < rowCount()) {
        selectRow(row);
    }
}

}  // namespace yrk
