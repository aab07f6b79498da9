#pragma once

#include "battle/state/event_log.h"
#include "turns/netplay/net_play_commands.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_play_session.h"

#include <QDialog>

#include <string>

class QCloseEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QTimer;

namespace yrk {

// The NetPlay window: the host waits and the joiner connects here, the players chat, and the
// timer hands the received messages to the net-play game.
class TTCPNetPlay : public QDialog, public NetPlayWindow {
    Q_OBJECT

public:
    explicit TTCPNetPlay(QWidget* parent = nullptr);
    ~TTCPNetPlay() override;

    void AddMessageLine(const std::string& line) override;
    void SetSendEnabled(bool enabled) override;
    void ClearChatEntry() override;
    void ShowArrowCursor() override;
    void ShowBusyCursor() override;
    void ClearMessages() override;
    void ShowOpponent(const std::string& name, const std::string& address) override;
    void ShowListeningControls() override;
    void ShowGameStartedControls() override;
    void CloseNetPlayWindow() override;

    void FormShow();
    // The program ends: a running game's opponent is told that this player leaves, and while
    // messages are still on their way (the last hand-over above all) a window says so with the
    // progress until they went, failed or the player gave up.
    void LetLastSendsGo();
    void btnSendClick();
    bool FormCloseQuery();
    void FormClose();
    void btnCancelClick();
    void btnXBugClick();
    void edtNamChange();
    void msgTimerTimer();

    QLineEdit* edtNam = nullptr;
    QLineEdit* edtIP = nullptr;
    QLineEdit* edtPeerNam = nullptr;
    QLineEdit* edtPeerIP = nullptr;
    QPlainTextEdit* memoMsg = nullptr;
    QLineEdit* edtMsg = nullptr;
    QLineEdit* edtPrt = nullptr;
    QPushButton* btnSend = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnXBug = nullptr;
    QTimer* msgTimer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    NetPlayFields fields() const;
    void setFieldsEnabled(bool enabled);

    int m_messageLines = 0;

    NetPlayWindowScope m_windowScope{*this};
    NetPlayLinkScope m_linkScope{NetPlayEventLink()};
};

}  // namespace yrk
