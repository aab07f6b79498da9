#pragma once

#include <QString>

#include <string_view>

namespace platform {

// An 8-bit Windows-1252 text from a file or the network, for display.
QString FromWindows1252(std::string_view text);

}  // namespace platform
