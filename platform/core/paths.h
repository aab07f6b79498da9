#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program folder: the folder of the running executable, ending in '/'.
const std::string& ProgramFolder();
// Points the program folder elsewhere (tests, tools that lay out a folder).
void SetProgramFolder(std::string folder);

// Spells a path written with '\' with '/'.
std::string ToSlashes(std::string_view path);

// Resolves a relative path below base case-insensitively, folder by folder. Components that
// exist under another case take the stored spelling; the first missing component and everything
// after it are kept as written. Separators may be '\' or '/'. A stored name matches in its UTF-8
// spelling and in Windows-1252 bytes alike, letters of the code page folding their case.
std::string ResolveCaseInsensitive(const std::string& base, std::string_view relative);

// ResolveCaseInsensitive below the program folder.
std::string ProgramPath(std::string_view relative);

// Reduces an untrusted name to a bare file name (everything after the last '\' or '/').
// Refuses an empty result, "." and "..".
std::optional<std::string> BareFileName(std::string_view name);

// The bare file name of a path without its extension (from its last '.'); "" when refused.
std::string BareFileStem(std::string_view path);

// A path as the file system spells it (UTF-8) made into a Windows-1252 text, so that a message
// shown as Windows-1252 names the file rightly; a character the code page lacks becomes '?', and
// bytes that are not UTF-8 are kept.
std::string PathAsWindows1252(std::string_view path);
// The same, but nullopt when the path has a character the code page lacks.
std::optional<std::string> PathAsExactWindows1252(std::string_view path);
// The bare file name of a path (the path itself when it has none) for a Windows-1252 message.
std::string FileNameAsWindows1252(std::string_view path);
// A Windows-1252 text (a set name from a battle file) spelled as the file system spells names
// (UTF-8); PathAsExactWindows1252 gives it back.
std::string Windows1252AsPath(std::string_view text);
// The UTF-8 spelling of a file name with bytes outside UTF-8 sequences (each read as its
// Windows-1252 letter); nullopt when the name is UTF-8 already.
std::optional<std::string> Utf8SpellingOfName(std::string_view name);
// Creates a folder (and its parents) when missing; false when it cannot be made.
bool EnsureFolder(const std::string& path);

// The folder part of a path, ending in '/', or "" when it has none.
std::string FolderOf(const std::string& path);

// Case-insensitive comparison of two names (ASCII letters only fold).
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
