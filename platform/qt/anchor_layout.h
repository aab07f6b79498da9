#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <vector>

namespace platform {

// Which edges of its parent a child keeps its distance to.
enum AnchorEdge : int {
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
    AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
};

// Keeps anchored children of one parent in place when the parent's size changes: a child anchored
// left and right stretches, one anchored right only moves with the right edge; likewise
// vertically. Positions set from code are kept, since only the parent's change of size is applied.
class AnchorLayout : public QObject {
public:
    explicit AnchorLayout(QWidget* parent);

    void anchor(QWidget* child, int edges);
    // Applies the parent's change of size since the last call (the parent's resize events call
    // it too; call it after resizing the parent from code to move the children at once).
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> child;
        int edges;
    };
    QWidget* m_parent;
    QSize m_lastSize;
    std::vector<Entry> m_entries;
};

}  // namespace platform
