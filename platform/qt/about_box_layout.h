#pragma once

#include <QString>

#include <functional>
#include <string>

class QDialog;
class QLabel;
class QPushButton;

namespace platform {

// What an about box shows, top to bottom.
struct AboutBoxTexts {
    std::string picturePath;  // a bitmap, shown 120 x 120
    QString productName;      // in large "Kelt" letters
    int productPointSize = 36;
    QString subtitle;
    QString version;
    QString credits;  // one role and its names a line
    QString distribution;
    QString rights;  // two lines
    QString webAddress;
};

// The controls an about box's handlers and tests reach.
struct AboutBoxParts {
    QLabel* picture = nullptr;
    QLabel* productName = nullptr;
    QLabel* credits = nullptr;
    QLabel* rights = nullptr;
    QLabel* webLink = nullptr;
    QPushButton* ok = nullptr;
};

// Lays the about box out on a black 410 x 567 dialog: the picture, the texts, the web address as
// an underlined label whose click runs onLink, and an "Ok" button (connected by the caller).
AboutBoxParts LayOutAboutBox(QDialog& box, const AboutBoxTexts& texts,
                             std::function<void()> onLink);

}  // namespace platform
