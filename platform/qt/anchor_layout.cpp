/*
 * Moves and stretches registered children by the difference between the parent's present size and
 * the size last seen. An event filter on the parent triggers this on resize, and callers may
 * trigger it themselves through the same method.
 */
#include "platform/qt/anchor_layout.h"

#include <QEvent>

namespace platform {

namespace {

// The new start and length of a child along one axis after the parent grew by delta.
void Stretch(int& start, int& length, int delta, bool nearEdge, bool farEdge) {
    // If the parent grows by 50, a child at 300 of length 80 becomes 130 long with both edges, or
    // moves to 350 with the far edge only. Otherwise it stays.
    if (nearEdge && farEdge) {
        length += delta;
    } else if (farEdge) {
        start += delta;
    }
}

}  // namespace

AnchorLayout::AnchorLayout(QWidget* parent)
    : QObject(parent), m_parent(parent), m_lastSize(parent->size()) {
    parent->installEventFilter(this);
}

void AnchorLayout::anchor(QWidget* child, int edges) {
    m_entries.push_back({child, edges});
}

void AnchorLayout::apply() {
    const QSize size = m_parent->size();
    const int dx = size.width() - m_lastSize.width();
    const int dy = size.height() - m_lastSize.height();
    // Stored before the children move, so a resize event that follows a direct call finds no
    // difference and moves nothing twice.
    m_lastSize = size;
    if (dx == 0 && dy == 0) {
        return;
    }
    for (const Entry& entry : m_entries) {
        // The QPointer turns null when a child is deleted, so entries need no removal.
        if (!entry.child) {
            continue;
        }
        QRect g = entry.child->geometry();
        int x = g.x();
        int w = g.width();
        int y = g.y();
        int h = g.height();
        Stretch(x, w, dx, entry.edges & AnchorLeft, entry.edges & AnchorRight);
        Stretch(y, h, dy, entry.edges & AnchorTop, entry.edges & AnchorBottom);
        entry.child->setGeometry(x, y, qMax(0, w), qMax(0, h));
    }
}

bool AnchorLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parent && event->type() == QEvent::Resize) {
        apply();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
