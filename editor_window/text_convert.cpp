/*
 * Turns 8-bit Windows-1252 text into a QString one byte at a time, taking 0x80..0x9F from a table
 * and letting the other bytes stand as code points.
 */
#include "editor_window/text_convert.h"

#include <array>

namespace cwr {

namespace {

// Code points of bytes 0x80..0x9F; the other bytes equal their code points.
constexpr std::array<char16_t, 32> highControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString FromWindows1252(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        // Where char is signed, byte 0x80 reads as negative; the cast makes it 128, so it passes
        // the range test and picks entry 0, the euro sign.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0) {
            result.append(QChar(highControls[byte - 0x80]));
        } else {
            result.append(QChar(byte));
        }
    }
    return result;
}

}  // namespace cwr
