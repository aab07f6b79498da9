#pragma once

#include <QString>

#include <string_view>

namespace cwr {

// An 8-bit Windows-1252 string from a file as display text.
QString FromWindows1252(std::string_view text);

}  // namespace cwr
