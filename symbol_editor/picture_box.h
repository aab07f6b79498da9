#pragma once

#include "platform/core/raster.h"

#include <QImage>
#include <QLabel>

#include <optional>

namespace cwr {

// An image control of the symbol forms: shows a raster at its own size, or stretched over the
// control, and reports mouse presses, moves and releases in control pixels.
class PictureBox : public QLabel {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows a copy of the picture; with stretch it is scaled (nearest pixel) over the control.
    void showRaster(const platform::Raster& picture, bool stretch = false);
    // The control filled with one colour (the swatches).
    void fillColour(platform::Colour colour);
    // The colour of the shown picture's pixel (x, y); 0 outside it.
    platform::Colour pixelColour(int x, int y) const;
    const platform::Raster& shown() const { return m_shown; }

signals:
    void pressed(Qt::MouseButton button, int x, int y);
    void moved(int x, int y);
    void released(Qt::MouseButton button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    platform::Raster m_shown;
};

// The colour dialog started at the colour; the chosen colour, or nothing after Cancel.
std::optional<platform::Colour> AskColour(QWidget* parent, platform::Colour initial);

// A raster as a QImage sharing its pixels (0x00BBGGRR is RGBX8888 in memory).
QImage ImageOfRaster(platform::Raster& raster);
QImage ImageOfRaster(const platform::Raster& raster);
// A QImage's pixels as a raster.
platform::Raster RasterOfImage(const QImage& image);
// Clears the byte above the colour that painting through a QImage sets.
void ClearAlphaBytes(platform::Raster& raster);

}  // namespace cwr
