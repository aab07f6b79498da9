#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class QWidget;

namespace yrk {

// The splash screen shown once at start: closes itself after 3.5 s or on a click.
class TSplash : public QDialog {
    Q_OBJECT

public:
    explicit TSplash(QWidget* parent = nullptr);

    void FormActivate();
    void Image1Click();
    void Timer1Timer();

    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace yrk
