#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace platform {

// Which arrow of an up-down control: Next steps the position up (the up or right arrow), Prev
// steps it down.
enum class UpDownButton { Next, Prev };

// An up-down control: two arrows stepping a position within min..max by the increment. An arrow
// press reports clicked only when the position really moved, so a value a handler steps with it
// stays within the range. An associated edit shows the position, and a number typed into it is
// where the next step starts.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

    int position() const { return m_position; }
    int min() const { return m_min; }
    int max() const { return m_max; }
    int increment() const { return m_increment; }
    Qt::Orientation orientation() const { return m_orientation; }
    QLineEdit* associate() const { return m_associate.data(); }

    // Setting from code moves the position (kept in range) without reporting a click.
    void setPosition(int position);
    // Sets the range; the position is brought into it. A min above max is swapped.
    void setRange(int min, int max);
    void setMin(int min) { setRange(min, m_max); }
    void setMax(int max) { setRange(m_min, max); }
    void setIncrement(int increment) { m_increment = increment; }
    void setOrientation(Qt::Orientation orientation);
    // The edit that shows the position (nullptr for none); it is not owned.
    void setAssociate(QLineEdit* edit);

    // What a press on the arrow does.
    void press(UpDownButton button);

    QToolButton* arrow(UpDownButton button) const;

signals:
    // The position moved by an arrow press.
    void clicked(platform::UpDownButton button);

private:
    int clamped(int value) const;
    void showPosition();
    void layoutArrows();

    QToolButton* m_next = nullptr;
    QToolButton* m_prev = nullptr;
    QPointer<QLineEdit> m_associate;
    Qt::Orientation m_orientation;
    int m_position = 0;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
};

}  // namespace platform
