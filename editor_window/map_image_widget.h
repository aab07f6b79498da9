#pragma once

#include "platform/core/raster.h"

#include <QWidget>

#include <functional>

namespace cwr {

// The map image control: shows a raster and reports the mouse over it.
class MapImageWidget : public QWidget {
    Q_OBJECT

public:
    explicit MapImageWidget(QWidget* parent = nullptr);

    // The picture shown, exactly the control's size.
    platform::Raster picture;

    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int, int)> onMouseDown;
    std::function<void(Qt::KeyboardModifiers, int, int)> onMouseMove;
    std::function<void()> onMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace cwr
