#include "editor_window/later_forms.h"

#include "editor_window/get_string.h"
#include "editor_window/terrain_palette.h"

#include <QString>

namespace cwr {

QDialog* CreateLaterForm(std::string_view className, QWidget* owner) {
    if (className == "TCWRTerrain") {
        return new TCWRTerrain(owner);
    }
    if (className == "TCWRGetString") {
        return new TCWRGetString(owner);
    }
    auto* form = new QDialog(owner);
    QString name = QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size()));
    form->setObjectName(name);
    form->setWindowTitle(name);
    return form;
}

}  // namespace cwr
