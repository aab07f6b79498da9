/*
 * Carries out what the player does in the NetPlay window (listen, call a host, chat, leave, close)
 * and builds and parses the texts those actions exchange. A joiner's call makes sure this machine
 * listens, fixes the game's token and sends the hello; the callback given to SendTextMessage later
 * records who was reached and sets the deadline that NetTimerTick watches. The host address and
 * wire are written under netQueueLock because connection threads read them too. The token in
 * g_lastCall survives a call that fails and is dropped by CallSetUp.
 */
#include "turns/netplay/net_play_commands.h"

#include "battle/state/net_play_records.h"
#include "battle/state/window_services.h"
#include "turns/netplay/net_play_queue.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_play_session.h"
#include "turns/netplay/net_send_queue.h"
#include "turns/netplay/net_timing.h"

#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "platform/core/tcp.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace yrk {
namespace {

// The joiner's last call: the host's address as typed, and the token of its game until that game
// is set up.
struct JoinerCall {
    std::string typed;
    // Empty when no set-up is pending; ContactHost then draws a new token.
    std::string token;
};
JoinerCall g_lastCall;

// Why the host did not take the call, as far as it is known.
std::string RefusedCallLine(int why) {
    // This comes first because a joiner that hears its own hello answers it with 0, which would
    // otherwise be reported as a program that hosts no game. Taking the flag also clears it.
    if (TakeOwnCallHeard()) {
        return kOwnCallLine;
    }
    if (why > 0) {
        return SetUpUnderWayLine(why);
    }
    // A negative value means that the host gave no reason, as when it refuses a call during a
    // running game.
    return why == 0 ? kNotHostingLine : kHostRefusedLine;
}

// A tab separates the fields of a hello, so the name must not bring its own.
std::string NameWithoutTabs(std::string name) {
    std::replace(name.begin(), name.end(), '\t', ' ');
    return name;
}

// The port field as a number; anything else is the conversion error of the platform.
int PortOf(const std::string& text) {
    std::size_t used = 0;
    int port = 0;
    try {
        // For "12x" stoi converts two characters, so used is 2 against a size of 3 and the text is
        // rejected below. Text without a number and numbers too large for an int both end in the
        // same invalid_argument. The port range is not checked here.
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

// Splits at the last colon: "host:4000" gives host and 4000, while "host:" has a colon but no port
// number and is marked invalid instead of falling back to the port field.
OpponentAddress ParseOpponentAddress(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        return {text, std::nullopt, true};
    }
    const std::optional<int> port = PortNumber(text.substr(colon + 1));
    return {text.substr(0, colon), port, port.has_value()};
}

void Listen(NetPlayWindow& window, const NetPlayFields& fields) {
    // ListenOnPortField has already told the player why it failed.
    if (!ListenOnPortField(window, fields.port)) {
        return;
    }
    window.ShowListeningControls();
    window.AddMessageLine(" ");
    window.AddMessageLine("Waiting for the knave, I mean opponent...");
}

// The joiner listens on its port field's port, then says hello with that port to the host.
void ContactHost(NetPlayWindow& window, const NetPlayFields& fields) {
    const OpponentAddress opponent = ParseOpponentAddress(fields.opponentAddress);
    // This may throw, so it stands before anything is changed or sent.
    const int fieldPort = PortOf(fields.port);
    // With "host:4000" in the address field and 5000 in the port field, the hello goes to port
    // 4000 while this machine listens on 5000.
    const int hostPort = opponent.port.value_or(fieldPort);
    // Only the same address with the same port is turned away, so two programs on one machine can
    // play each other on different ports.
    if (opponent.host == fields.ownAddress && hostPort == fieldPort) {
        window.AddMessageLine(">Opponent IP same as Host IP, try again...");
        return;
    }
    if (opponent.host.empty() || !opponent.valid) {
        window.AddMessageLine(">You must enter an Opponent IP, try again...");
        return;
    }
    // A server already on the wanted port is kept, since ListenOnPortField would stop and restart
    // it. A field of 0 accepts whatever port it has.
    const bool listening =
        gameServer().running() && (fieldPort == 0 || gameServer().port() == fieldPort);
    if (!listening && !ListenOnPortField(window, fields.port)) {
        return;
    }
    // The port really in use, which differs from the field when that is 0; the hello names it so
    // that the host can call back.
    netPlay.port = gameServer().port();
    netPlay.peerPort = hostPort;
    {
        // The lock ends with this block because TakeOwnCallHeard below locks the same mutex, which
        // cannot be locked twice by one thread.
        const std::lock_guard<std::mutex> lock(netQueueLock);
        netPlay.hostAddress.clear();
        netPlay.peerWire = NetWire::Unknown;
    }
    // Every message of the game this hello begins carries the token it names. While the game of
    // the call before is not set up, a new call names that game: a host still awaiting its set-up
    // knows the caller by it (whatever address or port the call went to).
    const std::string token = g_lastCall.token.empty() ? NewGameToken() : g_lastCall.token;
    g_lastCall = {fields.opponentAddress, token};
    SetGameToken(token);
    // The result is dropped on purpose: this clears a mark left by an earlier call, which
    // RefusedCallLine would otherwise blame for this one's refusal.
    TakeOwnCallHeard();
    const std::string hello = HelloText(NameWithoutTabs(netPlay.displayName), netPlay.port, token);
    window.AddMessageLine(" ");
    window.AddMessageLine("Trying to connect, Please wait...");
    window.ShowBusyCursor();
    // While this is set, HandleGameSetup leaves an arriving setup in the queue, because the
    // address to check it against is known only from the hello's result.
    netHandshake.helloOnItsWay = true;
    netHandshake.setupDueMs = 0;
    netHandshake.setUpByMs = 0;
    SendTextMessage(window, {opponent.host, hostPort, NetWire::Unknown}, hello,
                    [&window](const NetSendResult& result) {
                        netHandshake.helloOnItsWay = false;
                        // A plain host sends no acknowledgement, so its address is kept even
                        // though delivered is false; HandleGameSetup rejects a setup when no host
                        // address is known.
                        if (result.delivered || result.wire == NetWire::Plain) {
                            const std::lock_guard<std::mutex> lock(netQueueLock);
                            netPlay.hostAddress = result.address;
                            netPlay.peerWire = result.wire;
                        }
                        if (result.delivered) {
                            // An acknowledged hello gives the host 30 seconds to set up, watched
                            // by GiveUpLateSetUp. A plain host gets 10 seconds before NetTimerTick
                            // reports it silent.
                            netHandshake.setUpByMs = NetNowMs() + kNetSetUpTimeoutMs;
                        } else if (result.wire == NetWire::Plain) {
                            netHandshake.setupDueMs = NetNowMs() + kNetAcknowledgeTimeoutMs;
                        } else if (result.wire == NetWire::Answered) {
                            window.AddMessageLine(RefusedCallLine(result.helloRefusal));
                        }
                    });
}

}  // namespace

std::string SetUpUnderWayLine(int seconds) {
    return ">The host did not take the call: it is setting a game up with another call and gives "
           "that up in " +
           std::to_string(seconds) + " s unless it is through; press [Connect] then to call again.";
}

std::string CallDuringSetUpOnHostLine(const std::string& name, const std::string& address,
                                      int seconds) {
    return ">A call from " + name + " (" + address +
           ") was not taken: the set-up under way is given up in " + std::to_string(seconds) +
           " s unless it is through.";
}

std::string CallDuringGameOnHostLine(const std::string& name, const std::string& address) {
    return ">A call from " + name + " (" + address + ") was not taken: a game is under way.";
}

std::string CalledAgainLine(const std::string& name) {
    return ">" + name + " called again; the set-up begins anew.";
}

std::string CalledAddress() {
    return g_lastCall.typed;
}

void CallSetUp() {
    g_lastCall.token.clear();
}

std::string NoBattleOnHostLine(const std::string& file, bool missing) {
    return (missing ? ">The opponent does not have the battle " + file + " in its scenarios folder"
                    : ">The opponent could not load the battle " + file) +
           "; the game was not set up.";
}

std::string NoBattleOnJoinerLine(const std::string& file, bool missing) {
    return ">The host's battle " + file +
           (missing ? " is not in your scenarios folder" : " could not be loaded") +
           "; the game was not set up.";
}

// The limit of five digits keeps stoi from overflowing; "65536" passes it and fails the range
// check, as "0" does.
std::optional<int> PortNumber(const std::string& text) {
    if (text.empty() || text.size() > 5 || !IsAllDigits(text)) {
        return std::nullopt;
    }
    const int port = std::stoi(text);
    return port >= 1 && port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

std::string HelloText(const std::string& name, int port, const std::string& token) {
    return "YRK001" + name + "\t" + std::to_string(port) + "\t" + token;
}

// Reads from the right, so tabs inside the name stay in the name. "Ann", 4000 and "abc" joined by
// tabs give all three fields; without the last one the port is still found and the token is empty.
// When no field is a valid port, the whole payload is the name.
NetHello ParseHello(const std::string& payload) {
    const std::size_t last = payload.rfind('\t');
    if (last == std::string::npos) {
        return {payload, std::nullopt, {}};
    }
    // With the tab at 0, last - 1 would wrap round and find that same tab again, so the port would
    // also be read as the token.
    const std::size_t before = last == 0 ? std::string::npos : payload.rfind('\t', last - 1);
    if (before != std::string::npos) {
        if (const std::optional<int> port =
                PortNumber(payload.substr(before + 1, last - before - 1))) {
            return {payload.substr(0, before), port, payload.substr(last + 1)};
        }
    }
    if (const std::optional<int> port = PortNumber(payload.substr(last + 1))) {
        return {payload.substr(0, last), port, {}};
    }
    return {payload, std::nullopt, {}};
}

bool ListenOnPortField(NetPlayWindow& window, const std::string& portText) {
    if (!StartListening(portText)) {
        const std::string could = "Could not listen on port " + portText;
        const std::string press = netPlay.isHost != 0 ? "[Listen]" : "[Connect]";
        // StartListening accepts 0 but PortNumber does not, hence the separate test. A malformed
        // port never reaches the server's start, so portWasTaken is asked only after this case.
        if (portText != "0" && !PortNumber(portText)) {
            window.AddMessageLine(could + ": a port is a number from 1 to 65535.");
        } else if (gameServer().portWasTaken()) {
            window.AddMessageLine(could + ": another program on this machine is using it.");
        } else {
            window.AddMessageLine(could + ".");
        }
        window.AddMessageLine("Type another port under Comm Port and press " + press + ".");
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
        // The port typed in the address field is ignored here; the one agreed during the set-up is
        // used.
        SendTextMessage(window,
                        {ParseOpponentAddress(fields.opponentAddress).host, netPlay.peerPort,
                         OpponentPeer().wire},
                        "YRKTXT" + fields.chat);
    }
}

bool NetBattleAtStake() {
    // A joiner still in state 1 is left out, because the battle it has open is its own.
    const bool netBattle = (netPlay.NetState == 1 && netPlay.isHost != 0) || netPlay.NetState >= 2;
    return netBattle && mapDisplay.mapLoaded != 0;
}

bool NetPlayMayClose() {
    if (!NetBattleAtStake()) {
        return true;
    }
    return GameWindow().SetupMessage("Disconnect from NetPlay Game?", "Leave Game?", "Ok", "Cancel",
                                     "") == 1;
}

std::string LeaveNotice(const std::string& name) {
    return "YRK007" + name + " the knave, has left the game.";
}

// Needs the game still running and the opponent still known, so it has to be called before
// NetPlayClosed forgets both.
void NetPlayLeave(const NetPlayFields& fields, const std::string& typedName) {
    if (netPlay.NetState != 3 || NetPeerAddress().empty()) {
        return;
    }
    SendTextMessage(
        NetPlayForm(),
        {ParseOpponentAddress(fields.opponentAddress).host, netPlay.peerPort, OpponentPeer().wire},
        LeaveNotice(typedName.empty() ? netPlay.displayName : typedName));
}

bool NetPlayClosed() {
    // Both outcomes are worked out before the calls below change the state they depend on. State
    // -7 is set when the opponent's leave notice is handled.
    const bool opponentLeft = netPlay.NetState == -7 && mapDisplay.mapLoaded != 0;
    const bool battleEnds = !opponentLeft && NetBattleAtStake();
    gameServer().stop();
    netSendQueue().forgetOutcomes();
    netPlay.clientConnected = 0;
    if (battleEnds) {
        EndNetPlay();
    } else if (opponentLeft) {
        // The opponent's leave never costs this machine its battle.
        EndNetGameKeepingBattle();
        ForgetOpponent();
    } else {
        netPlay.NetState = 0;
        netPlay.waitingForOpponent = 0;
        ForgetOpponent();
    }
    return battleEnds;
}

}  // namespace yrk
