#pragma once

#include <optional>
#include <string>

namespace yrk {

class NetPlayWindow;

// What the joiner is told when the host refuses its hello (a game of its own already runs) and
// when a host that closed the hello without a word sends no game setup in time.
inline constexpr const char* kHostRefusedLine =
    ">The host did not take the call: it is in a game already.";
inline constexpr const char* kHostSilentLine = ">The host did not answer the call.";

// How long a set-up may take: on the host from its setup delivered to the joiner's start
// message, on the joiner from its hello delivered to the host's setup.
constexpr int kNetSetUpTimeoutMs = 30000;
// What the host and the joiner are told when the other's part of the set-up did not come in
// that time, and what the joiner is told when the host could not be given its start message.
inline constexpr const char* kJoinerLateLine =
    ">The opponent did not finish setting the game up; a new call can be taken.";
inline constexpr const char* kHostLateLine =
    ">The host did not set the game up in time; press [Connect] to call again.";
// What the joiner is told when the program it called hosts no game (it joins one itself).
inline constexpr const char* kNotHostingLine =
    ">The call was not taken: the game at that address and port hosts no game.";
// What the joiner is told when its call reached this program itself.
inline constexpr const char* kOwnCallLine =
    ">The call reached this program itself: the Opponent IP and port are its own. Type the "
    "host's address and port as address:port.";
// What the joiner is told when the host refused its call while setting a game up with another
// call, which it gives up within the seconds named.
std::string SetUpUnderWayLine(int seconds);
// What the host's player is told of a call it did not take during the set-up under way or the game
// under way, and of the joiner of that set-up calling again.
std::string CallDuringSetUpOnHostLine(const std::string& name, const std::string& address,
                                      int seconds);
std::string CallDuringGameOnHostLine(const std::string& name, const std::string& address);
std::string CalledAgainLine(const std::string& name);
inline constexpr const char* kStartNotHeardText =
    "The host could not be told that the battle is loaded; the net game was not set up.";

// The payloads of the joiner's word that it cannot load the setup's battle: the battle is not in
// its scenarios folder, or it is there and could not be loaded.
inline constexpr const char* kNoBattleMissing = "0";
inline constexpr const char* kNoBattleUnreadable = "1";
// What the host and the joiner are told when the joiner cannot load the host's battle (file).
std::string NoBattleOnHostLine(const std::string& file, bool missing);
std::string NoBattleOnJoinerLine(const std::string& file, bool missing);

// What the NetPlay window's fields hold when Send is pressed.
struct NetPlayFields {
    std::string ownAddress;
    std::string opponentAddress;
    std::string port;
    std::string chat;
};

// The leave notice of the player of the name: "YRK007" + name + " the knave, has left the game."
std::string LeaveNotice(const std::string& name);

// A port number 1..65535 written in digits; none for anything else.
std::optional<int> PortNumber(const std::string& text);

// The hello of an answering joiner: "YRK001" + name + tab + the port it listens on + tab +
// token.
std::string HelloText(const std::string& name, int port, const std::string& token);
// What a hello's payload says; no port from a plain joiner, whose payload is all name.
struct NetHello {
    std::string name;
    std::optional<int> port;
    std::string token;
};
NetHello ParseHello(const std::string& payload);

// Listens on the port of the port field (0: any free one), which becomes the game's port; says
// "Could not listen on port N" and returns false when it cannot.
bool ListenOnPortField(NetPlayWindow& window, const std::string& portText);

// The Send button: on a host being set up it listens ("Listen"), on a joiner being set up it
// contacts the host ("Connect"), otherwise it sends the chat line. A port field that is not a
// number throws std::invalid_argument and nothing is sent.
void NetSendClick(NetPlayWindow& window, const NetPlayFields& fields);

// The host's address as the joiner typed it for its last call.
std::string CalledAddress();
// The joiner's game is set up: a later call to the same host begins a game of its own. Until
// then a new call to that host names the game of the call before, so that the host knows it.
void CallSetUp();

// Whether closing the NetPlay window would end a battle of a net game: one loaded to host a
// game, or one the game set up; not a battle of this machine's own that a joiner had open.
bool NetBattleAtStake();
// Whether the NetPlay window may close: at once unless a battle of the net game is at stake;
// then the player is asked.
bool NetPlayMayClose();
// The opponent of a running game is told that this player leaves, by the name typed in "Your
// Name" (displayName when that is empty).
void NetPlayLeave(const NetPlayFields& fields, const std::string& typedName = {});

// The NetPlay window has closed: listening stops, sends go on untold, the opponent is forgotten
// and a net battle being set up or played ends with its battle (true); a battle the opponent
// has left stays, to be saved and played on, and anything else in the main window stays as it
// is (false).
bool NetPlayClosed();

}  // namespace yrk
