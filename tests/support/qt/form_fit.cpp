/*
 * Inspects a form's widgets and returns one line of text per problem: texts larger than their
 * room, texts too close to a neighbour, controls cut by their parent and colours with too little
 * contrast. The public functions walk the child widgets, pass over those not shown and hand the
 * rest to checks that append to one list, so an empty result means nothing was found. Fit is
 * computed from font metrics and style measures; contrast is measured on one picture of the form,
 * for table cells with the text colour taken from the item or palette.
 */
#include "tests/support/qt/form_fit.h"
#include "tests/support/qt/picture_output.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>

namespace support {

namespace {

// Room the style keeps around a button's text.
constexpr int kButtonPadding = 6;

std::string Describe(const std::string& form, const QWidget* w, const QString& text, QSize needs,
                     QSize has) {
    // A widget without an object name is reported by its class name, so that the line still points
    // somewhere.
    const QString name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
    return form + " / " + name.toStdString() + ": \"" + text.toStdString() + "\" needs " +
           std::to_string(needs.width()) + " x " + std::to_string(needs.height()) + ", has " +
           std::to_string(has.width()) + " x " + std::to_string(has.height());
}

// Visibility is asked relative to the form, so a form that has not been shown itself can be
// checked too. Widgets on a hidden page count as not shown.
bool Shown(const QWidget* w, const QWidget* form) {
    return w->isVisibleTo(form) && w->width() > 0 && w->height() > 0;
}

QString Plain(QString text) {
    // A doubled ampersand is a literal one and a single one marks the shortcut key. The pairs are
    // parked as \x01 while the single ones are removed: "Save && E&xit" becomes "Save & Exit".
    return text.replace("&&", "\x01").remove('&').replace('\x01', '&');
}

// Width and height of the text's lines in the font, unwrapped.
QSize LinesSize(const QFontMetrics& fm, const QString& text) {
    // The widest line gives the width and the number of lines the height, so an empty text still
    // counts as one line high.
    int width = 0;
    const QStringList lines = text.split('\n');
    for (const QString& line : lines) {
        width = std::max(width, fm.horizontalAdvance(line));
    }
    return {width, static_cast<int>(lines.size()) * fm.height()};
}

// A line's height may lose the font's descent below the last line without losing a letter.
bool Fits(QSize needs, QSize has, const QFontMetrics& fm) {
    // The width gets no such allowance. With a descent of 4, a text needing 50 x 16 fits a box of
    // 50 x 12, but neither 49 x 16 nor 50 x 11.
    return needs.width() <= has.width() && needs.height() - fm.descent() <= has.height();
}

void CheckLabel(const std::string& form, QLabel* label, std::vector<std::string>& out) {
    // Pictures have no text to measure, and measuring rich text as plain would count its tags. A
    // label set to plain text is measured even when its text looks like markup, since it is drawn
    // as written.
    if (label->text().isEmpty() || !label->pixmap().isNull() ||
        (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text()))) {
        return;
    }
    const QFontMetrics fm(label->font());
    // The label's own margin lies inside its contents rectangle, so it is taken off on all four
    // sides.
    const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                     -label->margin(), -label->margin());
    const QString text = label->text();
    QSize needs = LinesSize(fm, text);
    if (label->wordWrap()) {
        // The box sets the width to wrap at, and the height of 100000 stands for no limit, so the
        // result tells how high the wrapped text really gets.
        const QRect wrapped =
            fm.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, text);
        needs = wrapped.size();
    }
    if (!Fits(needs, box.size(), fm)) {
        out.push_back(Describe(form, label, text, needs, box.size()));
    } else if (text.contains(QChar(0x2026)) && !label->toolTip().isEmpty() &&
               label->toolTip() != text) {
        // Cut short to fit, the whole only in the tip.
        out.push_back(
            Describe(form, label, label->toolTip(), LinesSize(fm, label->toolTip()), box.size()) +
            " (shown cut)");
    }
}

void CheckButton(const std::string& form, QAbstractButton* button, std::vector<std::string>& out) {
    const QString text = Plain(button->text());
    if (text.isEmpty()) {
        return;
    }
    // A tool button that shows only its icon draws no text. Without an icon its text is checked
    // like any other.
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) {
            return;
        }
    }
    const QFontMetrics fm(button->font());
    QSize needs = LinesSize(fm, text);
    // The mark and the gap after it take room from the text, and both depend on the style. A text
    // of 80 with a mark of 13 and a gap of 6 needs 99 pixels.
    if (qobject_cast<QCheckBox*>(button) != nullptr ||
        qobject_cast<QRadioButton*>(button) != nullptr) {
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        const QStyle* style = button->style();
        needs.rwidth() += style->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                                   : QStyle::PM_ExclusiveIndicatorWidth,
                                             nullptr, button) +
                          style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                   : QStyle::PM_RadioButtonLabelSpacing,
                                             nullptr, button);
    } else {
        // Other buttons need the padding and, with an icon, its width and a gap of 4: a text of 60
        // with a 16 pixel icon needs 60 + 6 + 16 + 4 = 86.
        needs.rwidth() += kButtonPadding;
        if (!button->icon().isNull()) {
            needs.rwidth() += button->iconSize().width() + 4;
        }
    }
    if (!Fits(needs, button->size(), fm)) {
        out.push_back(Describe(form, button, text, needs, button->size()));
    }
}

void CheckGroupBox(const std::string& form, QGroupBox* box, std::vector<std::string>& out) {
    const QString title = Plain(box->title());
    if (title.isEmpty()) {
        return;
    }
    // The title gets the padding on both sides and 20 pixels more when the box is checkable: a
    // title of 70 needs 82, or 102 with the check mark. Only the title is measured; the widgets
    // inside are checked on their own.
    const QFontMetrics fm(box->font());
    const QSize needs(
        fm.horizontalAdvance(title) + 2 * kButtonPadding + (box->isCheckable() ? 20 : 0),
        fm.height());
    if (!Fits(needs, box->size(), fm)) {
        out.push_back(Describe(form, box, title, needs, box->size()));
    }
}

void CheckCombo(const std::string& form, QComboBox* combo, std::vector<std::string>& out) {
    const QString text = combo->currentText();
    // An editable box is left out, as its text can be scrolled. For the others only the current
    // entry is measured, not the rest of the list.
    if (text.isEmpty() || combo->isEditable()) {
        return;
    }
    const QFontMetrics fm(combo->font());
    // The drop-down arrow takes about a square of the box's height.
    const QSize has(combo->width() - combo->height(), combo->height());
    // A box of 120 x 24 leaves 96 for the text, so with the padding a text of up to 90 pixels
    // fits.
    const QSize needs(fm.horizontalAdvance(text) + kButtonPadding, fm.height());
    if (!Fits(needs, has, fm)) {
        out.push_back(Describe(form, combo, text, needs, has));
    }
}

// Each item's text within the list's visible width (less the item's text margins), on as many
// lines as the list wraps it to.
void CheckList(const std::string& form, QListWidget* list, std::vector<std::string>& out) {
    // Item views set their text in by the focus frame margin and one pixel more, on either side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (item == nullptr || item->isHidden() || item->text().isEmpty()) {
            continue;
        }
        // An item without a font of its own would report a default font, not the list's, and be
        // measured wrongly.
        const QFontMetrics fm(item->data(Qt::FontRole).isValid() ? item->font() : list->font());
        // The viewport's width is already less the scroll bar when one is shown. The height is
        // that of the row as the list laid it out.
        const QSize has(list->viewport()->width() - 2 * margin,
                        list->visualItemRect(item).height());
        // A list that wraps its rows shows a long name whole on more lines; one that cuts it
        // (even with the whole name as its tip) does not.
        const QSize needs = list->wordWrap() ? fm.boundingRect(QRect(0, 0, has.width(), 100000),
                                                               Qt::TextWordWrap, item->text())
                                                   .size()
                                             : LinesSize(fm, item->text());
        if (!Fits(needs, has, fm)) {
            out.push_back(Describe(form, list, item->text(), needs, has) + " at row " +
                          std::to_string(row));
        }
    }
}

void CheckTable(const std::string& form, QTableWidget* table, CutCells cutCells,
                std::vector<std::string>& out) {
    // Summed over the rows not hidden, for the check of the whole table's height after the loop.
    int rowsHeight = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        rowsHeight += table->isRowHidden(row) ? 0 : table->rowHeight(row);
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            if (item == nullptr || item->text().isEmpty() || table->isColumnHidden(column)) {
                continue;
            }
            // An item without a font of its own is drawn in the table's.
            const QFontMetrics fm(item->data(Qt::FontRole).isValid() ? item->font()
                                                                     : table->font());
            // The text's room as the view draws it: the cell less its grid line and the
            // style's text margin on either side.
            const int margin =
                table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
            const QSize has(table->columnWidth(column) - (table->showGrid() ? 1 : 0) - 2 * margin,
                            table->rowHeight(row));
            QSize needs = LinesSize(fm, item->text());
            // A line the view would cut with an ellipsis, as it lays the text out.
            for (const QString& line : item->text().split('\n')) {
                if (fm.elidedText(line, Qt::ElideRight, has.width()) != line) {
                    // Adding up the advances and laying out the text can differ slightly. When the
                    // view would cut the line, the needed width is raised to one more than there
                    // is, so the fit test fails: a room of 50 gives at least 51.
                    needs.setWidth(std::max(needs.width(), has.width() + 1));
                }
            }
            // A cut cell is let through only when the caller allows it, the table marks the cut
            // with an ellipsis and the tip holds the whole text.
            const bool tipped = cutCells == CutCells::TippedAllowed &&
                                table->textElideMode() != Qt::ElideNone &&
                                item->toolTip() == item->text();
            // The tip excuses missing width only; a text too high for its row is still reported.
            if (!Fits(needs, has, fm) &&
                !(tipped && needs.height() - fm.descent() <= has.height())) {
                // The column comes first and the row second, both from 0.
                const std::string where =
                    "[" + std::to_string(column) + "," + std::to_string(row) + "]";
                out.push_back(Describe(form, table, item->text(), needs, has) + " at cell " +
                              where);
            }
        }
    }
    // Without a vertical scroll bar the rows below the edge have no bar to reach them by, so all
    // must fit at once: ten rows of 20 in a viewport of 190 are reported.
    const int viewport = table->viewport()->height();
    if (table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && rowsHeight > viewport) {
        out.push_back(Describe(form, table, "all rows", {table->width(), rowsHeight},
                               {table->width(), viewport}));
    }
}

// Each channel is brought from its stored value to linear light before the three are weighted,
// with green counting most. Black gives 0 and white 1.
double Luminance(unsigned rgb) {
    const auto channel = [](unsigned c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}

// The most frequent colour of the image: the background a text is drawn on.
unsigned Background(const QImage& image) {
    // Works as long as the text covers fewer pixels than what lies behind it. The image must not
    // be empty, as there would be no highest count to read; the callers test for that first. On a
    // tie the lower colour value wins, because the map is sorted by colour.
    std::map<unsigned, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y) & 0xFFFFFF];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The best contrast any pixel of the image has against the colour.
double BestContrast(const QImage& image, unsigned against) {
    // 1 is the lowest ratio there is, and an image of a single colour keeps it. The best pixel
    // counts because the smoothed edges of letters lie between the text's colour and the
    // background.
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            best = std::max(best, ContrastRatio(image.pixel(x, y) & 0xFFFFFF, against));
        }
    }
    return best;
}

// Empty for pictures, icon-only tool buttons and widgets other than labels and buttons, which
// makes the contrast check pass over them.
QString ShownText(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->pixmap().isNull() ? label->text() : QString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (auto* tool = qobject_cast<QToolButton*>(button)) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) {
                return {};
            }
        }
        return Plain(button->text());
    }
    return {};
}

// Every cell of the table in view with a text, its colour held against the cell's background;
// one line per column at most.
void CheckCellContrast(const std::string& formName, QWidget* form, const QImage& picture,
                       QTableWidget* table, std::vector<std::string>& out) {
    // Cell rectangles are relative to the viewport, but the picture shows the whole form, so each
    // cell is moved by this offset before it is cut out.
    const QPoint viewport = table->viewport()->mapTo(form, QPoint(0, 0));
    const QRect inView = table->viewport()->rect();
    // Columns are the outer loop so that the break after a finding ends just this column and the
    // next one still gets its turn.
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* item = table->item(row, column);
            if (item == nullptr || item->text().trimmed().isEmpty() || table->isRowHidden(row) ||
                table->isColumnHidden(column)) {
                continue;
            }
            // A cell scrolled out of view leaves nothing here, and a strip under 4 pixels is too
            // small to tell its background.
            const QRect cell = table->visualItemRect(item).intersected(inView);
            if (cell.width() < 4 || cell.height() < 4) {
                continue;
            }
            // Kept within the picture, because a copy reaching beyond it would be filled up with
            // blank pixels that count as background.
            const QImage seen = picture.copy(cell.translated(viewport).intersected(picture.rect()));
            if (seen.isNull()) {
                continue;
            }
            // The cell's text colour as set, against its background as drawn: thin glyphs such
            // as "-" are drawn with no pixel of their full colour.
            const QColor text =
                item->data(Qt::ForegroundRole).isValid() ? item->foreground().color()
                : item->isSelected() ? table->palette().color(QPalette::HighlightedText)
                                     : table->palette().color(QPalette::Text);
            const double contrast = ContrastRatio(text.rgb() & 0xFFFFFF, Background(seen));
            if (contrast < 4.5) {
                const QString name = table->objectName();
                out.push_back(formName + " / " + name.toStdString() + ": \"" +
                              item->text().toStdString() + "\" contrast " +
                              std::to_string(contrast) + " at cell [" + std::to_string(column) +
                              "," + std::to_string(row) + "]");
                break;
            }
        }
    }
}

// Serves only the wording of a message, so it filters nothing and leaves the shortcut marks for
// the caller to remove.
QString ShownTextOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    return {};
}

// The part of a label, check box or radio button its text (with the mark) takes, in its
// parent's coordinates; empty for other widgets.
QRect TextSpan(QWidget* w) {
    // Only unwrapped plain labels, check boxes and radio buttons have a span. Push buttons,
    // wrapped or rich labels and pictures give an empty one, and a neighbour of that kind is
    // measured by its whole widget if at all.
    const auto* label = qobject_cast<QLabel*>(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    const bool mark = check || qobject_cast<QRadioButton*>(w) != nullptr;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (label != nullptr && label->pixmap().isNull() && !label->wordWrap() &&
        !(label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text()))) {
        text = label->text();
        alignment = label->alignment();
    } else if (button != nullptr && mark) {
        text = Plain(button->text());
    }
    if (text.isEmpty()) {
        return {};
    }
    const QFontMetrics fm(w->font());
    int width = LinesSize(fm, text).width();
    if (mark) {
        const QStyle* style = w->style();
        width += style->pixelMetric(
                     check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                     nullptr, w) +
                 style->pixelMetric(
                     check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                     nullptr, w);
    }
    // A text wider than its widget is not drawn beyond it, so the span ends at the widget's edge;
    // the fit check reports the cut.
    width = std::min(width, w->width());
    // For a label 100 wide with a text of 40, left is 0 when aligned left, 60 when aligned right
    // and 30 when centred. A mark's text stays at the left whatever the alignment.
    int left = 0;
    if (!mark && (alignment & Qt::AlignRight)) {
        left = w->width() - width;
    } else if (!mark && (alignment & Qt::AlignHCenter)) {
        left = (w->width() - width) / 2;
    }
    // The lines' height, where the widget sets them (a mark's text is centred).
    const int height = std::min(LinesSize(fm, text).height() - fm.descent(), w->height());
    // Centred unless the label says otherwise: a text 12 high in a label of 20 starts at 4, at the
    // top at 0 and at the bottom at 8.
    int top = (w->height() - height) / 2;
    if (!mark && (alignment & Qt::AlignTop)) {
        top = 0;
    } else if (!mark && (alignment & Qt::AlignBottom)) {
        top = w->height() - height;
    }
    // Moved by the widget's own position, so that spans and geometries of siblings can be compared
    // directly.
    return QRect(w->geometry().left() + left, w->geometry().top() + top, width, height);
}

// A text that runs into a control or text beside it (both children of one parent): that comes
// nearer than room pixels to it.
void CheckNeighbours(const std::string& form, QWidget* w, QWidget* top,
                     std::vector<std::string>& out, int room = 3) {
    // Widened on the right only, so a mere gap between two texts is judged from the left one. A
    // text at 10 that is 50 wide covers 10 to 59; with a room of 3 it reaches 62, so a neighbour
    // starting at 62 is reported and one at 63 is not.
    const QRect span = TextSpan(w).adjusted(0, 0, room, 0);
    // An empty span widened by room is exactly room wide, so widgets without a span end here.
    if (span.width() <= room || w->parentWidget() == nullptr) {
        return;
    }
    for (QObject* child : w->parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        // A child that is a window of its own has a position on the screen, which cannot be
        // compared with the siblings' positions.
        if (other == nullptr || other == w || !Shown(other, top) || other->isWindow()) {
            continue;
        }
        // Frames and panels may lie behind a text on purpose, so only buttons, combo boxes and
        // other texts count. A neighbour with a text span is measured by that span, since the
        // boxes of two labels may overlap while their texts stay apart.
        const bool control = qobject_cast<QAbstractButton*>(other) != nullptr ||
                             qobject_cast<QComboBox*>(other) != nullptr ||
                             !TextSpan(other).isEmpty();
        const QRect theirs = TextSpan(other).isEmpty() ? other->geometry() : TextSpan(other);
        if (control && span.intersects(theirs)) {
            // The room is taken off again, so the message gives the real right end of the text.
            out.push_back(form + " / " + w->objectName().toStdString() + ": \"" +
                          Plain(ShownTextOf(w)).toStdString() + "\" (" +
                          std::to_string(span.left()) + ".." + std::to_string(span.right() - room) +
                          ") runs into " + other->objectName().toStdString() + " (" +
                          std::to_string(theirs.left()) + ".." + std::to_string(theirs.right()) +
                          ")");
        }
    }
}

// A button, check box, radio button or combo box that its parent's edge cuts.
void CheckInsideParent(const std::string& form, QWidget* w, std::vector<std::string>& out) {
    const bool control =
        qobject_cast<QAbstractButton*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr;
    QWidget* parent = w->parentWidget();
    // A widget's geometry is in its parent's coordinates and the parent's rectangle starts at 0,0,
    // so the two compare directly; one pixel over the edge is enough to be reported.
    if (!control || parent == nullptr || w->isWindow() || parent->rect().contains(w->geometry())) {
        return;
    }
    const QRect g = w->geometry();
    out.push_back(form + " / " + w->objectName().toStdString() + ": at " +
                  std::to_string(g.left()) + "," + std::to_string(g.top()) + " " +
                  std::to_string(g.width()) + " x " + std::to_string(g.height()) +
                  " is cut by its parent's edge (" + std::to_string(parent->width()) + " x " +
                  std::to_string(parent->height()) + ")");
}

}  // namespace

double ContrastRatio(unsigned rgb1, unsigned rgb2) {
    const double a = Luminance(rgb1);
    const double b = Luminance(rgb2);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<std::string> TextsThatDoNotFit(QWidget* form, const std::string& formName,
                                           CutCells cutCells) {
    std::vector<std::string> out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!Shown(w, form)) {
            continue;
        }
        // These two run for every shown widget and sort out by themselves what does not concern
        // them; after them at most one check for the widget's type runs. One widget can therefore
        // add several lines.
        CheckNeighbours(formName, w, form, out);
        CheckInsideParent(formName, w, out);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            CheckLabel(formName, label, out);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            CheckButton(formName, button, out);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            CheckGroupBox(formName, box, out);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            CheckCombo(formName, combo, out);
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            CheckTable(formName, table, cutCells, out);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            CheckList(formName, list, out);
        }
    }
    return out;
}

std::vector<std::string> TextsCrowdingTheirNeighbours(QWidget* form, const std::string& formName) {
    std::vector<std::string> out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (Shown(w, form)) {
            // The same test as in the fit check with a wider gap, two spaces in the text's own
            // font: with a space of 4 pixels, anything nearer than 8 is reported.
            CheckNeighbours(formName, w, form, out,
                            2 * QFontMetrics(w->font()).horizontalAdvance(' '));
        }
    }
    return out;
}

std::vector<std::string> TextsHardToRead(QWidget* form, const std::string& formName) {
    std::vector<std::string> out;
    // One picture serves all checks below, so they judge the same state of the form, and each
    // widget's place is mapped into it.
    const QImage picture = form->grab().toImage();
    // Tables are judged cell by cell here, because the loop below finds no text of their own for
    // them.
    for (QTableWidget* table : form->findChildren<QTableWidget*>()) {
        if (Shown(table, form)) {
            CheckCellContrast(formName, form, picture, table, out);
        }
    }
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString text = ShownText(w);
        if (!Shown(w, form) || text.trimmed().isEmpty()) {
            continue;
        }
        const QRect place(w->mapTo(form, QPoint(0, 0)), w->size());
        // A button's face is a gradient inside a frame line: its text stands on the face.
        const bool face = qobject_cast<QAbstractButton*>(w) != nullptr &&
                          qobject_cast<QCheckBox*>(w) == nullptr &&
                          qobject_cast<QRadioButton*>(w) == nullptr && w->width() > 8 &&
                          w->height() > 8;
        // The frame takes 3 pixels off each side of a button's face. As this is done only above 8
        // pixels, at least 3 remain in either direction.
        const QImage seen =
            picture.copy((face ? place.adjusted(3, 3, -3, -3) : place).intersected(picture.rect()));
        if (seen.isNull()) {
            continue;
        }
        // Also used for the mark further down, which is held against the background of the whole
        // widget and not of its own small part.
        const unsigned background = Background(seen);
        // The text's colour is not looked up but taken from the drawn pixels, so style sheets and
        // disabled states count as they appear.
        const double contrast = BestContrast(seen, background);
        const QString name =
            w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        if (contrast < 4.5) {
            out.push_back(formName + " / " + name.toStdString() + ": \"" + text.toStdString() +
                          "\" contrast " + std::to_string(contrast));
        }
        auto* button = qobject_cast<QAbstractButton*>(w);
        const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
        // Only check boxes and radio buttons have a mark to look at.
        if (button == nullptr || (!check && qobject_cast<QRadioButton*>(w) == nullptr)) {
            continue;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        // The style gives the mark's rectangle within the widget, so it is moved by the widget's
        // place to find it in the picture.
        const QRect mark = w->style()->subElementRect(
            check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, w);
        const QImage markSeen =
            picture.copy(mark.translated(place.topLeft()).intersected(picture.rect()));
        // A mark has to reach only 3.0 where a text needs 4.5. This is tested apart from the text,
        // so one widget can give two lines.
        if (!markSeen.isNull() && BestContrast(markSeen, background) < 3.0) {
            out.push_back(formName + " / " + name.toStdString() + ": the mark of \"" +
                          text.toStdString() + "\" contrast " +
                          std::to_string(BestContrast(markSeen, background)));
        }
    }
    return out;
}

bool SaveWindowPicture(QWidget* form, const std::string& name) {
    const QString folder = QString(YRK_TEST_OUTPUT_DIR) + "/windows";
    // Creates missing parent folders as well and does no harm when the folder is already there, so
    // each test can save without preparing anything.
    QDir().mkpath(folder);
    return SavePicture(form->grab().toImage(),
                       folder + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace support
