#include "turns/netplay/net_play_commands.h"

#include "battle/net_play_records.h"
#include "battle/window_services.h"
#include "turns/netplay/net_play_queue.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_play_session.h"

#include "battle/map_display.h"
#include "battle/preferences.h"
#include "platform/core/tcp.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace yrk {
namespace {

std::string NameWithoutTabs(std::string name) {
    std::replace(name.begin(), name.end(), '\t', ' ');
    return name;
}

// The port field as a number; anything else is the conversion error of the platform.
int PortOf(const std::string& text) {
    std::size_t used = 0;
    int port = 0;
    try {
        port = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) {
        throw std::invalid_argument("'" + text + "' is not a valid integer value");
    }
    return port;
}

// The opponent's address field: an address, optionally followed by ":port".
struct OpponentAddress {
    std::string host;
    std::optional<int> port;  // none: the field names no port
    bool valid = true;
};

OpponentAddress ParseOpponentAddress(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        return {text, std::nullopt, true};
    }
    const std::optional<int> port = PortNumber(text.substr(colon + 1));
    return {text.substr(0, colon), port, port.has_value()};
}

void Listen(NetPlayWindow& window, const NetPlayFields& fields) {
    if (!ListenOnPortField(window, fields.port)) {
        return;
    }
    window.ShowListeningControls();
    window.AddMessageLine(" ");
    window.AddMessageLine("Waiting for the knave, I mean opponent...");
}

void ContactHost(NetPlayWindow& window, const NetPlayFields& fields) {
    const OpponentAddress opponent = ParseOpponentAddress(fields.opponentAddress);
    const int fieldPort = PortOf(fields.port);
    const int hostPort = opponent.port.value_or(fieldPort);
    if (opponent.host == fields.ownAddress && hostPort == fieldPort) {
        window.AddMessageLine(">Opponent IP same as Host IP, try again...");
        return;
    }
    if (opponent.host.empty() || !opponent.valid) {
        window.AddMessageLine(">You must enter an Opponent IP, try again...");
        return;
    }
    const bool elsewhere =
        gameServer().running() && fieldPort != 0 && gameServer().port() != fieldPort;
    if (elsewhere && !ListenOnPortField(window, fields.port)) {
        return;
    }
    if (gameServer().running()) {
        netPlay.port = gameServer().port();
    }
    netPlay.peerPort = hostPort;
    std::string hello = "YRK001" + NameWithoutTabs(netPlay.displayName);
    if (netPlay.port != hostPort) {
        hello += "\t" + std::to_string(netPlay.port);
    }
    window.AddMessageLine(" ");
    window.AddMessageLine("Trying to connect, Please wait...");
    window.ShowBusyCursor();
    SendTextMessage(window, opponent.host, hostPort, hello);
}

}  // namespace

std::optional<int> PortNumber(const std::string& text) {
    if (text.empty() || text.size() > 5 || !IsAllDigits(text)) {
        return std::nullopt;
    }
    const int port = std::stoi(text);
    return port >= 1 && port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

bool ListenOnPortField(NetPlayWindow& window, const std::string& portText) {
    if (!StartListening(portText)) {
        window.AddMessageLine("Could not listen on port " + portText);
        return false;
    }
    netPlay.port = gameServer().port();
    return true;
}

void NetSendClick(NetPlayWindow& window, const NetPlayFields& fields) {
    if (netPlay.NetState == 1 && netPlay.isHost != 0) {
        Listen(window, fields);
    } else if (netPlay.NetState == 1) {
        ContactHost(window, fields);
    } else {
        SendTextMessage(window, ParseOpponentAddress(fields.opponentAddress).host, netPlay.peerPort,
                        "YRKTXT" + fields.chat);
    }
}

bool NetPlayMayClose(const NetPlayFields& fields) {
    const bool battleAtStake = netPlay.NetState > 0 && mapDisplay.mapLoaded != 0;
    if (netPlay.NetState != 3 && !battleAtStake) {
        return true;
    }
    if (GameWindow().SetupMessage("Disconnect from NetPlay Game?", "Leave Game?", "Ok", "Cancel",
                                  "") != 1) {
        return false;
    }
    if (netPlay.NetState != 3 || NetPeerAddress().empty()) {
        return true;
    }
    SendTextMessage(NetPlayForm(), ParseOpponentAddress(fields.opponentAddress).host,
                    netPlay.peerPort,
                    "YRK007" + netPlay.displayName + " the knave, has left the game.");
    return true;
}

void NetPlayClosed() {
    StopNetConnections();
    if (netPlay.NetState != 0) {
        EndNetPlay();
    } else {
        ForgetOpponent();
    }
}

}  // namespace yrk
