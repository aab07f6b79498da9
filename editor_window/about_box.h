#pragma once

class QDialog;
class QWidget;

namespace cwr {

// The About box: the program's name, version and what it is for.
QDialog* CreateAboutBox(QWidget* owner);

}  // namespace cwr
