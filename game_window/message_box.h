#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace yrk {

// The game's message box: a text and up to three captioned buttons, results 1 (btnYes),
// 2 (btnNo) and 3 (btnCan). One of the shown buttons is the only way out.
class TYrkMsgBox : public QDialog {
    Q_OBJECT

public:
    explicit TYrkMsgBox(QWidget* parent = nullptr);

    // Shows one button per non-empty caption, sets the box's caption and message, and plays
    // sound 13. The caller then shows the box modally (exec()) and reads the result.
    void SetupMessage(const QString& message, const QString& caption, const QString& yesCaption,
                      const QString& noCaption, const QString& cancelCaption);

    void btnYesClick();
    void btnNoClick();
    void btnCanClick();

    QWidget* Panel1 = nullptr;
    QLabel* lblMsg = nullptr;
    QPushButton* btnCan = nullptr;
    QPushButton* btnNo = nullptr;
    QPushButton* btnYes = nullptr;

public slots:
    // Escape has no answer of its own: the box stays until a button is pressed.
    void reject() override {}
};

}  // namespace yrk
