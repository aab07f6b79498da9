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

// Whether the NetPlay window may close: at once unless a game runs or a battle waits for its
// opponent; then the player is asked and, when leaving a running game, the opponent is told.
bool NetPlayMayClose(const NetPlayFields& fields);

// The NetPlay window has closed: the connections stop and the opponent is forgotten; a net game
// being set up or played ends with its battle, a finished one stays shown.
void NetPlayClosed();

}  // namespace yrk
