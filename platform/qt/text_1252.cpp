#include "platform/qt/text_1252.h"

#include "platform/core/windows_1252.h"

namespace platform {

QString FromWindows1252(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        out.append(
            QChar(static_cast<char16_t>(CodePointOfWindows1252(static_cast<unsigned char>(c)))));
    }
    return out;
}

std::string ToWindows1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        out.push_back(Windows1252ByteOf(ch.unicode()));
    }
    return out;
}

}  // namespace platform
