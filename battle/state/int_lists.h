#pragma once

#include "battle/state/battle_records.h"

#include <vector>

namespace yrk {

// Index of the first element equal to the value, -1 when none.
int IndexOfInt(int value, const std::vector<int>& list);
// False and value 0 when empty; else takes the first element.
bool PopFirstInt(std::vector<int>& list, int& value);
// Removes the element at the index; nothing when the index is outside the list.
void RemoveIntAt(int index, std::vector<int>& list);
void ReverseIntList(std::vector<int>& list);
void ReverseMovePath(std::vector<move_path_struct>& path);
// The largest value and the index of its first occurrence; -1 and -1 for an empty list.
int MaxOfIntList(const std::vector<int>& list, int& index);
// Reorders a descending (equal values keep their order) and b by the same moves.
void SortPairsDescending(std::vector<int>& a, std::vector<int>& b);
// Permutes a at random (C run-time draws) and b, when not empty, by the same permutation.
void ShufflePairs(std::vector<int>& a, std::vector<int>& b);

}  // namespace yrk
