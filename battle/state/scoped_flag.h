#pragma once

namespace yrk {

// Sets a flag for the life of an order and gives it back its earlier value at the end, so that
// an order run inside another (a counter-attacker's advance inside a group step) leaves the
// outer order's flag as it was.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag, bool value = true) : m_flag(flag), m_earlier(flag) {
        m_flag = value;
    }
    ~ScopedFlag() { restore(); }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    // Gives the flag back its earlier value before the scope ends.
    void restore() const { m_flag = m_earlier; }

private:
    bool& m_flag;
    bool m_earlier;
};

}  // namespace yrk
