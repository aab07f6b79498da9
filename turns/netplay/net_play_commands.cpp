#include "turns/netplay/net_play_commands.h"

#include "battle/net_play_records.h"
#include "battle/window_services.h"
#include "turns/netplay/net_play_queue.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_play_session.h"

#include <stdexcept>

namespace yrk {
namespace {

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

void Listen(NetPlayWindow& window, const NetPlayFields& fields) {
    StartListening(fields.port);
    window.ShowListeningControls();
    window.AddMessageLine(" ");
    window.AddMessageLine("Waiting for the knave, I mean opponent...");
}

void ContactHost(NetPlayWindow& window, const NetPlayFields& fields) {
    if (fields.opponentAddress == fields.ownAddress) {
        window.AddMessageLine(">Opponent IP same as Host IP, try again...");
        return;
    }
    if (fields.opponentAddress.empty()) {
        window.AddMessageLine(">You must enter an Opponent IP, try again...");
        return;
    }
    const int port = PortOf(fields.port);
    window.AddMessageLine(" ");
    window.AddMessageLine("Trying to connect, Please wait...");
    window.ShowBusyCursor();
    SendTextMessage(window, fields.opponentAddress, port, "YRK001" + netPlay.displayName);
}

}  // namespace

void NetSendClick(NetPlayWindow& window, const NetPlayFields& fields) {
    if (netPlay.NetState == 1 && netPlay.isHost != 0) {
        Listen(window, fields);
    } else if (netPlay.NetState == 1) {
        ContactHost(window, fields);
    } else {
        SendTextMessage(window, fields.opponentAddress, PortOf(fields.port),
                        "YRKTXT" + fields.chat);
    }
}

bool NetPlayMayClose(const NetPlayFields& fields) {
    if (netPlay.NetState != 3) {
        return true;
    }
    if (GameWindow().SetupMessage("Disconnect from NetPlay Game?", "Leave Game?", "Ok", "Cancel",
                                  "") != 1) {
        return false;
    }
    SendTextMessage(NetPlayForm(), fields.opponentAddress, PortOf(fields.port),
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
