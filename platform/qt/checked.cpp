/*
 * Changes a button's checked state from code and then emits the clicked signal that Qt leaves out
 * for such changes.
 */
#include "platform/qt/checked.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

namespace platform {

namespace {

// Unchecks a button that its exclusive group would keep checked.
void ForceUnchecked(QAbstractButton* button) {
    // Qt refuses to uncheck the checked button of an exclusive set, so both kinds of exclusivity
    // are lifted for the change and then put back as they were.
    QButtonGroup* group = button->group();
    const bool groupExclusive = group != nullptr && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive) {
        group->setExclusive(false);
    }
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive) {
        group->setExclusive(true);
    }
}

}  // namespace

void SetCheckedAndRun(QAbstractButton* button, bool checked) {
    if (button == nullptr || !button->isCheckable() || button->isChecked() == checked) {
        return;
    }
    if (checked) {
        button->setChecked(true);
    } else {
        ForceUnchecked(button);
    }
    const bool isRadio = qobject_cast<QRadioButton*>(button) != nullptr;
    if (checked || !isRadio) {
        // Emitted after the state is set, so handlers that read isChecked() see the new value.
        emit button->clicked(checked);
    }
}

}  // namespace platform
