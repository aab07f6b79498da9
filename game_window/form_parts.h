#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform {
class Raster;
}

namespace yrk {

// The sounds of a click on a control and of a refused command.
inline constexpr int kClickSound = 6;
inline constexpr int kRefusalSound = 13;

// Building blocks of the game's dialogs and reports, as the form designer laid them out.

// A font of the given family at a size in pixels.
QFont PixelFont(const QString& family, int pixels, bool bold = false);
// A Windows-1252 text for display.
QString Text(const std::string& text);
// The grey of the game's dialogs, darker than the described grey so that their white and silver
// texts stand out from it.
inline const QColor kFormGrey(72, 72, 72);
// A form colour value 0x00BBGGRR.
QColor FormColour(unsigned bgr);

// A plain panel with a background colour.
QWidget* FormPanel(QWidget* parent, const char* name, const QRect& place, const QColor& colour);
// A label of plain text at a place; an empty size lets it fit its text.
QLabel* FormLabel(QWidget* parent, const char* name, const QRect& place, const QFont& font,
                  const QColor& textColour, const QString& caption = QString());
// A label with a background colour and centred plain text.
QLabel* CaptionPanel(QWidget* parent, const char* name, const QRect& place, const QColor& colour,
                     const QFont& font, const QColor& textColour);
// Sets a label's text in its own font, or in a smaller one down to three quarters of it when that
// is what the box holds; a text that still does not fit is cut with an ellipsis and shown whole in
// the tooltip.
void SetFittedText(QLabel* label, const QString& text);
// A picture box whose contents stretch over it.
QLabel* FormPicture(QWidget* parent, const char* name, const QRect& place);
QPushButton* FormButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place, const QFont& font);
QCheckBox* FormCheckBox(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place, const QFont& font, const QColor& textColour);
QRadioButton* FormRadioButton(QWidget* parent, const char* name, const QString& caption,
                              const QRect& place, const QFont& font, const QColor& textColour);
QGroupBox* FormGroupBox(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place, const QFont& font, const QColor& textColour);

// Logs a plain message line of a window (no sound, no wait, no information-bar line).
void LogMessageLine(const std::string& text);

// Shows a raster in a picture box (empty rasters clear it).
void ShowPicture(QLabel* picture, const platform::Raster& raster);
// A battle group's icon over a picture box, the blank group icon for no group.
void ShowGroupIcon(QLabel* picture, int group);

}  // namespace yrk
