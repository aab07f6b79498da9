#include "platform/qt/text_1252.h"

#include "platform/core/windows_1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform {

namespace {

// What a text bound for a box is: typed (a key's own control character is its command), or
// inserted as a name or as lines of text.
enum class Road { Typed, Name, Lines };

bool IsControl(QChar ch) {
    return ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F) ||
           ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator;
}

bool IsLineBreakOrTab(QChar ch) {
    return ch == u'\n' || ch == u'\r' || ch == u'\t' || ch == QChar::ParagraphSeparator;
}

bool Takes(QChar ch, Road road) {
    if (ch != u'?' && Windows1252ByteOf(ch.unicode()) == '?' && !IsControl(ch)) {
        return false;
    }
    return road == Road::Typed || !IsControl(ch) || (road == Road::Lines && IsLineBreakOrTab(ch));
}

// The refused characters as the reason names them: a control character by its code.
QString Named(const QString& refused) {
    QString named;
    for (QChar ch : refused) {
        named += IsControl(ch) ? QString("U+%1").arg(ch.unicode(), 4, 16, QChar('0')).toUpper()
                               : QString(ch);
    }
    return named;
}

// The reason a box gives for the characters it did not take.
QString RefusalText(const QString& refused) {
    return "This box can hold only the letters of Western European languages (Windows-1252), as "
           "the files store them, and no control characters: \"" +
           Named(refused) + "\" was not taken.";
}

QRect GlobalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Moves a tip shown at the box that covers a button of the box's window (where a click would
// land on the tip) to the nearest row of the screen under or over the box that covers none.
void KeepTipOffButtons(QWidget* tip, const QWidget* box) {
    std::vector<QRect> buttons;
    for (const QAbstractButton* button : box->window()->findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            buttons.push_back(GlobalRect(button));
        }
    }
    const auto coversNone = [&buttons](const QRect& place) {
        return std::none_of(buttons.begin(), buttons.end(),
                            [&place](const QRect& button) { return button.intersects(place); });
    };
    const QRect shown = tip->frameGeometry();
    if (coversNone(shown) || tip->screen() == nullptr) {
        return;
    }
    const QRect screen = tip->screen()->geometry();
    const QRect at = GlobalRect(box);
    // How far a row is from the box: under it before over it, over the box itself last.
    const auto distance = [&](int top) {
        const int under = top - at.bottom() - 1;
        const int over = at.top() - top - shown.height();
        return under >= 0  ? 2 * under
               : over >= 0 ? 2 * over + 1
                           : 2 * screen.height() + std::abs(under);
    };
    std::optional<int> best;
    for (int top = screen.top(); top + shown.height() <= screen.bottom() + 1; ++top) {
        if ((!best || distance(top) < distance(*best)) &&
            coversNone(QRect(QPoint(shown.left(), top), shown.size()))) {
            best = top;
        }
    }
    if (best) {
        tip->move(tip->pos() + QPoint(0, *best - shown.top()));
    }
}

// The tooltip window shown now; nullptr when none is.
QWidget* ShownTip() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowType() == Qt::ToolTip && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

// Puts the reason in the box's tooltip (after any tooltip of its own, the first time) and shows
// it at the box, off the window's buttons.
void TellRefused(QWidget* box, const QString& reason) {
    constexpr const char* kOwnTip = "tipBeforeRefusal";
    if (!box->property(kOwnTip).isValid()) {
        box->setProperty(kOwnTip, box->toolTip());
    }
    const QString own = box->property(kOwnTip).toString();
    box->setToolTip((own.isEmpty() ? QString() : own + "\n") + reason);
    if (box->isVisible()) {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), box->toolTip(), box);
        if (QWidget* tip = ShownTip()) {
            KeepTipOffButtons(tip, box);
        }
    }
}

// Takes the characters the road refuses out of the text, moving the position with it; the
// characters taken out.
QString TakeOutRefused(QString& text, int& position, Road road) {
    QString kept;
    QString refused;
    kept.reserve(text.size());
    int keptPosition = position;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Takes(text[i], road)) {
            kept.append(text[i]);
        } else {
            refused.append(text[i]);
            if (i < position) {
                --keptPosition;
            }
        }
    }
    if (!refused.isEmpty()) {
        text = kept;
        position = keptPosition;
    }
    return refused;
}

// Takes the characters the road refuses out of a text bound for the box, telling why; whether
// there were any.
bool TookOutRefused(QWidget* box, QString& text, Road road) {
    int position = 0;
    const QString refused = TakeOutRefused(text, position, road);
    if (!refused.isEmpty()) {
        TellRefused(box, RefusalText(refused));
    }
    return !refused.isEmpty();
}

// What the key takes away of the text, as the box's own handling takes it: the selection, or the
// cursor moved over what goes; no selection when the key takes nothing away.
QTextCursor RemovedByKey(const QKeyEvent* event, QTextCursor cursor) {
    const bool backspace =
        (event->key() == Qt::Key_Backspace &&
         !(event->modifiers() & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier))) ||
        event->matches(QKeySequence::Backspace);
    const bool selection = cursor.hasSelection();
    if (backspace) {
        if (!selection) {
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        }
    } else if (event->matches(QKeySequence::Cut)) {
        return cursor;  // the selection, if any
    } else if (event->matches(QKeySequence::Delete)) {
        if (!selection) {
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        }
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (!selection) {
            cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        }
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (!selection) {
            cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        }
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        const QTextBlock block = cursor.block();
        cursor.movePosition(cursor.position() == block.position() + block.length() - 2
                                ? QTextCursor::NextCharacter
                                : QTextCursor::EndOfBlock,
                            QTextCursor::KeepAnchor);
    } else {
        cursor.clearSelection();
    }
    return cursor;
}

// Set while a box shows a text a file holds, which it keeps whole.
constexpr const char* kShowingStored = "showingStoredText";

// Refuses the characters in whatever reaches the box's text; typed letters and a paste by the
// keyboard are filtered before they reach it, so that the box's undo steps stay whole.
class Windows1252Validator : public QValidator {
public:
    explicit Windows1252Validator(QLineEdit* box) : QValidator(box), m_box(box) {
        box->installEventFilter(this);
    }

    State validate(QString& input, int& position) const override {
        if (m_box->property(kShowingStored).toBool()) {
            return Acceptable;
        }
        const QString refused = TakeOutRefused(input, position, Road::Name);
        if (!refused.isEmpty()) {
            TellRefused(m_box, RefusalText(refused));
        }
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box || event->type() != QEvent::KeyPress || m_box->isReadOnly()) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const bool paste = key == QKeySequence::Paste;
        QString text = paste ? QGuiApplication::clipboard()->text() : key->text();
        if (!TookOutRefused(m_box, text, paste ? Road::Name : Road::Typed)) {
            return false;
        }
        if (!text.isEmpty()) {
            m_box->insert(text);
        }
        return true;
    }

private:
    QLineEdit* m_box;
};

}  // namespace

QString FromWindows1252(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        out.append(
            QChar(static_cast<char16_t>(CodePointOfWindows1252(static_cast<unsigned char>(c)))));
    }
    return out;
}

std::string ToWindows1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        out.push_back(Windows1252ByteOf(ch.unicode()));
    }
    return out;
}

void TakeOnlyWindows1252(QLineEdit* box) {
    box->setValidator(new Windows1252Validator(box));
}

void ShowStoredText(QLineEdit* box, const QString& text) {
    box->setProperty(kShowingStored, true);
    box->setText(text);
    box->setProperty(kShowingStored, false);
}

void Windows1252TextEdit::setParagraphLimits(int paragraphs, int letters) {
    m_paragraphs = paragraphs;
    m_letters = letters;
}

QString Windows1252TextEdit::fitted(const QString& text) {
    if (m_paragraphs <= 0 || text.isEmpty()) {
        return text;
    }
    const QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    const int before = cursor.selectionStart() - first.position();
    const int after = last.position() + last.length() - 1 - cursor.selectionEnd();
    // The last paragraphs with text before and after the selection (-1 for none).
    int textBefore = -1;
    for (QTextBlock block = first.previous(); block.isValid(); block = block.previous()) {
        if (block.length() > 1) {
            textBefore = block.blockNumber();
            break;
        }
    }
    int textAfter = -1;
    for (QTextBlock block = document()->lastBlock();
         block.isValid() && block.blockNumber() > last.blockNumber(); block = block.previous()) {
        if (block.length() > 1) {
            textAfter = block.blockNumber();
            break;
        }
    }
    const QStringList lines =
        QString(text).replace("\r\n", "\n").split(QRegularExpression("[\r\n\u2029]"));
    // The paragraphs the box holds with the first n lines in place of the selection, less the
    // empty ones at the end, which give way (the cursor's excepted).
    const auto held = [&](qsizetype n) {
        int lastText = textBefore;
        for (qsizetype i = 0; i < n; ++i) {
            if (!lines[i].isEmpty() || (i == 0 && before > 0) || (i == n - 1 && after > 0)) {
                lastText = first.blockNumber() + static_cast<int>(i);
            }
        }
        const int cursorAt = first.blockNumber() + static_cast<int>(n) - 1;
        if (textAfter >= 0) {
            lastText = cursorAt + textAfter - last.blockNumber();
        }
        return lastText + 1 + (cursorAt > lastText ? 1 : 0);
    };
    qsizetype lineCount = lines.size();
    while (lineCount > 1 && held(lineCount) > m_paragraphs) {
        --lineCount;
    }
    QStringList kept;
    QString refused;
    bool cut = lineCount < lines.size();
    for (qsizetype i = 0; i < lineCount; ++i) {
        const int room = m_letters - (i == 0 ? before : 0) - (i == lineCount - 1 ? after : 0);
        const qsizetype keep = std::clamp<qsizetype>(room, 0, lines[i].size());
        refused += lines[i].mid(keep);
        cut = cut || keep < lines[i].size();
        kept.append(lines[i].left(keep));
    }
    refused += lines.mid(lineCount).join(' ');
    if (cut) {
        tellLimits(refused);
    }
    return kept.join('\n');
}

bool Windows1252TextEdit::joinsTooLong(const QTextCursor& removed) const {
    if (m_letters <= 0 || !removed.hasSelection()) {
        return false;
    }
    const QTextBlock first = document()->findBlock(removed.selectionStart());
    const QTextBlock last = document()->findBlock(removed.selectionEnd());
    return first != last && removed.selectionStart() - first.position() + last.position() +
                                    last.length() - 1 - removed.selectionEnd() >
                                m_letters;
}

void Windows1252TextEdit::tellLimits(const QString& refused) {
    TellRefused(
        this,
        "This box holds at most " + QString::number(m_paragraphs) + " paragraphs of at most " +
            QString::number(m_letters) + " letters each, as the files keep them" +
            (refused.trimmed().isEmpty() ? QString(".") : ": \"" + refused + "\" was not taken."));
}

void Windows1252TextEdit::dropEmptyEnd(const QTextCursor& kept) {
    // Counted from the end after each removal: a block taken before one may name another after it.
    int number = document()->blockCount() - 1;
    while (m_paragraphs > 0 && document()->blockCount() > m_paragraphs && number > 0) {
        const QTextBlock block = document()->findBlockByNumber(number);
        if (block.length() != 1) {
            break;
        }
        if (block != kept.block()) {
            QTextCursor gone(block);
            gone.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            gone.removeSelectedText();
        }
        --number;
    }
}

void Windows1252TextEdit::dropEmptyEndInLastStep() {
    if (m_paragraphs <= 0 || document()->blockCount() <= m_paragraphs) {
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.joinPreviousEditBlock();
    dropEmptyEnd(cursor);
    cursor.endEditBlock();
    ensureCursorVisible();
}

void Windows1252TextEdit::keyPressEvent(QKeyEvent* event) {
    QString text = event->text();
    const bool typed = TookOutRefused(this, text, Road::Typed);
    const bool breaks = event->matches(QKeySequence::InsertParagraphSeparator) ||
                        event->matches(QKeySequence::InsertLineSeparator);
    const bool inserts = breaks || (!text.isEmpty() && text.at(0).isPrint());
    const QString fits = inserts ? fitted(breaks ? QString("\n") : text) : text;
    if (inserts && (breaks ? fits.isEmpty() : fits != text)) {
        event->accept();
        return;
    }
    if (!isReadOnly() && joinsTooLong(RemovedByKey(event, textCursor()))) {
        tellLimits(QString());
        event->accept();
        return;
    }
    if (breaks && m_paragraphs > 0 && !isReadOnly()) {
        // A paragraph of its own (not a line break inside one), for which one empty at the end
        // may give way.
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.insertBlock();
        dropEmptyEnd(cursor);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    if (!typed) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (text.isEmpty()) {
        event->accept();
        return;
    }
    QKeyEvent kept(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(),
                   static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&kept);
    event->setAccepted(kept.isAccepted());
}

// The box's own handling takes the text in (and lays it out, scrolling to the cursor) before the
// empty lines at the end give way in the same undo step: laid out inside an edit block of ours,
// the scroll would read lines not laid out yet.
void Windows1252TextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);  // composing, nothing taken in yet
        return;
    }
    QString text = event->commitString();
    const bool refused = TookOutRefused(this, text, Road::Lines);
    const QString fits = fitted(text);
    if (!refused && fits == text) {
        QPlainTextEdit::inputMethodEvent(event);
    } else {
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        kept.setCommitString(fits, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&kept);
    }
    dropEmptyEndInLastStep();
}

void Windows1252TextEdit::insertFromMimeData(const QMimeData* source) {
    QString text = source != nullptr && source->hasText() ? source->text() : QString();
    const bool refused = TookOutRefused(this, text, Road::Lines);
    const QString fits = fitted(text);
    if (!refused && fits == text) {
        QPlainTextEdit::insertFromMimeData(source);
    } else {
        QMimeData kept;
        kept.setText(fits);
        QPlainTextEdit::insertFromMimeData(&kept);
    }
    dropEmptyEndInLastStep();
}

void Windows1252TextEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (joinsTooLong(textCursor())) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == "edit-cut" || action->objectName() == "edit-delete") {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] { tellLimits(QString()); });
            }
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void Windows1252TextEdit::dropEvent(QDropEvent* event) {
    // Text dragged away within the box leaves its selection's two ends joined.
    if (event->dropAction() == Qt::MoveAction &&
        (event->source() == this || event->source() == viewport()) && joinsTooLong(textCursor())) {
        tellLimits(QString());
        event->ignore();
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

}  // namespace platform
