#include "platform/qt/text_1252.h"

#include "platform/core/windows_1252.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolTip>
#include <QValidator>

namespace platform {

namespace {

bool HasWindows1252Byte(QChar ch) {
    return ch == u'?' || Windows1252ByteOf(ch.unicode()) != '?';
}

// The reason a box gives for the letters it did not take.
QString RefusalText(const QString& refused) {
    return "This box can hold only the letters of Western European languages (Windows-1252), as "
           "the files store them: \"" +
           refused + "\" was not taken.";
}

// Puts the reason in the box's tooltip (after any tooltip of its own, the first time) and shows
// it at the box.
void TellRefused(QWidget* box, const QString& refused) {
    constexpr const char* kOwnTip = "tipBeforeRefusal";
    if (!box->property(kOwnTip).isValid()) {
        box->setProperty(kOwnTip, box->toolTip());
    }
    const QString own = box->property(kOwnTip).toString();
    box->setToolTip((own.isEmpty() ? QString() : own + "\n") + RefusalText(refused));
    if (box->isVisible()) {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), box->toolTip(), box);
    }
}

// Takes the characters Windows-1252 lacks out of the text, moving the position with it; the
// characters taken out.
QString TakeOutRefused(QString& text, int& position) {
    QString kept;
    QString refused;
    kept.reserve(text.size());
    int keptPosition = position;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (HasWindows1252Byte(text[i])) {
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

// Takes the characters Windows-1252 lacks out of a text bound for the box, telling why; whether
// there were any.
bool TookOutRefused(QWidget* box, QString& text) {
    int position = 0;
    const QString refused = TakeOutRefused(text, position);
    if (!refused.isEmpty()) {
        TellRefused(box, refused);
    }
    return !refused.isEmpty();
}

// Refuses the characters in whatever reaches the box's text; typed letters and a paste by the
// keyboard are filtered before they reach it, so that the box's undo steps stay whole.
class Windows1252Validator : public QValidator {
public:
    explicit Windows1252Validator(QLineEdit* box) : QValidator(box), m_box(box) {
        box->installEventFilter(this);
    }

    State validate(QString& input, int& position) const override {
        const QString refused = TakeOutRefused(input, position);
        if (!refused.isEmpty()) {
            TellRefused(m_box, refused);
        }
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box || event->type() != QEvent::KeyPress || m_box->isReadOnly()) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        QString text =
            key == QKeySequence::Paste ? QGuiApplication::clipboard()->text() : key->text();
        if (!TookOutRefused(m_box, text)) {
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

void Windows1252TextEdit::keyPressEvent(QKeyEvent* event) {
    QString text = event->text();
    if (!TookOutRefused(this, text)) {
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

void Windows1252TextEdit::inputMethodEvent(QInputMethodEvent* event) {
    QString text = event->commitString();
    if (!TookOutRefused(this, text)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(text, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
}

void Windows1252TextEdit::insertFromMimeData(const QMimeData* source) {
    QString text = source != nullptr && source->hasText() ? source->text() : QString();
    if (!TookOutRefused(this, text)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData kept;
    kept.setText(text);
    QPlainTextEdit::insertFromMimeData(&kept);
}

}  // namespace platform
