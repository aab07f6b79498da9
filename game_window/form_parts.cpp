/*
 * Makes and fills the widgets that the dialogs are put together from. The factories create a child
 * of the given parent, which then owns it, and set its name, place and look before returning it.
 * Text colours go through style sheets that name the widget class, while FormPanel uses the
 * palette. SetFittedText, ShowPicture and ShowGroupIcon change labels later, the last one reading
 * its icon from the game's records.
 */
#include "game_window/form_parts.h"

#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "game_window/main_form.h"
#include "platform/qt/raster_image.h"
#include "platform/core/raster.h"
#include "platform/qt/text_1252.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace yrk {

namespace {

QString TextStyle(const char* kind, const QColor& colour) {
    // QColor::name gives the form #rrggbb, so a colour's transparency is not carried over.
    return QString("%1 { color: %2; background: transparent; }").arg(kind, colour.name());
}

// The same for a control that can be disabled: then its text is dimmed half way to grey, as a
// style sheet's colour otherwise stays whatever the state.
QString ControlStyle(const char* kind, const QColor& colour) {
    // White becomes (255 + 128) / 2 = 191 in each channel, silver 192 becomes 160.
    const QColor dimmed((colour.red() + 128) / 2, (colour.green() + 128) / 2,
                        (colour.blue() + 128) / 2);
    return TextStyle(kind, colour) +
           QString(" %1:disabled { color: %2; }").arg(kind, dimmed.name());
}

// A control with a caption, placed, in a font and a style.
template <typename Control>
Control* CaptionedControl(QWidget* parent, const char* name, const QString& caption,
                          const QRect& place, const QFont& font, const QString& style) {
    auto* control = new Control(caption, parent);
    control->setObjectName(name);
    control->setGeometry(place);
    control->setFont(font);
    control->setStyleSheet(style);
    return control;
}

}  // namespace

QFont PixelFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    // A size in pixels does not vary with the screen's logical resolution as points would, so the
    // text keeps its proportion to the fixed rectangles.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString Text(const std::string& text) {
    return platform::FromWindows1252(text);
}

QColor FormColour(unsigned bgr) {
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QWidget* FormPanel(QWidget* parent, const char* name, const QRect& place, const QColor& colour) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(place);
    // Without this a plain child widget would not paint the palette's window colour.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    return panel;
}

QLabel* FormLabel(QWidget* parent, const char* name, const QRect& place, const QFont& font,
                  const QColor& textColour, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Otherwise QLabel would guess the format and could take a text with tags for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(TextStyle("QLabel", textColour));
    // A width or height of zero is enough to count as empty. The fitting comes after font and
    // style, because both affect the size it measures.
    if (place.size().isEmpty()) {
        label->move(place.topLeft());
        label->adjustSize();
    } else {
        label->setGeometry(place);
    }
    return label;
}

QLabel* CaptionPanel(QWidget* parent, const char* name, const QRect& place, const QColor& colour,
                     const QFont& font, const QColor& textColour) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setStyleSheet(
        QString("QLabel { background: %1; color: %2; }").arg(colour.name(), textColour.name()));
    return label;
}

void SetFittedText(QLabel* label, const QString& text) {
    const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
    // The first call stores the label's font in a property and later calls start from it, so a
    // short text gets the full size back after a long one. A font set on the label after that
    // first call is therefore replaced.
    QFont font = label->property("describedFont").value<QFont>();
    if (!label->property("describedFont").isValid()) {
        font = label->font();
        label->setProperty("describedFont", font);
    }
    // pixelSize is -1 for a font sized in points, so the size is read and changed in the font's
    // own unit.
    const bool pixels = font.pixelSize() > 0;
    const int described = pixels ? font.pixelSize() : font.pointSize();
    int size = described;
    QFont fitted = font;
    // The test is made before each step down. From 16 the smallest size is 12, as 12 * 4 is no
    // longer above 48; from 13 it is 9, as 10 * 4 = 40 still exceeds 39.
    while (QFontMetrics(fitted).horizontalAdvance(text) > room && size * 4 > described * 3) {
        --size;
        if (pixels) {
            fitted.setPixelSize(size);
        } else {
            fitted.setPointSize(size);
        }
    }
    label->setFont(fitted);
    const QFontMetrics fm(fitted);
    if (fm.horizontalAdvance(text) > room) {
        label->setText(fm.elidedText(text, Qt::ElideRight, room));
        label->setToolTip(text);
    } else {
        label->setText(text);
        // Removes the tooltip left by an earlier text that was cut.
        label->setToolTip(QString());
    }
}

QLabel* FormPicture(QWidget* parent, const char* name, const QRect& place) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(place);
    image->setScaledContents(true);
    return image;
}

QPushButton* FormButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place, const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(font);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* FormCheckBox(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place, const QFont& font, const QColor& textColour) {
    return CaptionedControl<QCheckBox>(parent, name, caption, place, font,
                                       ControlStyle("QCheckBox", textColour));
}

QRadioButton* FormRadioButton(QWidget* parent, const char* name, const QString& caption,
                              const QRect& place, const QFont& font, const QColor& textColour) {
    return CaptionedControl<QRadioButton>(parent, name, caption, place, font,
                                          ControlStyle("QRadioButton", textColour));
}

QGroupBox* FormGroupBox(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place, const QFont& font, const QColor& textColour) {
    // Style sheets pass down to child widgets; the class selector keeps this colour to the box
    // itself.
    return CaptionedControl<QGroupBox>(parent, name, caption, place, font,
                                       QString("QGroupBox { color: %1; }").arg(textColour.name()));
}

void LogMessageLine(const std::string& text) {
    LogGameEvent(EventType::Message, -1, 0, 0, 0, 0, 0, text, -1, 0, -1);
}

void ShowPicture(QLabel* picture, const platform::Raster& raster) {
    // Clearing keeps the previous picture from staying on show.
    if (raster.width() <= 0 || raster.height() <= 0) {
        picture->clear();
        return;
    }
    picture->setPixmap(QPixmap::fromImage(platform::ImageOver(raster)));
}

void ShowGroupIcon(QLabel* picture, int group) {
    // The check comes first so that GroupAt is not called with an invalid number.
    ShowPicture(picture, IsValidGroup(group) ? GroupAt(group).icon : systemImages.defaultGroupIcon);
}

}  // namespace yrk
