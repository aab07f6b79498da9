#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace yrk {

class StringGrid;

// The reinforcement schedule of the side viewedSide: its units still to arrive, with the turn
// of arrival hidden for the side not on the move under fog of war.
class TRForce : public QDialog {
    Q_OBJECT

public:
    explicit TRForce(QWidget* parent = nullptr);

    void FormActivate();
    void OBGrdClick();
    void Button1Click();

    int selectedRow() const { return m_selectedRow; }

    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    StringGrid* OBGrd = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_selectedRow = -1;
};

}  // namespace yrk
