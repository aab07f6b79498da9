#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace cwr {

// The editor's own message box with up to three buttons; its result is 1 for Yes or Ok, 7 for
// No, 2 for Cancel.
class TYrkMsgBox : public QDialog {
    Q_OBJECT

public:
    explicit TYrkMsgBox(QWidget* parent = nullptr);

    int modalResult() const { return m_modalResult; }

    void yesbtnClick();
    void nobtnClick();
    void canbtnClick();

    QLabel* lblMsg;
    QPushButton* canbtn;
    QPushButton* nobtn;
    QPushButton* yesbtn;

private:
    void finishWith(int result);

    int m_modalResult = 2;
};

// Caption, message and buttons by kind: 1 "Ok"; 2 "Yes", "No"; any other "Yes", "No", "Cancel".
void SetupMsgBox(TYrkMsgBox& box, const std::string& caption, const std::string& message, int kind);

// A new box owned by the form, set up, shown modally and freed; its result.
int ShowMessageBox(QWidget* owner, const std::string& caption, const std::string& message,
                   int kind);

}  // namespace cwr
