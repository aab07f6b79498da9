#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace cwr {

// The editor's web address, opened by the about box's link label.
inline constexpr const char* editorWebAddress = "https://yarrowick.example.org/campwright/";

// The about box: picture, product name, subtitle, version, credits, distribution credit, rights
// notice, the web address as a link, and "Ok".
class TAboutMBld : public QDialog {
    Q_OBJECT

public:
    explicit TAboutMBld(QWidget* parent = nullptr);

    void OkClick();
    void Label12Click();

    QLabel* Image1 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Credits = nullptr;
    QLabel* Rights = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* Ok = nullptr;
};

// The about box created at start-up.
QDialog* CreateAboutBox(QWidget* owner);

}  // namespace cwr
