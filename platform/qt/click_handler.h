#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs the handler when the widget (a picture or a label, which have no click of their own) is
// clicked with the mouse.
void OnClick(QWidget* widget, std::function<void()> handler);

}  // namespace platform
