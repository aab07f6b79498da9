#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace cwr {

// An 8-bit Windows-1252 string from a file as display text.
QString FromWindows1252(std::string_view text);
// Typed text as the 8-bit Windows-1252 string the battle stores; characters it cannot hold
// become '?'.
std::string ToWindows1252(const QString& text);

}  // namespace cwr
