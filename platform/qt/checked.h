#pragma once

class QAbstractButton;

namespace platform {

// Sets a check box's or radio button's checked state from code as the forms' code expects it:
// when the state changes, the button's clicked signal (where the forms connect their click
// handlers) is emitted as for a user's click. A check box runs it on every change; a radio
// button only when it becomes checked, since unchecking one is no click on it. Setting the state
// it has already runs nothing. A radio button can be unchecked although its group is exclusive.
void SetCheckedAndRun(QAbstractButton* button, bool checked);

}  // namespace platform
