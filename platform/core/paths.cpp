/*
 * Locates the program folder, finds files below it whatever the case of their names, and converts
 * names between UTF-8 and Windows-1252. The conversions and the case folding mostly share one walk
 * over a name, which takes valid UTF-8 sequences whole and reads any other byte as a Windows-1252
 * character, so names in either spelling, or a mixture, can be handled. The program folder is one
 * string kept for the whole run, detected on first use and replaceable later.
 */
#include "platform/core/paths.h"

#include "platform/core/windows_1252.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string DetectProgramFolder() {
    std::error_code ec;
    // The link names the running executable itself, so the result does not depend on the working
    // directory; that directory is the fallback when the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "./";
    }
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string& ProgramFolderStore() {
    // Detection runs once, at the first call. Later changes go into this same string, so a
    // reference handed out earlier shows the new folder.
    static std::string folder = DetectProgramFolder();
    return folder;
}

// The length of the UTF-8 sequence at text[at] and its code point; 0 when it is not one.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Leads 0x80 to 0xC1 get 0: they are continuation bytes or could only begin an overlong
    // two-byte form. Leads above 0xF4 fall into the 3 case and are turned away by the next test.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                               : lead >= 0xE0                 ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) {
        return 0;
    }
    // The shift leaves just the lead's payload bits. For E2 82 AC the length is 3 and the mask
    // 0x0F, giving 2, then 0x82, then 0x20AC, the euro sign.
    code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are refused, so their bytes are
    // read singly as Windows-1252.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    return overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? 0 : length;
}

// The characters of a name: UTF-8 sequences, any other byte as its Windows-1252 character.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        // ASCII takes the single-byte way too. A visitor can therefore tell by a spelling of
        // length 1 that the byte was not part of a UTF-8 sequence.
        const std::size_t length =
            static_cast<unsigned char>(text[at]) < 0x80 ? 0 : Utf8Sequence(text, at, code);
        if (length == 0) {
            code = CodePointOfWindows1252(static_cast<unsigned char>(text[at]));
        }
        visit(code, length == 0 ? text.substr(at, 1) : text.substr(at, length));
        // After a failed sequence only one byte is passed over, so a valid sequence starting at
        // the next byte is still found.
        at += length == 0 ? 1 : length;
    }
}

// The lower case of an ASCII or Windows-1252 letter; any other character as it is.
char32_t LowerLetter(char32_t code) {
    // 0xD7 is the multiplication sign amid the capitals and has no lower case; 0xDF, a small
    // letter already, lies outside the range.
    if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) {
        return code + 0x20;
    }
    switch (code) {
        case 0x152:
        case 0x160:
        case 0x17D:
            return code + 1;
        case 0x178:
            return 0xFF;
        default:
            return code;
    }
}

// A name's characters with their case folded, alike for its UTF-8 and Windows-1252 spellings.
std::u32string FoldedLetters(std::string_view name) {
    std::u32string folded;
    ForEachCharacter(
        name, [&folded](char32_t code, std::string_view) { folded.push_back(LowerLetter(code)); });
    return folded;
}

// Writes at most three bytes, so the code must be below 0x10000. The callers pass code points of
// Windows-1252 characters, which all are.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The Windows-1252 text of a path; '?' for a character the code page lacks, noted in lacking.
std::string Windows1252Of(std::string_view path, bool& lacking) {
    std::string out;
    out.reserve(path.size());
    lacking = false;
    ForEachCharacter(path, [&](char32_t code, std::string_view spelled) {
        // Single bytes pass through unchanged. A question mark really in the path thus goes this
        // way and does not count as a lacking character.
        if (spelled.size() == 1) {
            out.push_back(spelled[0]);
            return;
        }
        const char byte = Windows1252ByteOf(code);
        lacking = lacking || byte == '?';
        out.push_back(byte);
    });
    return out;
}

}  // namespace

const std::string& ProgramFolder() {
    return ProgramFolderStore();
}

void SetProgramFolder(std::string folder) {
    if (folder.empty()) {
        folder = "./";
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    ProgramFolderStore() = std::move(folder);
}

std::string ToSlashes(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    return out;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast keeps bytes from 0x80 up from reaching tolower as negative values, for which
        // its behaviour is undefined.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string ResolveCaseInsensitive(const std::string& base, std::string_view relative) {
    std::string rel = ToSlashes(relative);
    std::string current = base;
    if (!current.empty() && current.back() != '/') {
        current += '/';
    }
    bool resolving = true;
    std::size_t start = 0;
    std::string result = current;
    // The bound includes rel.size() so that the last component, which has no separator after it,
    // also ends the loop; an empty one there adds nothing.
    while (start <= rel.size()) {
        std::size_t end = rel.find('/', start);
        if (end == std::string::npos) {
            end = rel.size();
        }
        std::string part = rel.substr(start, end - start);
        bool last = end >= rel.size();
        if (!part.empty()) {
            std::string chosen = part;
            if (resolving) {
                std::error_code ec;
                // An exact match wins without reading the folder, even if another entry differs
                // from it only by case.
                if (!fs::exists(result + part, ec)) {
                    bool found = false;
                    const std::u32string wanted = FoldedLetters(part);
                    // When several entries fold alike, the first one the system lists is taken. A
                    // folder that cannot be read counts as having no match.
                    for (fs::directory_iterator it(result.empty() ? "." : result, ec), stop;
                         !ec && it != stop; it.increment(ec)) {
                        std::string name = it->path().filename().string();
                        if (FoldedLetters(name) == wanted) {
                            chosen = name;
                            found = true;
                            break;
                        }
                    }
                    // After a miss there is no stored folder to search, so the remaining
                    // components are appended without touching the disk.
                    resolving = found;
                }
            }
            result += chosen;
            if (!last) {
                result += '/';
            }
        } else if (!last && result.back() != '/') {
            result += '/';
        }
        start = end + 1;
    }
    return result;
}

std::string ProgramPath(std::string_view relative) {
    return ResolveCaseInsensitive(ProgramFolder(), relative);
}

std::optional<std::string> BareFileName(std::string_view name) {
    std::size_t cut = name.find_last_of("\\/");
    // With no separator the whole name is kept. A name ending in a separator leaves nothing and is
    // refused below.
    std::string_view bare = cut == std::string_view::npos ? name : name.substr(cut + 1);
    if (bare.empty() || bare == "." || bare == "..") {
        return std::nullopt;
    }
    return std::string(bare);
}

std::string BareFileStem(std::string_view path) {
    std::string name = BareFileName(path).value_or("");
    std::size_t dot = name.rfind('.');
    // Only the last extension goes: "a.b.bmp" gives "a.b", and ".cfg" gives "".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return true;
    }
    fs::create_directories(path, ec);
    // The folder is looked at again instead of trusting the result of the creation, which is false
    // also when another process made the folder in between.
    return fs::is_directory(path, ec);
}

std::string FolderOf(const std::string& path) {
    // Only '/' separates here, so a path written with '\' must go through ToSlashes first.
    std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string PathAsWindows1252(std::string_view path) {
    bool lacking = false;
    return Windows1252Of(path, lacking);
}

std::optional<std::string> PathAsExactWindows1252(std::string_view path) {
    bool lacking = false;
    std::string text = Windows1252Of(path, lacking);
    return lacking ? std::nullopt : std::optional<std::string>(std::move(text));
}

std::string FileNameAsWindows1252(std::string_view path) {
    return PathAsWindows1252(BareFileName(path).value_or(std::string(path)));
}

std::optional<std::string> Utf8SpellingOfName(std::string_view name) {
    std::string out;
    bool respelled = false;
    ForEachCharacter(name, [&](char32_t code, std::string_view spelled) {
        const bool single = spelled.size() == 1;
        // ASCII arrives as single bytes as well, so only a single byte from 0x80 up marks the name
        // as respelled. The bytes "caf" E9 become "caf" C3 A9.
        respelled = respelled || (single && static_cast<unsigned char>(spelled[0]) >= 0x80);
        if (single) {
            AppendUtf8(out, code);
        } else {
            out.append(spelled);
        }
    });
    return respelled ? std::optional<std::string>(std::move(out)) : std::nullopt;
}

std::string Windows1252AsPath(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each byte is converted by itself with no look for UTF-8, so text that is UTF-8 already
        // would be encoded twice.
        AppendUtf8(out, CodePointOfWindows1252(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace platform
