#include "editor_window/about_box.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cwr {

// The About box: the program's name, version and what it is for.
QDialog* CreateAboutBox(QWidget* owner) {
    auto* about = new QDialog(owner);
    about->setObjectName("TAboutMBld");
    about->setWindowTitle("About Campwright Yarrowick");
    auto* layout = new QVBoxLayout(about);
    auto* name = new QLabel("Campwright Yarrowick", about);
    name->setFont(QFont("Arial", 18, QFont::Bold));
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    for (const char* line :
         {"Version 3.0",
          "The scenario editor of Yarrowick: maps, armies and settings of its battles."}) {
        auto* label = new QLabel(line, about);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* ok = new QPushButton("OK", about);
    QObject::connect(ok, &QPushButton::clicked, about, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    return about;
}

}  // namespace cwr
