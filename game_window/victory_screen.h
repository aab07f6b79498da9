#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace yrk {

// The victory screen: the winner or the draw and the level of victory, logged as it is shown.
class TVictoryScrn : public QDialog {
    Q_OBJECT

public:
    explicit TVictoryScrn(QWidget* parent = nullptr);

    void FormActivate();
    void OkBtnClick();

    QWidget* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* icnImg = nullptr;
    QPushButton* OkBtn = nullptr;

public slots:
    // Only "Ok" closes the screen.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace yrk
