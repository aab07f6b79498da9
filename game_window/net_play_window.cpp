/*
 * Runs the network play dialog, where the player sets up a connection as host or guest and then
 * chats. Showing it leads to FormShow, which resets the fields for the role in netPlay.isHost and
 * starts the timer; from then on each timeout drives NetTimerTick, and the send button hands the
 * field texts to NetSendClick. Closing goes through closeEvent, where FormCloseQuery may refuse
 * and FormClose then settles the main window. The dialog shares the netPlay record and the send
 * queue with the network code, and NetState 3 there marks a game under way.
 */
#include "game_window/net_play_window.h"

#include "battle/state/net_play_records.h"
#include "battle/state/window_services.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/net_play_names.h"
#include "game_window/screen_cursor.h"
#include "platform/qt/text_1252.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_queue.h"
#include "game_window/form_parts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace yrk {
namespace {

QLineEdit* Field(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

}  // namespace

TTCPNetPlay::TTCPNetPlay(QWidget* parent) : QDialog(parent, Qt::WindowStaysOnTopHint) {
    setObjectName("TCPNetPlay");
    setWindowTitle("NetPlay");
    resize(360, 330);
    edtNam = Field(this, "edtNam");
    edtNam->setMaxLength(kMaxDisplayNameLength);
    platform::TakeOnlyWindows1252(edtNam);
    edtIP = Field(this, "edtIP", "127.0.0.1");
    edtPeerNam = Field(this, "edtPeerNam", "?");
    edtPeerNam->setReadOnly(true);
    edtPeerIP = Field(this, "edtPeerIP");
    memoMsg = new QPlainTextEdit(this);
    memoMsg->setObjectName("memoMsg");
    memoMsg->setReadOnly(true);
    edtMsg = Field(this, "edtMsg");
    edtPrt = Field(this, "edtPrt", "12001");
    btnSend = new QPushButton("Send", this);
    btnSend->setObjectName("btnSend");
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->hide();
    btnXBug = new QPushButton("?", this);
    btnXBug->setObjectName("btnXBug");
    btnXBug->hide();
    msgTimer = new QTimer(this);
    msgTimer->setObjectName("msgTimer");
    // Four ticks a second, though none before FormShow starts the timer.
    msgTimer->setInterval(250);

    auto* layout = new QGridLayout(this);
    // Puts a label in the first column and stretches the field over the other two, which the row
    // of buttons uses separately.
    const auto row = [&](int r, const char* caption, QWidget* field) {
        layout->addWidget(new QLabel(caption, this), r, 0);
        layout->addWidget(field, r, 1, 1, 2);
    };
    row(0, "Your Name:", edtNam);
    row(1, "Your IP:", edtIP);
    row(2, "Opponent Name:", edtPeerNam);
    row(3, "Opponent IP:", edtPeerIP);
    layout->addWidget(memoMsg, 4, 0, 1, 3);
    row(5, "Send Msg:", edtMsg);
    row(6, "Comm Port:", edtPrt);
    layout->addWidget(btnCancel, 7, 0);
    layout->addWidget(btnXBug, 7, 1);
    layout->addWidget(btnSend, 7, 2);

    connect(btnSend, &QPushButton::clicked, this, &TTCPNetPlay::btnSendClick);
    connect(btnCancel, &QPushButton::clicked, this, &TTCPNetPlay::btnCancelClick);
    connect(btnXBug, &QPushButton::clicked, this, &TTCPNetPlay::btnXBugClick);
    connect(edtNam, &QLineEdit::textChanged, this, &TTCPNetPlay::edtNamChange);
    connect(msgTimer, &QTimer::timeout, this, &TTCPNetPlay::msgTimerTimer);
}

TTCPNetPlay::~TTCPNetPlay() {
    // Stopped first so that no tick comes during the teardown; the connections go last, after the
    // queue has had its time to finish.
    msgTimer->stop();
    // What is still on its way goes a while yet (the main window's close has let the last sends
    // go already, unless the window goes without it).
    netSendQueue().finishSending(kNetLastSendsMs);
    StopNetConnections();
}

void TTCPNetPlay::AddMessageLine(const std::string& line) {
    QTextCursor cursor(memoMsg->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, which the first line fills. The lines are counted,
    // since the text cannot tell: the host's greeting starts with an empty line, and the next one
    // must still go below it.
    if (m_messageLines > 0) {
        cursor.insertBlock();
    }
    cursor.insertText(Text(line));
    ++m_messageLines;
    memoMsg->ensureCursorVisible();
}

void TTCPNetPlay::SetSendEnabled(bool enabled) {
    btnSend->setEnabled(enabled);
}

void TTCPNetPlay::ClearChatEntry() {
    edtMsg->clear();
}

void TTCPNetPlay::ShowArrowCursor() {
    SetScreenCursor(ScreenCursor::Default);
}

void TTCPNetPlay::ShowBusyCursor() {
    SetScreenCursor(ScreenCursor::HourGlass);
}

void TTCPNetPlay::ClearMessages() {
    memoMsg->clear();
    // The count has to go back with the text, or the next message would start below a blank line.
    m_messageLines = 0;
}

void TTCPNetPlay::ShowOpponent(const std::string& name, const std::string& address) {
    edtPeerNam->setText(Text(name));
    edtPeerIP->setText(Text(address));
}

void TTCPNetPlay::ShowListeningControls() {
    btnSend->setEnabled(false);
    for (QLineEdit* field : {edtNam, edtIP, edtPrt}) {
        field->setEnabled(false);
    }
}

void TTCPNetPlay::ShowGameStartedControls() {
    btnCancel->hide();
    // The same button served as "Listen" or "Connect" during the setup; from here on it sends
    // chat.
    btnSend->setText("Send");
    btnSend->setEnabled(true);
    for (QLineEdit* field : {edtNam, edtIP, edtPeerNam, edtPeerIP, edtPrt}) {
        field->setEnabled(false);
    }
}

void TTCPNetPlay::CloseNetPlayWindow() {
    // Goes through closeEvent like a close by the user, so FormCloseQuery can still refuse it.
    close();
}

void TTCPNetPlay::setFieldsEnabled(bool enabled) {
    // The casts give the braced list a single element type, which the loop needs. The opponent's
    // address and the port are left out; FormShow sets those two itself.
    for (QWidget* control : {static_cast<QWidget*>(btnSend), static_cast<QWidget*>(edtNam),
                             static_cast<QWidget*>(edtIP), static_cast<QWidget*>(edtPeerNam)}) {
        control->setEnabled(enabled);
    }
}

void TTCPNetPlay::FormShow() {
    // No tick may run while the state is half reset; the timer starts again as the last step.
    msgTimer->stop();
    // What the last game still had on its way is sent on, but nothing of it is told here.
    netSendQueue().forgetOutcomes();
    ShowArrowCursor();
    setFieldsEnabled(true);
    edtPrt->setEnabled(true);
    // On a negative result the name and own address fields keep what they show.
    if (ReadLocalHostAddress() >= 0) {
        // The host name only fills in for a missing name, so one typed earlier is kept.
        if (netPlay.displayName.empty()) {
            netPlay.displayName = netPlay.hostName;
        }
        platform::ShowStoredText(edtNam, Text(netPlay.displayName));
        edtIP->setText(Text(netPlay.ownIP));
    }
    ForgetOpponent();
    netPlay.NetState = 1;
    ClearMessages();
    if (netPlay.isHost != 0) {
        AddMessageLine("");
        AddMessageLine("Check your IP Address and Port");
        AddMessageLine("Click [Listen] when ready.");
        btnSend->setText("Listen");
        edtPeerNam->setText("?");
        edtPeerIP->setText("?");
        // The host cannot edit either opponent field, whereas a guest has to type the address to
        // connect to, so that field is open in the other branch.
        edtPeerNam->setEnabled(false);
        edtPeerIP->setEnabled(false);
    } else {
        AddMessageLine("Enter your opponent's IP address and press [Connect]");
        btnSend->setText("Connect");
        edtPeerNam->setText("?");
        edtPeerNam->setEnabled(false);
        edtPeerIP->setEnabled(true);
    }
    // The port must be in its field before the next line, which reads it back from there.
    edtPrt->setText(QString::number(netPlay.port));
    ListenOnPortField(*this, platform::ToWindows1252(edtPrt->text()));
    msgTimer->start();
}

NetPlayFields TTCPNetPlay::fields() const {
    // The values follow the order of the members of NetPlayFields: own address, opponent's
    // address, port, message. They are taken at the moment of the call, so later typing does not
    // reach them.
    return {platform::ToWindows1252(edtIP->text()), platform::ToWindows1252(edtPeerIP->text()),
            platform::ToWindows1252(edtPrt->text()), platform::ToWindows1252(edtMsg->text())};
}

void TTCPNetPlay::LetLastSendsGo() {
    // Leaving comes before the look at the queue, so that anything it queues is waited for as
    // well.
    if (netPlay.NetState == 3) {
        NetPlayLeave(fields(), NetDisplayNameOf(edtNam->text()));
    }
    if (!netSendQueue().sending()) {
        return;
    }
    QProgressDialog sending("Sending to the opponent...", "Give Up", 0, 100, parentWidget());
    sending.setObjectName("NetLastSends");
    sending.setWindowTitle("NetPlay");
    sending.setWindowModality(Qt::ApplicationModal);
    // Reaching 100 percent must not close or reset the dialog; the poll ends it once the queue has
    // stopped sending.
    sending.setAutoClose(false);
    sending.setAutoReset(false);
    sending.setMinimumDuration(0);
    QTimer poll;
    poll.setInterval(100);
    connect(&poll, &QTimer::timeout, &sending, [&sending] {
        if (!netSendQueue().sending()) {
            sending.done(QDialog::Accepted);
            return;
        }
        const NetSendProgress progress = netSendQueue().progress();
        // Until a file of known size is on its way, the bar and the first label stay as they are;
        // the check also keeps the division from a zero total.
        if (progress.file && progress.total > 0) {
            // Multiplied before dividing: 300 of 1200 gives 30000 / 1200 = 25.
            sending.setValue(static_cast<int>(progress.taken * 100 / progress.total));
            sending.setLabelText(
                QString("Sending the battle to the opponent before Yarrowick closes: %1 of %2 KB")
                    .arg(progress.taken / 1024)
                    .arg(progress.total / 1024));
        }
    });
    poll.start();
    sending.exec();
    // Giving up ends the wait early, so the queue is told to stop; when the poll has ended the
    // dialog there is nothing left to send.
    if (sending.wasCanceled()) {
        netSendQueue().stop();
    }
}

void TTCPNetPlay::btnSendClick() {
    NetSendClick(*this, fields());
}

bool TTCPNetPlay::FormCloseQuery() {
    // Both refusals come before NetPlayLeave, so a close that is called off does not leave the
    // game.
    if (!NetPlayMayClose()) {
        return false;
    }
    // A game under way is offered to be saved before its battle goes.
    TMainForm* main = Forms().MainForm;
    if (netPlay.NetState == 3 && main != nullptr && main->ConfirmSaveBattle() == 0) {
        return false;
    }
    NetPlayLeave(fields(), NetDisplayNameOf(edtNam->text()));
    return true;
}

void TTCPNetPlay::FormClose() {
    msgTimer->stop();
    // The result decides the main window's state: either the battle is unloaded, or it stays and
    // only the menus are unlocked.
    const bool battleEnded = NetPlayClosed();
    if (TMainForm* main = Forms().MainForm) {
        if (battleEnded) {
            main->SetBattleLoaded(0);
        } else {
            main->UnlockNetPlayMenus();
        }
    }
}

void TTCPNetPlay::btnCancelClick() {
    close();
}

void TTCPNetPlay::btnXBugClick() {
    GameWindow().CloseNewGameOk();
}

void TTCPNetPlay::edtNamChange() {
    // Runs at each change of the text, so netPlay holds the name as it now stands and the next
    // FormShow can offer it again.
    netPlay.displayName = NetDisplayNameOf(edtNam->text());
}

void TTCPNetPlay::msgTimerTimer() {
    // Stopped for the length of the tick, so that an event loop run inside NetTimerTick cannot
    // begin a second one.
    msgTimer->stop();
    // The timer runs on after a failing message; the error goes to the application's hook.
    struct Restart {
        TTCPNetPlay* form;
        ~Restart() {
            // The destructor runs on a normal return and on an exception alike. A window closed
            // during the tick is no longer visible, and its timer stays stopped.
            if (form->isVisible()) {
                form->msgTimer->start();
            }
        }
    } restart{this};
    NetTimerTick();
}

void TTCPNetPlay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window manager showing the window again (restored, mapped anew) sets nothing up.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// The base handler is not called, because QDialog's own would call reject(), which here leads back
// to close().
void TTCPNetPlay::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TTCPNetPlay::reject() {
    // Escape would otherwise hide the dialog without the questions and clean-up in closeEvent.
    close();
}

}  // namespace yrk
