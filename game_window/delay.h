#pragma once

#include <functional>

namespace yrk {

// Waits the given milliseconds on the steady clock without running the message loop; what must be
// seen is painted before. Returns at once while developerMode is 2.
void DelayMs(int ms);

// While alive, DelayMs hands each wait to the given function instead of waiting (tests).
class DelayScope {
public:
    explicit DelayScope(std::function<void(int ms)> wait);
    ~DelayScope();
    DelayScope(const DelayScope&) = delete;
    DelayScope& operator=(const DelayScope&) = delete;

private:
    std::function<void(int)> m_previous;
};

}  // namespace yrk
