#pragma once

#include <type_traits>

namespace yrk {

// Sets a flag for the life of an order and gives it back its earlier value at the end, however
// the order ends (an error that escapes it included), so that an order run inside another (a
// counter-attacker's advance inside a group step) leaves the outer order's flag as it was.
template <typename Flag>
class ScopedFlag {
public:
    explicit ScopedFlag(Flag& flag, std::type_identity_t<Flag> value = static_cast<Flag>(1))
        : m_flag(flag), m_earlier(flag) {
        m_flag = value;
    }
    ~ScopedFlag() { restore(); }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    // Gives the flag back its earlier value before the scope ends.
    void restore() const { m_flag = m_earlier; }

private:
    Flag& m_flag;
    Flag m_earlier;
};

}  // namespace yrk
