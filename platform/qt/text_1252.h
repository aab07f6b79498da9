#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// An 8-bit Windows-1252 text from a file or the network, for display.
QString FromWindows1252(std::string_view text);
// Display text back as 8-bit Windows-1252; a character the code page lacks becomes '?'.
std::string ToWindows1252(const QString& text);

}  // namespace platform
