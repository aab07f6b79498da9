#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace yrk {

class TMainForm;

// The preferences dialog: display, sound, message delay and net-play defaults. Every change
// takes effect at once; "Ok" takes over the net-play fields and writes the preferences file.
class TYrkMsgDelay : public QDialog {
    Q_OBJECT

public:
    explicit TYrkMsgDelay(QWidget* parent = nullptr);

    void FormPaint();
    void udDelayClick(platform::UpDownButton button);
    void cbSoundClick();
    void cbMapGrdClick();
    void cbMapTxtClick();
    void cbShwLogClick();
    void rbAIZm1Click();
    void rbAIZm2Click();
    void cbUntDspBClick();
    void cbUntDspMClick();
    void btnOkClick();

    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image2 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label5 = nullptr;
    QRadioButton* cbUntDspB = nullptr;
    QRadioButton* cbUntDspM = nullptr;
    QCheckBox* cbMapGrd = nullptr;
    QCheckBox* cbMapTxt = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Label6 = nullptr;
    QRadioButton* rbAIZm1 = nullptr;
    QRadioButton* rbAIZm2 = nullptr;
    QCheckBox* cbShwLog = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    platform::UpDown* udDelay = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* cbSound = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* edtDspName = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edtPrt = nullptr;
    QPushButton* btnOk = nullptr;

public slots:
    // "Ok" is the only way out.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMainForm* mainForm() const;
    void showDelay();
};

}  // namespace yrk
