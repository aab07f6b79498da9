#include "platform/qt/text_1252.h"

#include "platform/core/windows_1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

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

class Windows1252Validator : public QValidator {
public:
    explicit Windows1252Validator(QLineEdit* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int& position) const override {
        const QString refused = TakeOutRefused(input, position);
        if (!refused.isEmpty()) {
            TellRefused(m_box, refused);
        }
        return Acceptable;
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

void TakeOnlyWindows1252(QPlainTextEdit* box) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        // The plain text has one character for each position of the document.
        const QString text = box->toPlainText();
        if (std::all_of(text.begin(), text.end(), HasWindows1252Byte)) {
            return;
        }
        QString refused;
        // Taken out in the same undo step as the typing or paste that brought them.
        QTextCursor cursor(box->document());
        cursor.joinPreviousEditBlock();
        for (qsizetype end = text.size(); end > 0;) {
            if (HasWindows1252Byte(text[end - 1])) {
                --end;
                continue;
            }
            qsizetype start = end - 1;
            while (start > 0 && !HasWindows1252Byte(text[start - 1])) {
                --start;
            }
            refused.prepend(text.mid(start, end - start));
            cursor.setPosition(static_cast<int>(start));
            cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            end = start;
        }
        cursor.endEditBlock();
        TellRefused(box, refused);
    });
}

}  // namespace platform
