/*
 * Takes the place of the NetPlay window in tests: the calls the game makes through the interface
 * leave their trace in plain public fields, which the test reads afterwards.
 */
#pragma once

#include "turns/netplay/net_play_send.h"

#include <string>
#include <vector>

namespace fixtures {

// A NetPlay window that records what the net-play game did to it.
class RecordingNetPlayWindow : public yrk::NetPlayWindow {
public:
    std::vector<std::string> lines;
    int chatCleared = 0;
    bool sendEnabled = true;
    bool busy = false;
    std::string opponentName;
    std::string opponentAddress;
    bool listening = false;
    bool started = false;
    int closed = 0;

    void AddMessageLine(const std::string& line) override { lines.push_back(line); }
    void SetSendEnabled(bool enabled) override { sendEnabled = enabled; }
    void ClearChatEntry() override { ++chatCleared; }
    // Both cursor calls share one flag, so it tells which came last; false also means neither
    // came.
    void ShowArrowCursor() override { busy = false; }
    void ShowBusyCursor() override { busy = true; }
    // Empties the record itself, so a test sees only the lines added since the last clear.
    void ClearMessages() override { lines.clear(); }
    void ShowOpponent(const std::string& name, const std::string& address) override {
        opponentName = name;
        opponentAddress = address;
    }
    void ShowListeningControls() override { listening = true; }
    void ShowGameStartedControls() override { started = true; }
    void CloseNetPlayWindow() override { ++closed; }
};

}  // namespace fixtures
