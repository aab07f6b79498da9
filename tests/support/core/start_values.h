#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace support {

// A program's start values, each named and reached through its variable, so that a test can
// set every one to what no start gives and then read what a start put.
class StartValues {
public:
    using Read = std::vector<std::pair<std::string, long long>>;

    template <class T>
    StartValues& add(std::string name, T& value) {
        m_values.push_back({std::move(name), &value});
        return *this;
    }

    // Moves every value off the one it holds.
    void dirty() const {
        for (const Entry& e : m_values) {
            std::visit([](auto* v) { *v = Moved(*v); }, e.value);
        }
    }

    Read read() const {
        Read read;
        for (const Entry& e : m_values) {
            read.emplace_back(
                e.name, std::visit([](auto* v) { return static_cast<long long>(*v); }, e.value));
        }
        return read;
    }

    // Each value of now that is not the one in expected, with both.
    static std::vector<std::string> Differing(const Read& now, const Read& expected) {
        std::vector<std::string> differing;
        for (std::size_t i = 0; i < now.size() && i < expected.size(); ++i) {
            if (now[i] != expected[i]) {
                differing.push_back(now[i].first + " " + std::to_string(now[i].second) +
                                    ", started " + std::to_string(expected[i].second));
            }
        }
        return differing;
    }

private:
    static bool Moved(bool v) { return !v; }
    static std::uint8_t Moved(std::uint8_t v) { return static_cast<std::uint8_t>(v + 101); }
    static int Moved(int v) { return v + 1001; }

    struct Entry {
        std::string name;
        std::variant<int*, bool*, std::uint8_t*> value;
    };
    std::vector<Entry> m_values;
};

}  // namespace support
