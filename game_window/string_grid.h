#pragma once

#include <QTableWidget>

#include <string>
#include <vector>

namespace yrk {

// A string grid of the game's reports: cells addressed as (column, row), the first rows and
// columns fixed (drawn in the fixed colour, not selectable), no headers of Qt's own, text shown
// as plain text.
class StringGrid : public QTableWidget {
    Q_OBJECT

public:
    StringGrid(QWidget* parent, int columns, int rows, int fixedRows, int fixedColumns);

    void setColCount(int columns);
    void setRowCount(int rows);
    int colCount() const { return columnCount(); }
    int rowCount() const { return QTableWidget::rowCount(); }
    int fixedRows() const { return m_fixedRows; }

    // A Windows-1252 text into a cell; cells outside the grid are ignored.
    void setCell(int column, int row, const std::string& text);
    QString cell(int column, int row) const;
    // A whole row from column 0.
    void setRow(int row, const std::vector<std::string>& texts);
    // Rows from the given one on, each from column 0.
    void setRows(const std::vector<std::vector<std::string>>& rows, int firstRow = 0);

    void setColWidths(const std::vector<int>& widths);
    void setRowHeights(int height);
    // Cells set from now on whose text is too wide for their column show it on more lines,
    // broken at blanks, their row made taller, instead of cut.
    void setWrapsCells(bool wraps) { m_wrapsCells = wraps; }
    void setFixedColour(const QColor& colour);
    // Selects the row (whole-row selection), or nothing for -1.
    void selectGridRow(int row);

    // A report grid placed on its parent with its font and row height.
    static StringGrid* Create(QWidget* parent, const char* name, const QRect& place, int columns,
                              int rows, int fixedRows, int fixedColumns, const QFont& font,
                              int rowHeight);

private:
    void paintCell(int column, int row);
    // A cell too narrow for its text shows it cut with an ellipsis and whole in its tooltip.
    void tipCutCell(int column, int row);

    // The width a cell's text has in the column, as the view draws it: the column less its grid
    // line and the style's text margin on either side.
    int textRoom(int column) const;
    // The row tall enough for its cell of the most lines.
    void fitRowHeight(int row);

    int m_fixedRows;
    int m_fixedColumns;
    bool m_wrapsCells = false;
    QColor m_fixedColour{40, 40, 40};
};

}  // namespace yrk
