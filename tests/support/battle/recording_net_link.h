#pragma once

#include "battle/state/event_log.h"

#include <vector>

namespace support {

// A net-play link whose state the test sets; records every event it is asked to send.
// Installed for the event log while alive.
class RecordingNetLink : public yrk::NetPlayLink {
public:
    struct Sent {
        yrk::replay_info_struct event;
        int sequence = 0;
    };

    RecordingNetLink();
    ~RecordingNetLink() override;

    bool netGameOn = true;
    bool ownSegment = true;
    std::vector<Sent> sent;
    std::vector<int> sentSelections;

    bool NetGameOn() override { return netGameOn; }
    bool IsOwnNetSegment() override { return ownSegment; }
    void SendReplayEvent(const yrk::replay_info_struct& event, int sequence) override;
    void SendUnitSelection(int unit) override { sentSelections.push_back(unit); }

private:
    yrk::NetPlayLinkScope m_scope;
};

}  // namespace support
