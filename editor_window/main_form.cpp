#include "editor_window/main_form.h"

namespace cwr {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle("Campwright Yarrowick");
    resize(1000, 640);
}

}  // namespace cwr
