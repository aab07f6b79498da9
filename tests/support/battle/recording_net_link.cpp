/*
 * Keeps events with their sequence numbers in order of sending; nothing goes over a network.
 */
#include "tests/support/battle/recording_net_link.h"

namespace support {

RecordingNetLink::RecordingNetLink() : m_scope(*this) {}

RecordingNetLink::~RecordingNetLink() = default;

void RecordingNetLink::SendReplayEvent(const yrk::replay_info_struct& event, int sequence) {
    sent.push_back({event, sequence});
}

}  // namespace support
