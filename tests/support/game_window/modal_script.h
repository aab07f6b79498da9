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

// The text of a message window: a QMessageBox's text or the game message box's message.
std::string ModalText(QWidget* modal);

// When the modal window is a message window (the game's message box or a QMessageBox): adds
// its text to texts, closes it with its first button and returns true; otherwise false.
bool AnswerMessageWithFirstButton(QWidget* modal, std::vector<std::string>& texts);

}  // namespace support
