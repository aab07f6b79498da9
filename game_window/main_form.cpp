#include "game_window/main_form.h"

namespace yrk {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle("Yarrowick");
    resize(1000, 650);
}

}  // namespace yrk
