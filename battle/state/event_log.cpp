/*
 * Records game events in eventList, shows them in the game window and mirrors them to a net
 * opponent. LogGameEvent does this in order: display, log line, record, send. It reaches the
 * opponent through the link that NetPlayLinkScope installs in g_link, which the two ViaLink
 * functions share.
 */
#include "battle/state/event_log.h"

#include "battle/state/window_services.h"

#include <algorithm>

namespace yrk {
namespace {

// Not owned: the link must outlive the scope that installed it.
NetPlayLink* g_link = nullptr;

}  // namespace

// A new event code must be added here too, with the array size raised.
const std::array<EventType, 24> kEventTypes = {
    EventType::Message,          EventType::UnitMoved,
    EventType::MissileFire,      EventType::Unused3,
    EventType::RallyAttempt,     EventType::CloseCombat,
    EventType::FormationChange,  EventType::UnitDestroyed,
    EventType::FacingChange,     EventType::Caltrops,
    EventType::Unused11,         EventType::Unused12,
    EventType::Reinforcements,   EventType::Desertion,
    EventType::Unused15,         EventType::Panic,
    EventType::Surrender,        EventType::AttackEvaded,
    EventType::RoutedUnitBreaks, EventType::GroupMorale,
    EventType::GroupRouts,       EventType::GroupBreaks,
    EventType::Resupplied,       EventType::SoundOnly,
};

bool IsEventType(int value) {
    // Searches the list because the codes have gaps: 22 and 25 are found, 6 and 23 are not.
    return std::any_of(kEventTypes.begin(), kEventTypes.end(),
                       [value](EventType t) { return static_cast<int>(t) == value; });
}

// Keeping the previous link lets scopes nest, provided they end in reverse order.
NetPlayLinkScope::NetPlayLinkScope(NetPlayLink& link) : m_previous(g_link) {
    g_link = &link;
}

NetPlayLinkScope::~NetPlayLinkScope() {
    g_link = m_previous;
}

bool IsOwnNetSegmentViaLink() {
    return g_link != nullptr && g_link->NetGameOn() && g_link->IsOwnNetSegment();
}

void SendUnitSelectionViaLink(int unit) {
    if (g_link != nullptr) {
        g_link->SendUnitSelection(unit);
    }
}

int LogGameEvent(EventType type, int p1, int p2, int p3, int p4, int p5, int p6,
                 const std::string& text, int soundId, int delay, int infoLine) {
    WindowServices& form = GameWindow();
    form.ShowStatusMessage(text, soundId, delay, infoLine);
    const bool netGame = g_link != nullptr && g_link->NetGameOn();
    // An event without text gets no log line but is still recorded and, where due, sent.
    if (!text.empty()) {
        if (netGame) {
            form.AppendNetMessageLine(text);
        } else {
            form.AppendActionLogLine(text);
        }
    }
    replay_info_struct event;
    event.eventType = static_cast<int>(type);
    event.params = {p1, p2, p3, p4, p5, p6};
    event.soundId = soundId;
    event.delay = delay;
    event.infoLine = infoLine;
    event.text = text;
    eventList.push_back(event);
    // Taken after the append, so the first event gets 0; the opponent receives the same number as
    // its sequence.
    const int index = static_cast<int>(eventList.size()) - 1;
    if (netGame && g_link->IsOwnNetSegment()) {
        g_link->SendReplayEvent(eventList.back(), index);
    }
    return index;
}

}  // namespace yrk
