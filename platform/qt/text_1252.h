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
// lacks, typed, pasted or set, and keep the rest of what came; a refusal puts the reason, naming
// the letters, in the box's tooltip (after the box's own) and shows it at the box.
void TakeOnlyWindows1252(QLineEdit* box);

// A plain-text box that takes, in the same way, only characters Windows-1252 holds.
class Windows1252TextEdit : public QPlainTextEdit {
public:
    explicit Windows1252TextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace platform
