/*
 * Reads and writes the big-endian numbers, zero-ended texts and colours of the scenario files, and
 * copies whole files. Readers work on bytes held in memory and writers collect theirs there, so
 * the disk is touched only by open, saveTo and the two file functions at the end. Read failures
 * gather in the reader, so a caller can read many fields and check failed() once. Fields carry no
 * tags: they must be read in the order and form they were written.
 */
#include "scenario/binary_io.h"

#include "platform/core/safe_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace scenario {

BinaryReader::BinaryReader(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

bool BinaryReader::open(const std::string& path, std::size_t maxBytes) {
    // Starting afresh lets one reader open several files in turn, even after a failure.
    m_pos = 0;
    m_failed = false;
    if (!platform::ReadWholeFile(path, m_bytes, maxBytes)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool BinaryReader::readZeroEnded(std::string& text, std::size_t maxLength) {
    text.clear();
    if (m_failed || m_pos >= m_bytes.size()) {
        m_failed = true;
        return false;
    }
    const std::uint8_t* start = m_bytes.data() + m_pos;
    const std::size_t left = m_bytes.size() - m_pos;
    const void* zero = std::memchr(start, 0, left);
    if (zero == nullptr) {
        m_pos = m_bytes.size();
        m_failed = true;
        return false;
    }
    const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - start);
    // Only the kept text is cut, not the distance moved: \"ABCDE\" and its zero with a maxLength
    // of 3 give \"ABC\" and move on 6 bytes, to the start of the next field.
    text.assign(reinterpret_cast<const char*>(start), std::min(length, maxLength));
    m_pos += length + 1;
    return true;
}

void BinaryWriter::writeBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + size);
}

bool BinaryWriter::saveTo(const std::string& path) const {
    return platform::WriteFileSafely(path, m_bytes);
}

void WriteInt16(BinaryWriter& out, int value) {
    out.writeByte((value >> 8) & 0xFF);
    out.writeByte(value & 0xFF);
}

int ReadInt16(BinaryReader& in) {
    std::uint8_t h = 0;
    std::uint8_t l = 0;
    if (!in.readByte(h) || !in.readByte(l)) {
        return 0;
    }
    // -2 is written as FF FE and comes back as 254 - 256 = -2. Only -256..-1 come back negative,
    // as other high bytes are read as unsigned.
    return h == 0xFF ? l - 256 : h * 256 + l;
}

void BinaryWriter::noteText(std::string_view text) {
    const std::size_t zero = text.find('\0');
    // The first fault is kept, and the message quotes that text up to its zero byte.
    if (zero != std::string_view::npos && m_textFault.empty()) {
        m_textFault = "The text \"" + std::string(text.substr(0, zero)) +
                      "\" holds a zero byte, which no text of the file can hold.";
    }
}

void WriteCString(BinaryWriter& out, std::string_view text) {
    // The text is written even when it holds a zero byte. saveTo does not look at the fault, so a
    // caller has to check textFault() before saving.
    out.noteText(text);
    out.writeBytes(text.data(), text.size());
    out.writeByte(0);
}

std::string ReadCString(BinaryReader& in, int maxLength) {
    std::string text;
    // A negative maxLength would turn into a huge size; as 0 it gives an empty text while the
    // stored one is still passed over.
    in.readZeroEnded(text, static_cast<std::size_t>(std::max(maxLength, 0)));
    return text;
}

void WriteStreamInt16(BinaryWriter& out, int value) {
    WriteInt16(out, value);
}

int ReadWord16BE(BinaryReader& in) {
    std::uint8_t h = 0;
    std::uint8_t l = 0;
    if (!in.readByte(h) || !in.readByte(l)) {
        return 0;
    }
    // Unlike ReadInt16 this has no negative values: FF FF gives 65535 here and -1 there.
    return h * 256 + l;
}

std::int32_t ReadStreamInt32(BinaryReader& in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t b = 0;
        if (!in.readByte(b)) {
            // A value cut short by the end gives 0, not the bytes read so far; failed() tells it
            // from a real 0.
            return 0;
        }
        v = (v << 8) | b;
    }
    return static_cast<std::int32_t>(v);
}

void WriteStreamInt32(BinaryWriter& out, std::int32_t value) {
    // Shifting the unsigned form gives the two's complement bytes: -2 becomes FF FF FF FE, which
    // ReadStreamInt32 turns back into -2.
    auto v = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.writeByte(static_cast<int>((v >> shift) & 0xFF));
    }
}

void WriteStreamCString(BinaryWriter& out, std::string_view text, int count) {
    std::size_t n = text.size();
    if (count >= 0 && static_cast<std::size_t>(count) < n) {
        n = static_cast<std::size_t>(count);
    }
    // Only the part really written is checked, so a zero byte beyond count is no fault.
    out.noteText(text.substr(0, n));
    out.writeBytes(text.data(), n);
    out.writeByte(0);
}

std::string ReadFixedString(BinaryReader& in, int count) {
    int limit = count == -1 ? 10000 : count;
    std::string text;
    // The end is tested before each read, so running out of bytes does not mark the reader failed.
    // With a count of 3 and \"ABC\" plus a zero stored, the loop stops at the limit and the zero
    // is the next byte read.
    while (static_cast<int>(text.size()) < limit && !in.atEnd() && !in.failed()) {
        int c = in.readByte();
        if (c == 0) {
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    return text;
}

void UnpackColour(std::uint32_t colour, int bytes[4]) {
    // Dividing by 2^24, 2^16 and 2^8 peels off one byte at a time: 0x11223344 gives 17, 34, 51,
    // 68.
    bytes[0] = static_cast<int>(colour / 16777216u);
    std::uint32_t rest = colour % 16777216u;
    bytes[1] = static_cast<int>(rest / 65536u);
    rest %= 65536u;
    bytes[2] = static_cast<int>(rest / 256u);
    bytes[3] = static_cast<int>(rest % 256u);
}

void WriteColour(BinaryWriter& out, std::uint32_t colour) {
    int b[4];
    UnpackColour(colour, b);
    for (int v : b) {
        out.writeByte(v);
    }
}

std::uint32_t ReadColour(BinaryReader& in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t b = 0;
        if (!in.readByte(b)) {
            return 0;
        }
        v = (v << 8) | b;
    }
    return v;
}

int FileExistsForRead(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return 0;
    }
    std::fclose(f);
    return 1;
}

int CopyFileBlocks(const std::string& source, const std::string& target) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (in == nullptr) {
        return -1;
    }
    // The copy goes through a SafeWriter, so each way out below must end in discard or commit.
    platform::SafeWriter out(target);
    if (!out.open()) {
        std::fclose(in);
        return -2;
    }
    std::vector<unsigned char> buffer(64000);
    bool good = true;
    for (;;) {
        std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n > 0 && !out.write(buffer.data(), n)) {
            good = false;
            break;
        }
        // A short block means the end or a read error, and ferror tells which. A file of exactly
        // 128000 bytes takes a third read, which gives 0 bytes and ends the loop.
        if (n < buffer.size()) {
            good = std::ferror(in) == 0;
            break;
        }
    }
    std::fclose(in);
    if (!good) {
        out.discard();
        return -3;
    }
    return out.commit() ? 1 : -3;
}

}  // namespace scenario
