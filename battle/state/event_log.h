#pragma once

#include "battle/state/battle_records.h"

#include <array>
#include <string>

namespace yrk {

// The game's event codes.
enum class EventType : int {
    Message = 0,
    UnitMoved = 1,
    MissileFire = 2,
    Unused3 = 3,
    RallyAttempt = 4,
    CloseCombat = 5,
    FormationChange = 7,
    UnitDestroyed = 8,
    FacingChange = 9,
    Caltrops = 10,
    Unused11 = 11,
    Unused12 = 12,
    Reinforcements = 13,
    Desertion = 14,
    Unused15 = 15,
    Panic = 16,
    Surrender = 17,
    AttackEvaded = 18,
    RoutedUnitBreaks = 19,
    GroupMorale = 20,
    GroupRouts = 21,
    GroupBreaks = 22,
    Resupplied = 25,
    SoundOnly = 50,
};

// Every event code, in table order.
extern const std::array<EventType, 24> kEventTypes;
// True when the value is one of the event codes.
bool IsEventType(int value);

// What the event log needs of net play: whether a net game is on, whether this machine's side is
// on the move, and the sending of one event to the opponent.
class NetPlayLink {
public:
    virtual ~NetPlayLink() = default;
    virtual bool NetGameOn() = 0;
    virtual bool IsOwnNetSegment() = 0;
    virtual void SendReplayEvent(const replay_info_struct& event, int sequence) = 0;
    virtual void SendUnitSelection(int unit) = 0;
};

// While alive, the event log mirrors through the given link; without one no net game is on.
class NetPlayLinkScope {
public:
    explicit NetPlayLinkScope(NetPlayLink& link);
    ~NetPlayLinkScope();
    NetPlayLinkScope(const NetPlayLinkScope&) = delete;
    NetPlayLinkScope& operator=(const NetPlayLinkScope&) = delete;

private:
    NetPlayLink* m_previous;
};

// Through the installed net-play link: a net game is on and this machine's side is on the move.
bool IsOwnNetSegmentViaLink();
// Through the installed net-play link: tells the net opponent which unit is selected; nothing
// without a link.
void SendUnitSelectionViaLink(int unit);

// Shows, logs, records and (in one's own net segment) sends one event; returns its index in
// eventList.
int LogGameEvent(EventType type, int p1, int p2, int p3, int p4, int p5, int p6,
                 const std::string& text, int soundId, int delay, int infoLine);

}  // namespace yrk
