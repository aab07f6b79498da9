#pragma once

#include "platform/core/raster.h"

#include <QWidget>

#include <functional>

namespace yrk {

// The map image MapWin: shows its picture (the window bitmap) as it stands, without copying it,
// and reports the pointer's moves, leaving and presses.
class MapView : public QWidget {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);

    // The picture shown; its size follows the widget's through CreateMapBuffers.
    platform::Raster& picture() { return m_picture; }
    const platform::Raster& picture() const { return m_picture; }

    std::function<void(int x, int y)> onMouseMove;
    std::function<void()> onMouseLeave;
    std::function<void(Qt::MouseButton button, int x, int y)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    platform::Raster m_picture;
};

}  // namespace yrk
