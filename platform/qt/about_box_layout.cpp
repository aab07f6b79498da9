/*
 * Builds an about box as a fixed column of labels with a button below, on a dialog that the caller
 * supplies. The dialog needs its object name before the call, because its style sheet selects by
 * that name. Every control becomes a child of the dialog, so the returned pointers hold only while
 * the dialog lives.
 */
#include "platform/qt/about_box_layout.h"

#include "platform/core/images.h"
#include "platform/qt/click_handler.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <utility>

namespace platform {

namespace {

QLabel* AddText(QWidget* parent, const QString& text, int y, int height, const QFont& font,
                const QString& colour = "silver") {
    auto* label = new QLabel(text, parent);
    // Plain text keeps characters such as < and & in the supplied strings from being read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(true);
    // Starting at 10 and 390 wide, a label leaves 10 pixels free on either side of the 410 wide
    // box.
    label->setGeometry(10, y, 390, height);
    label->setFont(font);
    label->setStyleSheet(QString("color: %1; background: transparent;").arg(colour));
    return label;
}

}  // namespace

AboutBoxParts LayOutAboutBox(QDialog& box, const AboutBoxTexts& texts,
                             std::function<void()> onLink) {
    box.setFixedSize(410, 567);
    // Selecting by name keeps the background off the child controls.
    box.setStyleSheet("#" + box.objectName() + " { background: black; }");
    AboutBoxParts parts;

    parts.picture = new QLabel(&box);
    parts.picture->setObjectName("Image1");
    parts.picture->setGeometry(145, 16, 120, 120);
    parts.picture->setScaledContents(true);
    Raster picture;
    // A picture that fails to load or is empty leaves its label blank, and the rest of the box is
    // laid out as usual.
    if (LoadBmp(texts.picturePath, picture) && !picture.empty()) {
        // This image only borrows the pixels of the local raster, so copy() is what gives the
        // pixmap data that outlives this function.
        const QImage image(reinterpret_cast<const uchar*>(picture.data()), picture.width(),
                           picture.height(), picture.width() * 4, QImage::Format_RGBX8888);
        parts.picture->setPixmap(QPixmap::fromImage(image.copy()));
    }

    parts.productName =
        AddText(&box, texts.productName, 146, 56, QFont("Kelt", texts.productPointSize), "white");
    parts.productName->setObjectName("ProductName");
    AddText(&box, texts.subtitle, 204, 36, QFont("Arial", 11));
    AddText(&box, texts.version, 242, 20, QFont("Arial", 10));
    parts.credits = AddText(&box, texts.credits, 270, 110, QFont("Arial", 10));
    parts.credits->setObjectName("Credits");
    AddText(&box, texts.distribution, 388, 36, QFont("Arial", 10));
    parts.rights = AddText(&box, texts.rights, 428, 40, QFont("Arial", 9));
    parts.rights->setObjectName("Rights");

    parts.webLink = AddText(&box, texts.webAddress, 476, 20, QFont("Arial", 10), "#7fb2ff");
    parts.webLink->setObjectName("Label12");
    QFont underlined = parts.webLink->font();
    underlined.setUnderline(true);
    parts.webLink->setFont(underlined);
    parts.webLink->setCursor(Qt::PointingHandCursor);
    OnClick(parts.webLink, std::move(onLink));

    parts.ok = new QPushButton("Ok", &box);
    parts.ok->setObjectName("Ok");
    parts.ok->setGeometry(167, 520, 75, 25);
    parts.ok->setFont(QFont("Kelt", 16));
    return parts;
}

}  // namespace platform
