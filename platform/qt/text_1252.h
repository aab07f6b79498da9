#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// An 8-bit Windows-1252 text from a file or the network, for display.
QString FromWindows1252(std::string_view text);
// Display text as 8-bit Windows-1252 for a file; a character it cannot hold becomes '?'.
std::string ToWindows1252(const QString& text);

}  // namespace platform
