#include "game_window/main_form.h"

namespace yrk {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle("Yarrowick");
    resize(1024, 768);
}

}  // namespace yrk
