#pragma once

#include <functional>

class QWidget;

namespace yrk {

// Shows what changed (ShowPendingChanges), then waits the given milliseconds on the steady clock
// without running the message loop. Returns at once while developerMode is 2 or while pauses
// are skipped. While a window answers its menus (AnswerMenusWhileBusy), the wait keeps the
// message loop running so that the menus open.
void DelayMs(int ms);

// Lets the window system catch up while the rules hold the main thread: the message loop runs
// once without user input (which waits in its queue), so that what changed is painted and shown,
// newly shown windows are drawn and the cursor changes. Does nothing when called from within.
// While a window answers its menus, the user's input to its menu bar and to other windows is
// taken too; the rest of that window takes none.
void ShowPendingChanges();
// Shows the window and lets the window system put it on the screen drawn, for a moment at most,
// so that a window shown while the rules hold the main thread never stands there undrawn over
// whatever was on the screen before.
void ShowDrawn(QWidget* window);
// True while ShowPendingChanges runs the message loop: the main window refuses to close then.
bool ShowingPendingChanges();

// The window whose menu bar answers while the rules hold the main thread; nullptr for none.
// refused, when given, is told of each mouse press the rest of that window is kept from.
void AnswerMenusWhileBusy(QWidget* window, std::function<void(QWidget* pressed)> refused = {});
// Every later DelayMs returns at once (the program is on its way out), or waits again.
void SkipPauses(bool skip);

// While alive, DelayMs hands each wait to the given function instead of waiting (tests).
class DelayScope {
public:
    explicit DelayScope(std::function<void(int ms)> wait);
    ~DelayScope();
    DelayScope(const DelayScope&) = delete;
    DelayScope& operator=(const DelayScope&) = delete;

private:
    std::function<void(int)> m_previous;
};

}  // namespace yrk
