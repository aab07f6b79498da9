#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace yrk {

// The game's web address, opened by the about box.
inline constexpr const char* kGameWebAddress = "https://yarrowick.example.org/";

// The about box.
class TAboutMBld : public QDialog {
    Q_OBJECT

public:
    explicit TAboutMBld(QWidget* parent = nullptr);

    void OkClick();
    void Label12Click();

    QLabel* Image1 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* Ok = nullptr;
};

}  // namespace yrk
