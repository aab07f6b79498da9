#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <string>
#include <string_view>

class QLineEdit;

namespace platform {

// An 8-bit Windows-1252 text from a file or the network, for display.
QString FromWindows1252(std::string_view text);
// Display text back as 8-bit Windows-1252; a character the code page lacks becomes '?'.
std::string ToWindows1252(const QString& text);

// Makes a box whose text a file stores as Windows-1252 refuse every character the code page
// lacks and every control character, typed, pasted or set, and keep the rest of what came; a
// refusal puts the reason, naming the characters, in the box's tooltip (after the box's own) and
// shows it at the box.
void TakeOnlyWindows1252(QLineEdit* box);
// Shows a text a file holds in such a box whole, control characters and all.
void ShowStoredText(QLineEdit* box, const QString& text);

// A plain-text box that takes, in the same way, only characters Windows-1252 holds, and of the
// control characters only line breaks and tabs.
class Windows1252TextEdit : public QPlainTextEdit {
public:
    explicit Windows1252TextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

    // The box takes no more paragraphs, and no paragraph more letters, than given (0: no limit);
    // what would go beyond them, a join of two paragraphs too, is refused as the other
    // characters are. Empty paragraphs at the end give way to new ones.
    void setParagraphLimits(int paragraphs, int letters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The part of a text put in place of the selection that keeps within the limits.
    QString fitted(const QString& text);
    // Whether taking the cursor's selection away would join two paragraphs into one too long.
    bool joinsTooLong(const QTextCursor& removed) const;
    // Tells why the letters or lines were not taken ("" when none are named).
    void tellLimits(const QString& refused);
    // Lets empty paragraphs at the end, but the cursor's, go while the box holds too many.
    void dropEmptyEnd(const QTextCursor& kept);
    // The same for a text the box's own handling has just taken in, in that text's undo step.
    void dropEmptyEndInLastStep();
    int m_paragraphs = 0;
    int m_letters = 0;
};

}  // namespace platform
