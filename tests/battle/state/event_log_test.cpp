/*
 * Sends game events through the log and checks where each one ends up: status line, sound, pause,
 * action log or chat, replay list and network. Recording doubles of the window and the net link
 * stand in for the real ones and keep what they receive. Each event gets its position in eventList
 * as its index, which is also its sequence number when sent. The later tests check the routing
 * rule for lines, sounds and pauses on its own, and then the recording window itself.
 */
#include "battle/state/event_log.h"

#include "battle/state/battle_records.h"
#include "battle/state/window_services.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_net_link.h"
#include "tests/support/battle/recording_window.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::RecordingNetLink;
using support::RecordingWindow;

TEST(EventLog, AnEventIsShownLoggedAndKeptForReplay) {
    support::BattleFixture battle(16, 9);
    RecordingWindow window;
    window.messageDelaySeconds = 3;
    // Returns the event's index, 0 here and 1 for the next. The trailing arguments are sound,
    // delay and info line.
    EXPECT_EQ(LogGameEvent(EventType::UnitMoved, 4, 17, 0, 0, 0, 0, "Advance", 130, 1, 2), 0);
    EXPECT_EQ(LogGameEvent(EventType::Message, -1, 0, 0, 0, 0, 0, "Hold", -1, 700, 1), 1);

    ASSERT_EQ(window.statusMessages.size(), 2u);
    EXPECT_EQ(window.statusMessages[0].text, "Advance");
    EXPECT_EQ(window.statusMessages[0].line, 2);
    ASSERT_EQ(window.sounds.size(), 1u);
    EXPECT_EQ(window.sounds[0].id, 130);
    EXPECT_EQ(window.sounds[0].mode, 1);
    // A delay of 1 stands for the window's message delay, 3 s or 3000 ms here, while 700 is taken
    // as milliseconds.
    EXPECT_EQ(window.delays, (std::vector<int>{3000, 700}));
    EXPECT_EQ(window.actionLogLines, (std::vector<std::string>{"Advance", "Hold"}));
    EXPECT_TRUE(window.netMessageLines.empty());

    ASSERT_EQ(eventList.size(), 2u);
    const replay_info_struct& e = eventList[0];
    EXPECT_EQ(e.eventType, 1);
    EXPECT_EQ(e.params, (std::array<int, 6>{4, 17, 0, 0, 0, 0}));
    EXPECT_EQ(e.reserved, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(e.soundId, 130);
    // The record keeps the delay as passed, 1 and not 3000.
    EXPECT_EQ(e.delay, 1);
    EXPECT_EQ(e.infoLine, 2);
    EXPECT_EQ(e.text, "Advance");
    EXPECT_EQ(eventList[1].params[0], -1);
}

TEST(EventLog, AnEmptyTextIsRecordedButNotLogged) {
    support::BattleFixture battle(16, 9);
    RecordingWindow window;
    EXPECT_EQ(LogGameEvent(EventType::FacingChange, 2, 0, 0, 0, 0, 0, "", -1, 0, 1), 0);
    EXPECT_TRUE(window.actionLogLines.empty());
    EXPECT_EQ(eventList.size(), 1u);
    EXPECT_EQ(window.unitLine, "");
    EXPECT_TRUE(window.sounds.empty());
    EXPECT_TRUE(window.delays.empty());
}

TEST(EventLog, LineMinusOneShowsNothingAndPlaysNothing) {
    support::BattleFixture battle(16, 9);
    RecordingWindow window;
    // Sound 12 and the 900 ms pause are dropped together with the status text, but the action log
    // and the event list still take the event.
    LogGameEvent(EventType::Message, -1, 0, 0, 0, 0, 0, "Quiet", 12, 900, -1);
    EXPECT_EQ(window.unitLine, "");
    EXPECT_EQ(window.middleLine, "");
    EXPECT_EQ(window.terrainLine, "");
    EXPECT_TRUE(window.sounds.empty());
    EXPECT_TRUE(window.delays.empty());
    EXPECT_EQ(window.actionLogLines, (std::vector<std::string>{"Quiet"}));
    EXPECT_EQ(eventList.size(), 1u);
}

TEST(EventLog, NetGamesUseTheChatAndSendOnlyInTheOwnSegment) {
    support::BattleFixture battle(16, 9);
    RecordingWindow window;
    RecordingNetLink net;
    LogGameEvent(EventType::Resupplied, 3, 0, 0, 0, 0, 0, "Resupplied", 0, 0, 1);
    LogGameEvent(EventType::SoundOnly, 3, 0, 0, 0, 0, 0, "", 101, 0, 1);
    // From here the segment belongs to the opponent: the event is still shown and recorded but not
    // sent, which gives three events in the list and two sent.
    net.ownSegment = false;
    LogGameEvent(EventType::Message, 3, 0, 0, 0, 0, 0, "Theirs", 0, 0, 1);
    EXPECT_TRUE(window.actionLogLines.empty());
    // In a net game the chat takes the place of the action log. The empty text of the sound event
    // adds no line.
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"Resupplied", "Theirs"}));
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0].sequence, 0);
    EXPECT_EQ(net.sent[0].event.text, "Resupplied");
    EXPECT_EQ(net.sent[1].sequence, 1);  // an empty text is still sent
    EXPECT_EQ(net.sent[1].event.eventType, 50);
    EXPECT_EQ(eventList.size(), 3u);

    // The link object is still there, so the switch alone must bring back the action log and stop
    // sending, even in the own segment.
    net.netGameOn = false;
    net.ownSegment = true;
    LogGameEvent(EventType::Message, 3, 0, 0, 0, 0, 0, "Alone", 0, 0, 1);
    EXPECT_EQ(window.actionLogLines, (std::vector<std::string>{"Alone"}));
    EXPECT_EQ(net.sent.size(), 2u);
}

TEST(EventLog, TheFirstEventOfASegmentHasIndexZero) {
    support::BattleFixture battle(16, 9);
    RecordingWindow window;
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, "a", 0, 0, 1);
    eventList.clear();  // a segment begins
    // The index comes from the list's current size, so clearing the list restarts it at 0.
    EXPECT_EQ(LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, "b", 0, 0, 1), 0);
}

TEST(EventLog, WithoutAWindowLoggingIsAnError) {
    support::BattleFixture battle(16, 9);
    // No RecordingWindow is made in this test. The throw must come before the event is stored, or
    // the list would hold an event that was never shown.
    EXPECT_THROW(LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, "a", 0, 0, 1),
                 std::logic_error);
    EXPECT_TRUE(eventList.empty());
}

TEST(EventLog, EventCodes) {
    EXPECT_EQ(kEventTypes.size(), 24u);
    int codes = 0;
    // Scanning past both ends of the range also catches a code accepted by mistake, not just a
    // missing one.
    for (int v = -5; v <= 60; ++v) {
        codes += IsEventType(v) ? 1 : 0;
    }
    EXPECT_EQ(codes, 24);
    EXPECT_FALSE(IsEventType(6));
    EXPECT_FALSE(IsEventType(23));
    EXPECT_TRUE(IsEventType(25));
    EXPECT_TRUE(IsEventType(50));
}

TEST(StatusMessageRoute, LinesSoundsAndPauses) {
    struct Case {
        int sound, delay, line;
        InfoLine where;
        int soundId, pauseMs;
    };
    const Case cases[] = {
        {5, 1, -1, InfoLine::None, 0, 0},    {5, 1, 1, InfoLine::Unit, 5, 2000},
        {0, 499, 2, InfoLine::Middle, 0, 0}, {-1, 500, 0, InfoLine::Terrain, 0, 500},
        {7, 0, 3, InfoLine::Terrain, 7, 0},  {7, 2, 1, InfoLine::Unit, 7, 0},
    };
    for (const Case& c : cases) {
        const StatusMessageRoute r = RouteStatusMessage(c.sound, c.delay, c.line, 2);
        EXPECT_EQ(r.line, c.where) << c.sound << " " << c.delay << " " << c.line;
        EXPECT_EQ(r.soundId, c.soundId) << c.sound << " " << c.delay << " " << c.line;
        EXPECT_EQ(r.pauseMs, c.pauseMs) << c.sound << " " << c.delay << " " << c.line;
    }
}

// Whole up to the longest message's pause: a saved game's or an opponent's event asks no more.
TEST(StatusMessageRoute, TimedPausesAreKeptWholeAtEveryMessageDelayButNone) {
    const struct {
        int delay, messageDelay, pauseMs;
    } cases[] = {
        {1, 0, 0},        {4500, 0, 0},          {500, 0, 0},   {2000, 0, 0},    {2000, 1, 2000},
        {4000, 1, 4000},  {4500, 1, 4500},       {500, 1, 500}, {4000, 2, 4000}, {4500, 3, 4500},
        {4500, 5, 4500},  {1, 3, 3000},          {1, 5, 5000},  {499, 5, 0},     {2000, 2, 2000},
        {30000, 1, 5000}, {2000000000, 5, 5000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RouteStatusMessage(0, c.delay, 2, c.messageDelay).pauseMs, c.pauseMs)
            << c.delay << " ms at a message delay of " << c.messageDelay;
    }
}

TEST(RecordingWindow, ShowsATextUntilItsPauseHasPassed) {
    RecordingWindow window;
    // Without a pause the text stays, so a later check can still read it.
    window.ShowStatusMessage("kept", 0, 0, 2);
    EXPECT_EQ(window.middleLine, "kept");
    window.ShowStatusMessage("paused", 0, 600, 2);
    EXPECT_EQ(window.middleLine, "");  // cleared after the pause
    EXPECT_EQ(window.delays, (std::vector<int>{600}));
    window.ShowStatusMessage("", 0, 0, 1);
    // The empty text counts as a call too.
    EXPECT_EQ(window.count("ShowStatusMessage"), 3);
    window.SetButtonEnabled(BattleButton::SB_Supply, false);
    EXPECT_FALSE(window.buttons.at(BattleButton::SB_Supply));
    // Calls are kept as text with their arguments, and false is written as 0.
    EXPECT_EQ(
        window.calls.back(),
        "SetButtonEnabled(" + std::to_string(static_cast<int>(BattleButton::SB_Supply)) + ",0)");
}

}  // namespace
