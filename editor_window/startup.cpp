/*
 * Starts the editor: prepares the application, builds the main form and the forms it adopts, shows
 * the main form and runs the event loop.
 */
#include "editor_window/startup.h"

#include "editor_window/editor_forms.h"
#include "editor_window/main_form.h"
#include "editor_window/message_box.h"
#include "platform/core/random.h"
#include "platform/qt/app_style.h"

#include <QApplication>

namespace cwr {

TMainForm* StartEditor(QApplication& app) {
    platform::PrepareApplication(app, "Campwright: Yarrowick");
    platform::SeedRandomFromClock();
    auto* form = new TMainForm();
    // Qt deletes the form once it has closed, so the returned pointer must not be used after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The forms after the main one, in start-up order; the message box comes third.
    for (std::size_t i = 0; i < laterFormNames.size(); ++i) {
        // The box is adopted just before the named form at index 2.
        if (i == 2) {
            auto* box = new TYrkMsgBox(form);
            box->setObjectName("TYrkMsgBox");
            form->adoptForm(box);
        }
        form->adoptForm(CreateLaterForm(laterFormNames[i], form));
    }
    form->show();
    return form;
}

int RunEditor(int argc, char** argv) {
    platform::Application app(argc, argv);
    StartEditor(app);
    return app.exec();
}

}  // namespace cwr
