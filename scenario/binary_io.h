#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// An open file (or received message) to read: the whole content is held in memory. A read past
// the end marks the reader failed; a failed reader stays failed and reads give 0 / "".
class BinaryReader {
public:
    BinaryReader() = default;
    explicit BinaryReader(std::vector<std::uint8_t> bytes);

    // Opens a file read-only; false when it cannot be opened or read, or is larger than
    // maxBytes (the largest sensible file of its kind).
    bool open(const std::string& path, std::size_t maxBytes = std::size_t{320} << 20);

    // B: one byte; false (and failed) at the end, and once failed.
    bool readByte(std::uint8_t& value) {
        if (m_failed || m_pos >= m_bytes.size()) {
            m_failed = true;
            value = 0;
            return false;
        }
        value = m_bytes[m_pos++];
        return true;
    }
    int readByte() {
        std::uint8_t v = 0;
        readByte(v);
        return v;
    }
    // The bytes up to the next zero byte, which is passed over; the first maxLength of them go to
    // text. False (and failed, with text empty, at the end) when no zero byte follows.
    bool readZeroEnded(std::string& text, std::size_t maxLength);

    bool failed() const { return m_failed; }
    void markFailed() { m_failed = true; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

// A file (or message) being written: bytes collect in memory and reach the disk only through
// saveTo, which writes safely.
class BinaryWriter {
public:
    void writeByte(int value) { m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF)); }
    void writeBytes(const void* data, std::size_t size);
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

    // Writes the bytes to a temporary file and renames it over path; false, with the previous
    // file untouched, when anything fails.
    bool saveTo(const std::string& path) const;

    // Notes a text written: one holding a zero byte, which ends a text in every file, would be
    // read back cut there, and what follows taken for the next fields.
    void noteText(std::string_view text);
    // The sentence a save refuses with when a text held a zero byte; "" when none did.
    const std::string& textFault() const { return m_textFault; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::string m_textFault;
};

// W: bits 0..15 of value, high byte first.
void WriteInt16(BinaryWriter& out, int value);
// W: a high byte of 0xFF reads as low - 256, otherwise high * 256 + low.
int ReadInt16(BinaryReader& in);
// S: the bytes, then a zero byte.
void WriteCString(BinaryWriter& out, std::string_view text);
// S: reads up to and including the zero byte, keeping at most maxLength characters.
// The end of the file before the zero byte fails the reader.
std::string ReadCString(BinaryReader& in, int maxLength);

// UW, written with the same two bytes as W.
void WriteStreamInt16(BinaryWriter& out, int value);
// UW: high * 256 + low.
int ReadWord16BE(BinaryReader& in);
// L: four bytes, most significant first, signed.
std::int32_t ReadStreamInt32(BinaryReader& in);
void WriteStreamInt32(BinaryWriter& out, std::int32_t value);
// At most count characters (count < 0 or beyond the length: all), then a zero byte.
void WriteStreamCString(BinaryWriter& out, std::string_view text, int count);
// Up to count characters (-1: 10000), stopping before a zero byte (consumed) or at the end of
// the file (no failure). At the limit the terminator, if any, stays unread.
std::string ReadFixedString(BinaryReader& in, int count);

// C: the four bytes of a colour, most significant first.
void UnpackColour(std::uint32_t colour, int bytes[4]);
void WriteColour(BinaryWriter& out, std::uint32_t colour);
std::uint32_t ReadColour(BinaryReader& in);

// 1 when path can be opened for reading, else 0.
int FileExistsForRead(const std::string& path);

// Copies source to target in blocks of 64000 bytes: 1 on success, -1 when the source cannot be
// opened (no target is created), -2 when the target cannot be written, -3 when a read or a write
// fails part-way (the previous target is left as it was).
int CopyFileBlocks(const std::string& source, const std::string& target);

}  // namespace scenario
