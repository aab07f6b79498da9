/*
 * Small helpers on integer lists that the callers change in place. The two pair functions build
 * their result by repeatedly taking an element out of the input lists through RemoveIntAt, then
 * move the finished lists back. Both lists lose the same index at each turn, which keeps partners
 * together.
 */
#include "battle/state/int_lists.h"

#include "platform/core/random.h"

#include <algorithm>

namespace yrk {

int IndexOfInt(int value, const std::vector<int>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool PopFirstInt(std::vector<int>& list, int& value) {
    if (list.empty()) {
        value = 0;
        return false;
    }
    value = list.front();
    list.erase(list.begin());
    return true;
}

void RemoveIntAt(int index, std::vector<int>& list) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return;
    }
    list.erase(list.begin() + index);
}

void ReverseIntList(std::vector<int>& list) {
    std::reverse(list.begin(), list.end());
}

void ReverseMovePath(std::vector<move_path_struct>& path) {
    std::reverse(path.begin(), path.end());
}

// An empty list and a list whose maximum is -1 return the same value; only index tells them apart.
// The strict comparison keeps the first of equal values.
int MaxOfIntList(const std::vector<int>& list, int& index) {
    index = -1;
    if (list.empty()) {
        return -1;
    }
    index = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i] > list[static_cast<std::size_t>(index)]) {
            index = static_cast<int>(i);
        }
    }
    return list[static_cast<std::size_t>(index)];
}

// Selection by repeated maximum: a = {3, 7, 7} with b = {1, 2, 3} becomes {7, 7, 3} and {2, 3, 1}.
// Entries of b beyond a's length are dropped.
void SortPairsDescending(std::vector<int>& a, std::vector<int>& b) {
    std::vector<int> outA;
    std::vector<int> outB;
    while (!a.empty()) {
        if (a.size() == 1) {
            outA.push_back(a.front());
            if (!b.empty()) {
                outB.push_back(b.front());
            }
            break;
        }
        int index = 0;
        MaxOfIntList(a, index);
        outA.push_back(a[static_cast<std::size_t>(index)]);
        if (static_cast<std::size_t>(index) < b.size()) {
            outB.push_back(b[static_cast<std::size_t>(index)]);
        }
        RemoveIntAt(index, a);
        RemoveIntAt(index, b);
    }
    a = std::move(outA);
    b = std::move(outB);
}

// A non-empty b must be at least as long as a, or at() throws. With fewer than two elements no
// random number is drawn, so the stream does not advance.
void ShufflePairs(std::vector<int>& a, std::vector<int>& b) {
    if (a.size() < 2) {
        return;
    }
    const bool withPartners = !b.empty();
    std::vector<int> outA;
    std::vector<int> outB;
    while (!a.empty()) {
        const int e =
            platform::RandomBelow(platform::RandomStream::Crt, static_cast<int>(a.size()));
        outA.push_back(a.at(static_cast<std::size_t>(e)));
        if (withPartners) {
            outB.push_back(b.at(static_cast<std::size_t>(e)));
        }
        RemoveIntAt(e, a);
        if (withPartners) {
            RemoveIntAt(e, b);
        }
    }
    a = std::move(outA);
    if (withPartners) {
        b = std::move(outB);
    }
}

}  // namespace yrk
