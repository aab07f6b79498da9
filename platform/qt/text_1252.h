#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// An 8-bit Windows-1252 text from a file or the network, for display.
QString FromWindows1252(std::string_view text);
// A typed text as 8-bit Windows-1252; characters it cannot hold become '?'.
std::string ToWindows1252(const QString& text);

}  // namespace platform
