/*
 * Brings the program up in order, from application settings and folders to the forms, and then
 * runs the message loop.
 */
#include "game_window/startup.h"

#include "battle/files/data_folders.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "platform/qt/app_style.h"

#include <QApplication>
#include <QTimer>

namespace yrk {

TMainForm* StartGame(QApplication& app) {
    platform::PrepareApplication(app, "Yarrowick");
    EnsureWritableFolders();
    TMainForm* form = CreateGameForms();
    // Closing the window deletes the form, so the returned pointer must not be used after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    // Queued for the message loop, so FormShow runs after StartGame has returned.
    QTimer::singleShot(0, form, &TMainForm::FormShow);
    return form;
}

int RunGame(int argc, char** argv) {
    platform::Application app(argc, argv);
    StartGame(app);
    return app.exec();
}

}  // namespace yrk
