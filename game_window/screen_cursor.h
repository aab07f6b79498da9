#pragma once

#include <QCursor>

#include <string>

namespace yrk {

// The screen's cursor table: the default, the hourglass, and the game's own cursors 12 (arrow
// head) and 13 (attack).
enum class ScreenCursor { Default, HourGlass, ArrowHead = 12, Attack = 13 };

// Makes the whole application show the cursor (one value, no nesting).
void SetScreenCursor(ScreenCursor cursor);
ScreenCursor CurrentScreenCursor();

// The hourglass for the life of an order, and the default cursor after it however it ends.
class BusyCursorScope {
public:
    BusyCursorScope() { SetScreenCursor(ScreenCursor::HourGlass); }
    ~BusyCursorScope() { SetScreenCursor(ScreenCursor::Default); }
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;
};

// The cursor of the table entry; the game's own ones once loaded, else the arrow.
QCursor CursorOf(ScreenCursor cursor);

// Loads "sys images/<name>.bmp" (pure black transparent) with its hot spot from
// "sys images/cursors.lst" as the table's entry; throws std::runtime_error naming the file when
// it cannot be read.
void LoadGameCursor(ScreenCursor slot, const std::string& name);

}  // namespace yrk
