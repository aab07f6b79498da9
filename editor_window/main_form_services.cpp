/*
 * Small services of the main form, nearly all of them thin forwards to widgets, Qt or helper
 * functions. The busy cursor is the exception, as it keeps state in m_busyCursor between calls.
 * Progress values pass through a clamp, so callers may overshoot either end.
 */
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/unit_editor.h"
#include "editor_window/message_box.h"
#include "editor_window/text_convert.h"
#include "editor_window/window_placement.h"
#include "display/marker_symbols.h"
#include "display/marker_symbols.h"
#include "platform/qt/sound.h"
#include "scenario/editor_data.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>

#include <algorithm>

namespace cwr {

void TMainForm::showProgressBar(int position) {
    PBar->setValue(std::clamp(position, 0, 100));
    PBar->show();
}

void TMainForm::hideProgressBar() {
    PBar->hide();
}

void TMainForm::advanceProgressBar(int step) {
    // Steps from the bar's present value and stops at the ends: 95 plus a step of 10 gives 100,
    // and a negative step ends at 0.
    PBar->setValue(std::clamp(PBar->value() + step, 0, 100));
}

int TMainForm::showMessageBox(const std::string& caption, const std::string& message, int kind) {
    return ShowMessageBox(this, caption, message, kind);
}

void TMainForm::showInformation(const std::string& message) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(),
                    FromWindows1252(message), QMessageBox::Ok, OpeningWindow(this));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool TMainForm::playSound(const std::string& path, int mode) {
    return platform::PlayWave(path, mode);
}

void TMainForm::setBusyCursor(bool busy) {
    // Qt stacks override cursors, so one is pushed or popped just when the state changes. Two
    // calls with true push a single cursor, and one call with false removes it.
    if (busy && !m_busyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (!busy && m_busyCursor) {
        QApplication::restoreOverrideCursor();
    }
    m_busyCursor = busy;
}

void TMainForm::markerSymbolDefaults() {
    display::markerSymbolDefaults(MarkerSymbolTable, mapMarkerWords);
}

void TMainForm::unitsRenumbered(const std::vector<int>& newIndexOfOld) {
    // No unit editor may exist; then there is nothing to follow.
    if (AddUnit != nullptr) {
        AddUnit->FollowRenumbering(newIndexOfOld);
    }
}

}  // namespace cwr
