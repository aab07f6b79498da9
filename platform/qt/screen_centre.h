#pragma once

class QWidget;

namespace platform {

// Shows the window centred on its screen each time it is shown, its frame included: the frame's
// size is the one the window manager gave this window when last shown, or before its first
// showing the one of the window it belongs to. The client area is placed exactly, so that a
// window shown again stands where it stood (a frame-inclusive position lets it creep down).
void KeepCentredOnScreen(QWidget* window);

}  // namespace platform
