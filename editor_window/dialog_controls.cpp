/*
 * Makes the controls of the editor's dialogs and fills them. The factories create a control under
 * its parent, which then owns it, and pass it through one helper that names and places it. Other
 * functions fit texts and grid columns to their room, turn cells of symbol sheets into pictures
 * and tie list rows to terrain symbols, reading the shared terrainSymbolSet as it stands at the
 * call. The last group walks up from a widget through its parents to the main form, so what it
 * does depends on how the dialog was parented.
 */
#include "editor_window/dialog_controls.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/message_box.h"
#include "editor_window/text_convert.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_names.h"
#include "scenario/symbol_sets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVariant>

#include <algorithm>

namespace cwr {

namespace {

// Hands the control back under its own type, so a factory can create, name and place it in one
// expression and still set what only that class offers.
template <typename Control>
Control* Placed(Control* control, const char* name, QRect geometry) {
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// A picture that reports a mouse click.
class ClickablePicture : public QLabel {
public:
    // The handler is moved in and lives as long as the picture, so whatever it captures by
    // reference must live as long too.
    ClickablePicture(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        // Qt sends the release to the widget that took the press, even when the pointer has left
        // it since. The test of the position lets the user drag off the picture to call the click
        // off.
        if (m_onClick && rect().contains(event->position().toPoint())) {
            m_onClick();
        }
    }

private:
    std::function<void()> m_onClick;
};

}  // namespace

QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = Placed(new QLabel(parent), name, geometry);
    // Set before the text, because a QLabel left to guess the format would read a name with tags
    // in it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry) {
    return Placed(new QPushButton(caption, parent), name, geometry);
}

QGroupBox* DialogGroup(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QGroupBox(caption, parent), name, geometry);
}

QRadioButton* DialogRadio(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry) {
    return Placed(new QRadioButton(caption, parent), name, geometry);
}

QCheckBox* DialogCheck(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QCheckBox(caption, parent), name, geometry);
}

QComboBox* DialogCombo(QWidget* parent, const char* name, QRect geometry) {
    return Placed(new QComboBox(parent), name, geometry);
}

platform::UpDown* DialogUpDown(QWidget* parent, const char* name, QRect geometry, int min, int max,
                               int increment) {
    auto* upDown = Placed(new platform::UpDown(parent, Qt::Horizontal), name, geometry);
    upDown->setRange(min, max);
    upDown->setIncrement(increment);
    return upDown;
}

QLabel* DialogPicture(QWidget* parent, const char* name, QRect geometry,
                      std::function<void()> onClick) {
    auto* picture = Placed(new ClickablePicture(parent, std::move(onClick)), name, geometry);
    picture->setScaledContents(true);
    return picture;
}

int SteppedWithin(int field, platform::UpDownButton button, int step, int min, int max) {
    // Any button other than Next steps down. With step 5 in 0..100, a field of 98 goes to 103 and
    // is cut to 100, and a field of 250 stepped down to 245 also ends at 100. The range must have
    // min no greater than max, as std::clamp demands.
    const int stepped = field + (button == platform::UpDownButton::Next ? step : -step);
    return std::clamp(stepped, min, max);
}

void StepShownField(platform::UpDown* upDown, platform::UpDownButton button, int& field, int step,
                    int min, int max) {
    field = SteppedWithin(field, button, step, min, max);
    // The position is taken from the clamped field, so the control shows the stored value and not
    // its own count of presses.
    upDown->setPosition(field);
}

void SetWholeText(QLineEdit* edit, const QString& text) {
    // The limit the edit was built with, kept the first time a text is shown.
    constexpr const char* kTypedLimit = "typedLimit";
    // An unset property is invalid, which marks the first call. Later calls must not read
    // maxLength again, since an earlier long text may have raised it.
    if (!edit->property(kTypedLimit).isValid()) {
        edit->setProperty(kTypedLimit, edit->maxLength());
    }
    // The limit goes up before the text goes in, because an edit cuts what exceeds it. With a
    // typed limit of 20, a text of 26 characters makes it 26, and a following one of 5 brings it
    // back to 20.
    edit->setMaxLength(std::max(edit->property(kTypedLimit).toInt(), int(text.size())));
    platform::ShowStoredText(edit, text);
}

void SetFittedText(QLabel* label, const QString& text) {
    const QFontMetrics fm(label->font());
    const QRect box = label->contentsRect();
    const bool twoLines = box.height() >= 2 * fm.height();
    label->setWordWrap(twoLines);
    // The height of 100000 leaves the measure practically unbounded downwards, so the result tells
    // how high the text gets at the label's width.
    const QRect needs =
        fm.boundingRect(QRect(0, 0, box.width(), 100000), twoLines ? Qt::TextWordWrap : 0, text);
    // The width test catches a single word too long for a line, which wrapping at blanks cannot
    // break. The last line's descent may hang over: a text 16 high with a descent of 3 still
    // passes in a box of 13.
    if (needs.width() <= box.width() && needs.height() - fm.descent() <= box.height()) {
        label->setText(text);
        // An earlier text that was cut may have left its tooltip on this label.
        label->setToolTip(QString());
        return;
    }
    // The cut text is measured for one line, so wrapping must be off even in a label high enough
    // for two.
    label->setWordWrap(false);
    label->setText(fm.elidedText(text, Qt::ElideRight, box.width()));
    label->setToolTip(text);
}

int WidenGridColumns(QTableWidget* grid) {
    // Room the item view keeps on both sides of a cell's text.
    constexpr int padding = 8;
    // The style may change the fonts when a widget is polished, so measuring before that could use
    // the wrong ones.
    grid->ensurePolished();
    const QFontMetrics cellFont(grid->font());
    const QFontMetrics captionFont(grid->horizontalHeader()->font());
    int total = 0;
    for (int column = 0; column < grid->columnCount(); ++column) {
        int width = grid->columnWidth(column);
        if (const QTableWidgetItem* caption = grid->horizontalHeaderItem(column)) {
            // A caption gets the padding on both sides and a cell's text gets it once: a caption
            // of 60 pixels asks for 76, a cell text of 70 for 78, and a column that was 50 wide
            // becomes 78.
            width = std::max(width, captionFont.horizontalAdvance(caption->text()) + 2 * padding);
        }
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (const QTableWidgetItem* item = grid->item(row, column)) {
                // An item without a font of its own reports the default font rather than the
                // grid's, so its font counts only when the role is set.
                const QFontMetrics fm =
                    item->data(Qt::FontRole).isValid() ? QFontMetrics(item->font()) : cellFont;
                width = std::max(width, fm.horizontalAdvance(item->text()) + padding);
            }
        }
        grid->setColumnWidth(column, width);
        total += width;
    }
    return total;
}

void ShowPicture(QLabel* picture, const platform::Raster& raster) {
    if (raster.empty()) {
        picture->clear();
        return;
    }
    // The QImage only wraps the raster's memory, at four bytes a pixel with the fourth ignored.
    // The copy taken below cuts that tie, so the picture does not depend on how long the raster
    // lives.
    QImage image(reinterpret_cast<const uchar*>(raster.data()), raster.width(), raster.height(),
                 raster.width() * 4, QImage::Format_RGBX8888);
    picture->setPixmap(QPixmap::fromImage(image.copy()));
}

platform::Raster StretchedSheetCell(const platform::Raster& sheet, int left, int top, int right,
                                    int bottom, int width, int height) {
    platform::Raster picture(width, height, 0);
    // Both edges belong to the cell, hence the added 1: left 10 and right 41 make 32 columns. A
    // reversed rectangle copies nothing and leaves the picture at its fill of 0.
    if (right >= left && bottom >= top) {
        platform::StretchCopy(picture, {0, 0, width, height}, sheet,
                              {left, top, right - left + 1, bottom - top + 1});
    }
    return picture;
}

QPixmap MaskedSheetCell(const platform::Raster& sheet, const platform::Mask& mask,
                        const platform::Rect& from, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The end is exclusive and is the nearest of four limits. From x 30, with a rectangle 40 wide
    // and a picture 32 wide, it is 62, unless the sheet or the mask ends sooner.
    const int right = std::min({from.x + std::min(from.width, width), sheet.width(), mask.width()});
    const int bottom =
        std::min({from.y + std::min(from.height, height), sheet.height(), mask.height()});
    // A rectangle starting above or left of the sheet keeps its offset: with from.x at -4, sheet
    // column 0 lands in picture column 4, and the columns before it stay transparent.
    for (int y = std::max(from.y, 0); y < bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y - from.y));
        for (int x = std::max(from.x, 0); x < right; ++x) {
            if (mask.value(x, y) == 0) {
                line[x - from.x] = platform::ToQtArgb(sheet.pixel(x, y));
            }
        }
    }
    return QPixmap::fromImage(image);
}

std::vector<int> TerrainSymbolsOfCategory(const char* category) {
    std::vector<int> symbols;
    for (int symbol : terrainSymbolSet.symbolOrderList) {
        const std::string& name =
            terrainSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "10" does not take a name that merely contains it further on.
        if (name.rfind(category, 0) == 0) {
            symbols.push_back(symbol);
        }
    }
    return symbols;
}

// Element n of the result belongs to row n of the list, so the caller must keep the two together.
// RowOf finds the way back from a symbol to its row.
std::vector<int> FillTerrainSymbolRows(QListWidget& list, const char* category) {
    std::vector<int> rows = TerrainSymbolsOfCategory(category);
    list.clear();
    for (int symbol : rows) {
        // Plain indexing is enough here, as TerrainSymbolsOfCategory has already reached each of
        // these symbols through the checked at().
        list.addItem(FromWindows1252(scenario::SymbolDisplayName(
            terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].name)));
    }
    return rows;
}

int RowOf(const std::vector<int>& rows, int value) {
    const auto row = std::find(rows.begin(), rows.end(), value);
    return row == rows.end() ? -1 : static_cast<int>(row - rows.begin());
}

platform::Raster TerrainSymbolOnBrown(int symbol, int width, int height) {
    platform::Raster picture(width, height, platform::MakeColour(152, 107, 46));
    if (symbol >= 0 && symbol < static_cast<int>(terrainSymbolSet.symbols.size())) {
        // The cell's rectangle is measured on the sheet of the same index, so cells, sheets and
        // masks must all be read with the same 2.
        const auto& cell = terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[2];
        platform::MaskedCopy(picture, 0, 0, terrainSymbolSet.sheets[2], terrainSymbolSet.masks[2],
                             {cell.left, cell.top, cell.width(), cell.height()});
    }
    return picture;
}

QString UnitStrengthText(int strength) {
    // Only the exact values match: a strength of 12 or of 19 reads "Low" just as 5 does.
    return strength == 20   ? "Full"
           : strength == 15 ? "Reduced"
           : strength == 10 ? "Partial"
                            : "Low";
}

void RedrawEditorMap(QWidget* widget) {
    // The search starts at the widget itself and stops at the first main form. When none stands
    // above it, or the widget is null, nothing happens.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* main = qobject_cast<TMainForm*>(w)) {
            main->RedrawMap();
            main->BattleModified();
            return;
        }
    }
}

void LeaveClickMode(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* main = qobject_cast<TMainForm*>(w)) {
            main->SetBattleActiveText();
            return;
        }
    }
    // Reached when no main form stands above the widget. The shared state is then put back
    // directly, and there is no status line to change.
    editorMode = 0;
    selectedHex = -1;
}

void LeaveOwnClickMode(QWidget* widget, int mode) {
    // The test keeps a closing window from ending a click mode that another tool has started
    // since.
    if (editorMode == mode) {
        LeaveClickMode(widget);
    }
}

int DialogMessageBox(QWidget* owner, const char* caption, const char* message, int kind) {
    return ShowMessageBox(owner, caption, message, kind);
}

}  // namespace cwr
