#pragma once

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace support {

// Answers the modal windows a test opens, in order: each step runs on the next modal window
// that appears (found from the message loop that window runs). Steps left over when the script
// goes fail the test.
class ModalScript {
public:
    using Step = std::function<void(QWidget* modal)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& then(Step step);
    // Clicks the named button of the next modal window; the window's text is recorded.
    ModalScript& click(const char* buttonName);

    // The texts of the windows answered by click(), in order.
    std::vector<std::string> texts;
    std::size_t pending() const { return m_steps.size() - m_next; }

private:
    void poll();

    QTimer m_timer;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QWidget* m_last = nullptr;
};

// Runs answer on each modal window the game opens, once, from the message loop (every
// millisecond); a window still open while answer runs a nested loop is not answered again.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget* modal)> answer);
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

private:
    void poll();

    std::function<void(QWidget* modal)> m_answer;
    QTimer m_timer;
    QWidget* m_last = nullptr;
};

// The windows a battle opens as it plays.
enum class BattleWindow { Other, TurnMessage, TurnReport, VictoryScreen, MessageBox };

// Answers the window as a player who reads on: the turn message and the turn report go on, the
// victory screen closes, a message window gets its first button (its text added to texts, when
// given). Says which window it was; any other is left to the caller.
BattleWindow AnswerReadingOn(QWidget* modal, std::vector<std::string>* texts = nullptr);

// The text of a message window: a QMessageBox's text or the game message box's message.
std::string ModalText(QWidget* modal);

// When the modal window is a message window (the game's message box or a QMessageBox): adds
// its text to texts, closes it with its first button and returns true; otherwise false.
bool AnswerMessageWithFirstButton(QWidget* modal, std::vector<std::string>& texts);

}  // namespace support
