/*
 * Drives an up-down control through its arrows, press and setters, and checks the position, the
 * reported clicks and the linked edit. A step starts from the edit's number if that can be read,
 * is held to the range, and is reported only if the position moved. Changes made by setPosition
 * and setRange are held to the range too but stay silent, so a value that follows the clicks hears
 * of steps alone.
 */
#include "platform/qt/up_down.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::UpDown;
using platform::UpDownButton;

// An up-down over 0..5 like the message delay's, with its reported clicks.
struct DelayUpDown {
    // The slot captures this, so the object must stay where it was built; each test makes its own,
    // starting at 0 with no clicks.
    DelayUpDown() {
        control.setRange(0, 5);
        QObject::connect(&control, &UpDown::clicked, &control,
                         [this](UpDownButton b) { clicks.push_back(b); });
    }
    UpDown control;
    std::vector<UpDownButton> clicks;
};

TEST(UpDown, PressReportsOnlyWhenThePositionMoves) {
    struct Case {
        int start;
        UpDownButton button;
        int increment;
        int position;
        bool reported;
    };
    // A step past an end stops there: 4 + 2 is held to 5 and still reported because the position
    // moved, while 5 + 1 leaves 5 and reports nothing.
    const std::vector<Case> cases = {
        {2, UpDownButton::Next, 1, 3, true},  {2, UpDownButton::Prev, 1, 1, true},
        {5, UpDownButton::Next, 1, 5, false}, {0, UpDownButton::Prev, 1, 0, false},
        {4, UpDownButton::Next, 2, 5, true},  {1, UpDownButton::Prev, 5, 0, true},
        {3, UpDownButton::Next, 0, 3, false},
    };
    for (const Case& c : cases) {
        DelayUpDown u;
        u.control.setIncrement(c.increment);
        u.control.setPosition(c.start);
        u.control.press(c.button);
        EXPECT_EQ(u.control.position(), c.position) << "from " << c.start;
        EXPECT_EQ(u.clicks.size(), c.reported ? 1u : 0u) << "from " << c.start;
        if (c.reported) {
            EXPECT_EQ(u.clicks.front(), c.button);
        }
    }
}

TEST(UpDown, ValueSteppedByItsClicksStaysInRange) {
    DelayUpDown u;
    int delay = 3;
    QObject::connect(&u.control, &UpDown::clicked, &u.control,
                     [&delay](UpDownButton b) { delay += b == UpDownButton::Next ? 1 : -1; });
    // Both must start equal: from position 0, five reported clicks would take delay from 3 to 8.
    u.control.setPosition(delay);
    // The first two presses go from 3 to 5 and the other six report nothing, which is all that
    // limits delay.
    for (int i = 0; i < 8; ++i) {
        u.control.press(UpDownButton::Next);
    }
    EXPECT_EQ(delay, 5);
    for (int i = 0; i < 8; ++i) {
        u.control.press(UpDownButton::Prev);
    }
    EXPECT_EQ(delay, 0);
}

TEST(UpDown, SettingPositionOrRangeFromCodeReportsNothingAndStaysInRange) {
    DelayUpDown u;
    u.control.setPosition(9);
    EXPECT_EQ(u.control.position(), 5);
    u.control.setRange(10, 20);
    EXPECT_EQ(u.control.position(), 10);
    // Reversed ends are put in order before the position is held to them: 8 and 2 become 2..8, and
    // 10 drops to 8.
    u.control.setRange(8, 2);
    EXPECT_EQ(u.control.min(), 2);
    EXPECT_EQ(u.control.max(), 8);
    EXPECT_EQ(u.control.position(), 8);
    EXPECT_TRUE(u.clicks.empty());
}

TEST(UpDown, ArrowClickedWithTheMouseSteps) {
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        DelayUpDown u;
        u.control.setOrientation(o);
        u.control.resize(40, 40);
        u.control.show();
        QTest::mouseClick(u.control.arrow(UpDownButton::Next), Qt::LeftButton);
        QTest::mouseClick(u.control.arrow(UpDownButton::Next), Qt::LeftButton);
        QTest::mouseClick(u.control.arrow(UpDownButton::Prev), Qt::LeftButton);
        EXPECT_EQ(u.control.position(), 1);
        EXPECT_EQ(u.clicks, std::vector<UpDownButton>(
                                {UpDownButton::Next, UpDownButton::Next, UpDownButton::Prev}));
        const Qt::ArrowType next = u.control.arrow(UpDownButton::Next)->arrowType();
        EXPECT_EQ(next, o == Qt::Horizontal ? Qt::RightArrow : Qt::UpArrow);
    }
}

TEST(UpDown, AssociatedEditShowsThePositionAndItsTypedNumberIsWhereAStepStarts) {
    DelayUpDown u;
    QLineEdit edit;
    u.control.setAssociate(&edit);
    EXPECT_EQ(edit.text(), "0");
    u.control.setPosition(2);
    EXPECT_EQ(edit.text(), "2");

    // The step starts at the edit's 4, not at the held 2, so it ends at 5 rather than 3.
    edit.setText("4");
    u.control.press(UpDownButton::Next);
    EXPECT_EQ(u.control.position(), 5);
    EXPECT_EQ(edit.text(), "5");

    edit.setText("99");
    u.control.press(UpDownButton::Next);
    EXPECT_EQ(u.clicks.size(), 1u) << "a number beyond the range starts at the end of it";

    // Text that is no number falls back on the held position: 5 - 1 gives 4, and the edit is
    // rewritten.
    edit.setText("x");
    u.control.press(UpDownButton::Prev);
    EXPECT_EQ(u.control.position(), 4);
    EXPECT_EQ(edit.text(), "4");
}

TEST(UpDown, AssociatedEditMayGoFirst) {
    DelayUpDown u;
    {
        // The edit dies at the end of this block while the control lives on, so the control must
        // not keep a pointer to it for the next press.
        QLineEdit edit;
        u.control.setAssociate(&edit);
    }
    EXPECT_EQ(u.control.associate(), nullptr);
    u.control.press(UpDownButton::Next);
    EXPECT_EQ(u.control.position(), 1);
}

}  // namespace
