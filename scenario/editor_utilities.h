#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cwr {

// The editor's message box by kind (1 "Ok"; 2 "Yes", "No"; other "Yes", "No", "Cancel"):
// 1 for Yes or Ok, 7 for No, 2 for Cancel.
int ShowMessageBox(const std::string& caption, const std::string& message, int kind);

// Plays sound 5 (refusal, "yrk005.wav") or 11 (clipboard, "yrk011.wav") from "sounds/": mode 1
// asynchronous, 2 synchronous, 3 asynchronous unless a sound is playing. False for any other
// sound or mode, else the platform's result.
bool PlayUISound(int sound, int mode);

void AppendInt(std::vector<int>& list, int value);
// The smallest value and the index of its first occurrence; -1 and index -1 for an empty list.
int MinOfList(const std::vector<int>& list, int& index);
// Sorts keys descending for 'D', ascending otherwise, moving values along; equal keys keep their
// order.
void SortParallelLists(std::vector<int>& keys, std::vector<int>& values, char order);
// An optional sign and at least one digit, within the 32-bit range.
bool IsIntegerText(std::string_view text);

}  // namespace cwr
