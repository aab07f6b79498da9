/*
 * Shows one application-wide cursor and holds the game's own cursors built from bitmaps.
 * LoadGameCursor fills the table, and SetScreenCursor looks a slot up through CursorOf and hands a
 * copy to Qt as the override cursor. A slot loaded after it was set therefore shows only from the
 * next set on.
 */
#include "game_window/screen_cursor.h"

#include "platform/qt/raster_image.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"

#include <QApplication>
#include <QBitmap>
#include <QPixmap>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace yrk {

namespace {

ScreenCursor& Current() {
    static ScreenCursor cursor = ScreenCursor::Default;
    return cursor;
}

std::map<ScreenCursor, QCursor>& LoadedCursors() {
    static std::map<ScreenCursor, QCursor> cursors;
    return cursors;
}

// The hot spot of a cursor file in the list (file name, tab, x, tab, y per line); (0, 0) when
// the list does not name it.
QPoint HotSpot(const std::string& fileName) {
    std::ifstream list(platform::ProgramPath("sys images/cursors.lst"));
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name;
        int x = 0;
        int y = 0;
        // The extraction skips the tabs as white space. A line without both numbers fails the test
        // and is passed over, and the first matching line wins.
        if (std::getline(fields, name, '\t') && fields >> x >> y &&
            platform::SameNameIgnoringCase(name, fileName)) {
            return QPoint(x, y);
        }
    }
    return QPoint(0, 0);
}

}  // namespace

void SetScreenCursor(ScreenCursor cursor) {
    // Qt stacks override cursors, so the previous one is popped before another is pushed. Without
    // this, going back to Default would uncover an older cursor.
    if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    Current() = cursor;
    if (cursor != ScreenCursor::Default) {
        QApplication::setOverrideCursor(CursorOf(cursor));
    }
}

ScreenCursor CurrentScreenCursor() {
    return Current();
}

QCursor CursorOf(ScreenCursor cursor) {
    switch (cursor) {
        case ScreenCursor::Default:
            return QCursor(Qt::ArrowCursor);
        case ScreenCursor::HourGlass:
            return QCursor(Qt::WaitCursor);
        default:
            break;
    }
    // A slot not loaded yet is no error here and shows as the arrow.
    auto found = LoadedCursors().find(cursor);
    return found != LoadedCursors().end() ? found->second : QCursor(Qt::ArrowCursor);
}

void LoadGameCursor(ScreenCursor slot, const std::string& name) {
    const std::string fileName = name + ".bmp";
    platform::Raster picture;
    if (!platform::LoadBmp(platform::ProgramPath("sys images/" + fileName), picture)) {
        throw std::runtime_error("Cannot open file \"sys images/" + fileName + "\".");
    }
    QPixmap pixmap = QPixmap::fromImage(platform::ImageOver(picture));
    // Only exact black is cut out; a pixel of (1, 1, 1) stays visible.
    pixmap.setMask(pixmap.createMaskFromColor(Qt::black, Qt::MaskInColor));
    const QPoint hot = HotSpot(fileName);
    // Loading a slot again replaces its cursor. Default and HourGlass are answered in CursorOf
    // before the table is looked at, so entries for them would not show.
    LoadedCursors()[slot] = QCursor(pixmap, hot.x(), hot.y());
}

}  // namespace yrk
