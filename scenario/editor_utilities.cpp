/*
 * Small helpers for the editor: message boxes and sounds, integer lists, and a check of number
 * text. The message box and sound functions go through Services(), which throws when no services
 * are installed. The list and text functions depend on nothing but their arguments.
 */
#include "scenario/editor_utilities.h"

#include "platform/core/paths.h"
#include "scenario/editor_services.h"

#include <cstdint>
#include <limits>

namespace cwr {

namespace {

// The largest value and the index of its first occurrence; -1 and -1 for an empty list.
int MaxOfList(const std::vector<int>& list, int& index) {
    index = -1;
    int best = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // The index test takes the first element whatever its value, so a list of values below -1
        // still gives its true maximum.
        if (index < 0 || list[static_cast<std::size_t>(i)] > best) {
            best = list[static_cast<std::size_t>(i)];
            index = i;
        }
    }
    return best;
}

void RemoveAt(std::vector<int>& list, int index) {
    // SortParallelLists passes the key's index for the values list too, which may be shorter; such
    // an index is ignored.
    if (index >= 0 && index < static_cast<int>(list.size())) {
        list.erase(list.begin() + index);
    }
}

}  // namespace

int ShowMessageBox(const std::string& caption, const std::string& message, int kind) {
    return Services().showMessageBox(caption, message, kind);
}

bool PlayUISound(int sound, int mode) {
    const char* file = nullptr;
    if (sound == 5) {
        file = "sounds/yrk005.wav";
    } else if (sound == 11) {
        file = "sounds/yrk011.wav";
    }
    // An unknown sound or mode returns before Services() is called, so it gives false even when no
    // services are installed.
    if (file == nullptr || mode < 1 || mode > 3) {
        return false;
    }
    return Services().playSound(platform::ProgramPath(file), mode);
}

void AppendInt(std::vector<int>& list, int value) {
    list.push_back(value);
}

int MinOfList(const std::vector<int>& list, int& index) {
    index = -1;
    int best = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (index < 0 || list[static_cast<std::size_t>(i)] < best) {
            best = list[static_cast<std::size_t>(i)];
            index = i;
        }
    }
    return best;
}

// Selection sort: each pass moves the first smallest or largest key, and the value at the same
// index, to the new lists. Keys {3, 1, 2} with values {30, 10, 20} ascending give {1, 2, 3} and
// {10, 20, 30}. The time grows with the square of the length. The lists should be equally long:
// surplus values are dropped, and a key without a value adds none, which shifts later pairs.
void SortParallelLists(std::vector<int>& keys, std::vector<int>& values, char order) {
    std::vector<int> sortedKeys;
    std::vector<int> sortedValues;
    while (!keys.empty()) {
        if (keys.size() == 1) {
            sortedKeys.push_back(keys.front());
            if (!values.empty()) {
                sortedValues.push_back(values.front());
            }
            break;
        }
        int index = -1;
        if (order == 'D') {
            MaxOfList(keys, index);
        } else {
            MinOfList(keys, index);
        }
        sortedKeys.push_back(keys[static_cast<std::size_t>(index)]);
        if (index < static_cast<int>(values.size())) {
            sortedValues.push_back(values[static_cast<std::size_t>(index)]);
        }
        RemoveAt(keys, index);
        RemoveAt(values, index);
    }
    keys = std::move(sortedKeys);
    values = std::move(sortedValues);
}

bool IsIntegerText(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        pos = 1;
    }
    // Refuses an empty text and a lone sign.
    if (pos == text.size()) {
        return false;
    }
    // The negative limit is 2147483648, which does not fit in 32 bits, so it is worked out in 64.
    // "-2147483648" passes and "2147483648" does not.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value small enough that the 64-bit sum cannot overflow,
        // however long the text is.
        if (value > limit) {
            return false;
        }
    }
    return true;
}

}  // namespace cwr
