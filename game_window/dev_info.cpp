/*
 * Builds a dialog whose single read-only text box is stretched over the whole window by a layout
 * without margins; text enters through Memo.
 */
#include "game_window/dev_info.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace yrk {

TDevInfo::TDevInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("DevInfo");
    setWindowTitle("Combat Internals");
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
}

}  // namespace yrk
