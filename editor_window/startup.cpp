#include "editor_window/startup.h"

#include "editor_window/main_form.h"
#include "platform/core/random.h"
#include "platform/qt/app_style.h"

#include <QApplication>

namespace cwr {

TMainForm* StartEditor(QApplication& app) {
    platform::PrepareApplication(app, "Campwright: Yarrowick");
    platform::SeedRandomFromClock();
    auto* form = new TMainForm();
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

int RunEditor(int argc, char** argv) {
    platform::Application app(argc, argv);
    StartEditor(app);
    return app.exec();
}

}  // namespace cwr
