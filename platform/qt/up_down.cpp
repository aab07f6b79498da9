/*
 * Steps a number within a range by two arrow buttons and keeps an optional line edit showing it.
 * Each button's click goes to press, which finds the starting value, steps, clamps, shows the
 * result and then emits clicked. Changes from code go through setPosition or setRange, which clamp
 * and show but emit nothing.
 */
#include "platform/qt/up_down.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace platform {

UpDown::UpDown(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent),
      m_next(new QToolButton(this)),
      m_prev(new QToolButton(this)),
      m_orientation(orientation) {
    for (QToolButton* b : {m_next, m_prev}) {
        // A held arrow sends repeated clicks, each a full press; without focus, the arrows leave
        // the keyboard where it was.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    connect(m_next, &QToolButton::clicked, this, [this] { press(UpDownButton::Next); });
    connect(m_prev, &QToolButton::clicked, this, [this] { press(UpDownButton::Prev); });
    layoutArrows();
}

void UpDown::setPosition(int position) {
    m_position = clamped(position);
    showPosition();
}

void UpDown::setRange(int min, int max) {
    // setMin and setMax come here too: setMin(150) with a max of 100 gives 100..150, and a
    // position of 0 becomes 100.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    setPosition(m_position);
}

void UpDown::setOrientation(Qt::Orientation orientation) {
    m_orientation = orientation;
    layoutArrows();
}

void UpDown::setAssociate(QLineEdit* edit) {
    // The new edit's text is replaced by the position at once.
    m_associate = edit;
    showPosition();
}

void UpDown::press(UpDownButton button) {
    int from = m_position;
    if (m_associate != nullptr) {
        bool ok = false;
        const int typed = m_associate->text().trimmed().toInt(&ok);
        // A typed 40 with an increment of 5 steps to 45 whatever m_position was; text that is no
        // number leaves the start at m_position.
        if (ok) {
            from = clamped(typed);
        }
    }
    // Widened so that a sum beyond int's range is clamped instead of overflowing.
    const long long step = button == UpDownButton::Next ? m_increment : -m_increment;
    const int to = int(std::clamp<long long>(from + step, m_min, m_max));
    if (to == from) {
        return;
    }
    // Position and edit are updated before the signal, so a handler already sees the new value.
    m_position = to;
    showPosition();
    emit clicked(button);
}

QToolButton* UpDown::arrow(UpDownButton button) const {
    return button == UpDownButton::Next ? m_next : m_prev;
}

int UpDown::clamped(int value) const {
    return std::clamp(value, m_min, m_max);
}

void UpDown::showPosition() {
    if (m_associate != nullptr) {
        const QString text = QString::number(m_position);
        // Setting equal text would still move the edit's cursor and clear its undo history.
        if (m_associate->text() != text) {
            m_associate->setText(text);
        }
    }
}

void UpDown::layoutArrows() {
    // A widget takes no new layout while it has one. The buttons are children of this widget, so
    // they outlive the layout.
    delete layout();
    const bool horizontal = m_orientation == Qt::Horizontal;
    m_next->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    m_prev->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    auto* box =
        new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(horizontal ? m_prev : m_next);
    box->addWidget(horizontal ? m_next : m_prev);
}

}  // namespace platform
