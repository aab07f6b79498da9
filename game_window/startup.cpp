#include "game_window/startup.h"

#include "battle/data_folders.h"
#include "game_window/main_form.h"
#include "platform/core/random.h"
#include "platform/qt/app_style.h"

#include <QApplication>

namespace yrk {

TMainForm* StartGame(QApplication& app) {
    platform::PrepareApplication(app, "Yarrowick");
    platform::SeedRandomFromClock();
    EnsureWritableFolders();
    auto* form = new TMainForm();
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

int RunGame(int argc, char** argv) {
    platform::Application app(argc, argv);
    StartGame(app);
    return app.exec();
}

}  // namespace yrk
