#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace cwr {

// A one-line text prompt with "OK" and "Cancel"; the edit keeps its text between showings.
class TCWRGetString : public QDialog {
    Q_OBJECT

public:
    explicit TCWRGetString(QWidget* owner = nullptr);

    // 1 after "OK", 2 after "Cancel" or the close box.
    int modalResult() const { return m_modalResult; }

    void btnOKClick();
    void btnCancelClick();

    // The text "OK" took, "" after "Cancel"; 8-bit Windows-1252.
    std::string enteredText;

    QLineEdit* CWRGetTxt;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void finishWith(int result);

    int m_modalResult = 2;
};

}  // namespace cwr
