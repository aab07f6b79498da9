/*
 * Turns text, number lists, files and the game setup into encoded bytes and posts them to the
 * shared send queue. Each sender encodes its message at the call, so what changes afterwards does
 * not alter a message already queued. All of them go through one helper, which refuses a peer
 * without a host and adds the game token where the peer's wire calls for it. A result of 1 means
 * queued, not delivered; delivery is told later through the callback.
 */
#include "turns/netplay/net_play_send.h"

#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "platform/core/safe_file.h"
#include "turns/netplay/net_messages.h"

#include <cstdint>
#include <utility>

namespace yrk {
namespace {

// To an answering peer a message carries the game's token after its fields; a hello, whose text
// carries it, goes without.
int Queue(const NetPeer& to, std::vector<std::uint8_t> head, std::vector<std::uint8_t> tail,
          NetSendDone done, bool hello = false) {
    if (to.host.empty()) {
        return 0;
    }
    // The token closes the head, so in a file message it lies between the head's fields and the
    // file's bytes, which travel as the tail.
    if (to.wire == NetWire::Answered && !hello) {
        const std::vector<std::uint8_t> token = EncodeGameToken(netPlay.gameToken);
        head.insert(head.end(), token.begin(), token.end());
    }
    netSendQueue().post(to, std::move(head), std::move(tail), std::move(done));
    return 1;
}

}  // namespace

int SendTextMessage(NetPlayWindow& window, const NetPeer& to, const std::string& text,
                    NetSendDone done) {
    // Queue makes the same check, but by then Send would be disabled with no outcome to come that
    // enables it again.
    if (to.host.empty()) {
        return 0;
    }
    window.SetSendEnabled(false);
    const bool hello = TextCodeOf(text) == NetTextCode::Hello;
    // The callback keeps a reference to the window, so the window must outlive the outcome.
    return Queue(
        to, EncodeTextMessage(text), {},
        [&window, hello, done = std::move(done)](const NetSendResult& result) {
            window.ShowArrowCursor();
            window.SetSendEnabled(true);
            if (result.delivered) {
                window.ClearChatEntry();
            } else if (result.wire == NetWire::Unknown ||
                       (result.wire == NetWire::Answered && !hello)) {
                // A quiet close of a peer not known yet, and the answer to a call, are the
                // caller's to tell.
                window.AddMessageLine(">Could not make a connection.");
            }
            // Runs last, so done finds Send enabled again and a line it adds follows the one
            // above.
            if (done) {
                done(result);
            }
        },
        hello);
}

int SendIntMessage(const NetPeer& to, const std::vector<int>& ints, NetSendDone done) {
    return Queue(to, EncodeIntMessage(ints), {}, std::move(done));
}

int SendEventMessage(const NetPeer& to, const std::vector<int>& ints, const std::string& text,
                     NetSendDone done) {
    return Queue(to, EncodeEventMessage(ints, text), {}, std::move(done));
}

int SendFileMessage(const NetPeer& to, const std::string& path, NetSendDone done) {
    std::vector<std::uint8_t> bytes;
    if (to.host.empty() || !platform::ReadWholeFile(path, bytes, kMaxNetFileBytes)) {
        return 0;
    }
    // The head is built in its own statement because it needs the size before bytes is moved from.
    std::vector<std::uint8_t> head = EncodeFileMessageHead(path, bytes.size(), to.wire);
    return Queue(to, std::move(head), std::move(bytes), std::move(done));
}

int SendGameSetup(const NetPeer& to, NetSendDone done) {
    return Queue(
        to, EncodeGameSetup(scenarioFileName, netPlay.displayName, GameSetupInts(netPlay.ownSide)),
        {}, [done = std::move(done)](const NetSendResult& result) {
            // Set before done runs, so done already sees state 2; a failed delivery leaves
            // NetState as it was.
            if (result.delivered) {
                netPlay.NetState = 2;
            }
            if (done) {
                done(result);
            }
        });
}

}  // namespace yrk
