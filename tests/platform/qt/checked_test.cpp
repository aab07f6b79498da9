/*
 * Puts SetCheckedAndRun through real check boxes and radio buttons and reads two things back: the
 * state each button ends in, and the states its clicked handler saw. ClickLog is connected before
 * the first change, so a test can compare the whole history and not just the last click. Plain
 * setChecked serves as the contrast that runs no handler.
 */
#include "platform/qt/checked.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each click handler run, with the state the button had when it ran.
struct ClickLog {
    std::vector<bool> states;
    // The lambda keeps this log's address, so a watched button must not be clicked once the log is
    // gone or has been moved.
    void watch(QAbstractButton& button) {
        QObject::connect(&button, &QAbstractButton::clicked, &button,
                         [this, &button] { states.push_back(button.isChecked()); });
    }
};

TEST(SetCheckedAndRun, CheckBoxRunsItsClickHandlerOnEachChange) {
    QCheckBox box;
    ClickLog log;
    log.watch(box);

    platform::SetCheckedAndRun(&box, true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(log.states, std::vector<bool>({true}));

    platform::SetCheckedAndRun(&box, false);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(log.states, std::vector<bool>({true, false}));

    platform::SetCheckedAndRun(&box, false);
    EXPECT_EQ(log.states.size(), 2u) << "setting the state it has is no click";
}

TEST(SetCheckedAndRun, PlainSetCheckedRunsNoClickHandler) {
    QCheckBox box;
    QRadioButton radio;
    ClickLog log;
    log.watch(box);
    log.watch(radio);
    box.setChecked(true);
    radio.setChecked(true);
    EXPECT_TRUE(log.states.empty());
}

// Two radio buttons sharing a parent, so that they exclude each other.
struct RadioPair {
    // Declared before the buttons, because they are built with it as their parent; it also deletes
    // them.
    QWidget parent;
    QRadioButton* west = new QRadioButton("West", &parent);
    QRadioButton* east = new QRadioButton("East", &parent);
};

TEST(SetCheckedAndRun, RadioButtonRunsOnlyTheHandlerOfTheOneItChecks) {
    RadioPair pair;
    ClickLog westLog;
    ClickLog eastLog;
    westLog.watch(*pair.west);
    eastLog.watch(*pair.east);

    platform::SetCheckedAndRun(pair.west, true);
    platform::SetCheckedAndRun(pair.east, true);
    EXPECT_FALSE(pair.west->isChecked());
    EXPECT_TRUE(pair.east->isChecked());
    EXPECT_EQ(westLog.states, std::vector<bool>({true}));
    EXPECT_EQ(eastLog.states, std::vector<bool>({true}));

    platform::SetCheckedAndRun(pair.east, true);
    EXPECT_EQ(eastLog.states.size(), 1u);
}

TEST(SetCheckedAndRun, RadioButtonCanBeUncheckedInsideAnExclusiveGroup) {
    RadioPair pair;
    QButtonGroup group;
    group.addButton(pair.west);
    group.addButton(pair.east);
    ClickLog log;
    log.watch(*pair.west);

    // Qt ignores setChecked(false) on the checked button of an exclusive group, so a plain call
    // would leave west checked. Both kinds of exclusivity, the group's and the parent's, must be
    // on again afterwards.
    platform::SetCheckedAndRun(pair.west, true);
    platform::SetCheckedAndRun(pair.west, false);
    EXPECT_FALSE(pair.west->isChecked());
    EXPECT_FALSE(pair.east->isChecked());
    EXPECT_EQ(log.states, std::vector<bool>({true})) << "unchecking a radio button is no click";
    EXPECT_TRUE(group.exclusive());
    EXPECT_TRUE(pair.west->autoExclusive());

    platform::SetCheckedAndRun(pair.east, true);
    platform::SetCheckedAndRun(pair.west, true);
    EXPECT_FALSE(pair.east->isChecked()) << "the group excludes again";
}

}  // namespace
