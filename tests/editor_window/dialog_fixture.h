#pragma once

#include "scenario/editor_data.h"
#include "tests/editor_window/editor_window_fixture.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QString;
class QWidget;

namespace support {

// The small sample battle open in the started editor.
class EditorWithBattle : public StartedEditor {
protected:
    EditorWithBattle();
};

// A veteran foot unit of 20 men with an axe, leather armour and a small shield on the hex.
cwr::unit_struct FootUnit(int hex, int side, int group);

// Puts the units in place of the battle's: every hex names the unit standing on it, or none.
void PlaceUnits(std::vector<cwr::unit_struct> units);

// Types the text into the widget key by key, as a keyboard that has each letter gives it (beyond
// ASCII too, which QTest's key clicks do not type).
void TypeText(QWidget* widget, const QString& text);

// Clicks each row of a window's terrain symbol list in turn: its name label shows the row's
// symbol's name whole (less its category code), and every text of the window fits.
void ExpectEverySymbolNameShowsWhole(QWidget* window, const std::string& formName,
                                     QListWidget* list, QLabel* name, const std::vector<int>& rows);

// Runs action on the modal dialog once the modal loop has shown it.
void WhenModalShown(std::function<void(QWidget&)> action);

}  // namespace support
