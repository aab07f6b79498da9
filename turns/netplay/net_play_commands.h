#pragma once

#include <optional>
#include <string>

namespace yrk {

class NetPlayWindow;

// What the NetPlay window's fields hold when Send is pressed.
struct NetPlayFields {
    std::string ownAddress;
    std::string opponentAddress;
    std::string port;
    std::string chat;
};

// A port number 1..65535 written in digits; none for anything else.
std::optional<int> PortNumber(const std::string& text);

// Listens on the port of the port field (0: any free one), which becomes the game's port; says
// "Could not listen on port N" and returns false when it cannot.
bool ListenOnPortField(NetPlayWindow& window, const std::string& portText);

// The Send button: on a host being set up it listens ("Listen"), on a joiner being set up it
// contacts the host ("Connect"), otherwise it sends the chat line. A port field that is not a
// number throws std::invalid_argument and nothing is sent.
void NetSendClick(NetPlayWindow& window, const NetPlayFields& fields);

// Whether closing the NetPlay window would end a battle of a net game: one loaded to host a
// game, or one the game set up; not a battle of this machine's own that a joiner had open.
bool NetBattleAtStake();
// Whether the NetPlay window may close: at once unless a battle of the net game is at stake;
// then the player is asked.
bool NetPlayMayClose();
// The opponent of a running game is told that this player leaves.
void NetPlayLeave(const NetPlayFields& fields);

// The NetPlay window has closed: listening stops, sends go on untold, the opponent is forgotten
// and a net battle being set up, played or left by the opponent ends with its battle (true);
// anything else in the main window stays as it is (false).
bool NetPlayClosed();

}  // namespace yrk
