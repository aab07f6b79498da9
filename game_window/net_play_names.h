#pragma once

#include <QString>

#include <string>

namespace yrk {

// The player's name as typed, in Windows-1252 and cut to the length the net messages allow.
std::string NetDisplayNameOf(const QString& typed);

}  // namespace yrk
