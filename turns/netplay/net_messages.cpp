/*
 * Builds and reads the network messages, which are made of a leading type number, big-endian
 * integers and length-prefixed text. The encoders append fields in the order ReadNetMessage takes
 * them off a connection, so a change on one side needs the same change on the other. File bytes go
 * through ReceiveGameFile to a writer that is committed once all have arrived. A complete message
 * is offered to the keep callback, and its verdict goes back to the sender as the answer.
 * DecodeNetMessage runs bytes in memory through the same reader by way of MemoryConnection.
 */
#include "turns/netplay/net_messages.h"

#include "battle/state/game_state.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "platform/core/tcp.h"
#include "turns/netplay/net_timing.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

namespace yrk {
namespace {

// Most significant byte first, whatever the machine's own order: 258 goes out as 0, 0, 1, 2. The
// unsigned copy makes the shifts of a negative value well defined.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
    }
}

// A character outside 7-bit ASCII travels as "?".
void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    PutInt32(out, static_cast<std::int32_t>(text.size()));
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(byte < 0x80 ? byte : static_cast<std::uint8_t>('?'));
    }
}

void PutInts(std::vector<std::uint8_t>& out, const std::vector<int>& ints) {
    PutInt32(out, static_cast<std::int32_t>(ints.size()));
    for (int value : ints) {
        PutInt32(out, value);
    }
}

bool GetInt32(platform::TcpConnection& in, int& value) {
    std::uint8_t bytes[4];
    if (!in.readExact(bytes, 4)) {
        return false;
    }
    const std::uint32_t bits = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                               (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool GetText(platform::TcpConnection& in, std::string& text) {
    int length = 0;
    // The limit is tested before the string is sized, so a wrong length cannot ask for a huge
    // allocation.
    if (!GetInt32(in, length) || length < 0 || length > kMaxNetTextLength) {
        return false;
    }
    text.assign(static_cast<std::size_t>(length), '\0');
    return in.readExact(text.data(), text.size());
}

bool GetInts(platform::TcpConnection& in, std::vector<int>& ints) {
    int count = 0;
    if (!GetInt32(in, count) || count < 0 || count > kMaxNetIntCount) {
        return false;
    }
    ints.assign(static_cast<std::size_t>(count), 0);
    return std::all_of(ints.begin(), ints.end(), [&](int& value) { return GetInt32(in, value); });
}

// Game setup values inside their ranges; the host's side is not checked (any value but 1 makes
// the joiner play side 1).
bool GameSetupValid(const net_play_data_struct& element) {
    // The scenario must be a bare file name: text that BareFileName would shorten no longer equals
    // it and fails. Indexes 4 to 6 need the seven entries ReadNetMessage has put there; they hold
    // the two breaking points and the weather.
    const auto bare = platform::BareFileName(element.msgText);
    const std::vector<int>& v = element.msgInts;
    return bare && *bare == element.msgText && v[4] >= 0 && v[5] >= 0 && v[6] >= weatherClear &&
           v[6] <= weatherHeavySnow;
}

// Reads the token after a message's fields into token. A sender that closes where it would
// stand sends none, which only a message without bytes to follow may do.
bool GetToken(platform::TcpConnection& in, std::string& token, bool mayEnd) {
    std::uint8_t tag[4];
    const platform::TcpConnection::Read read = in.readExactOrEnd(tag, 4);
    if (read == platform::TcpConnection::Read::Ended) {
        return mayEnd;
    }
    const std::uint32_t bits = (std::uint32_t{tag[0]} << 24) | (std::uint32_t{tag[1]} << 16) |
                               (std::uint32_t{tag[2]} << 8) | std::uint32_t{tag[3]};
    int length = 0;
    if (read != platform::TcpConnection::Read::Whole ||
        static_cast<std::int32_t>(bits) != kNetTokenTag || !GetInt32(in, length) || length < 0 ||
        length > kMaxNetTokenLength) {
        return false;
    }
    token.assign(static_cast<std::size_t>(length), '\0');
    return in.readExact(token.data(), token.size());
}

// How a file's arrival is seen: its deadline moves with every piece, an answering sender hears
// now and then that it is still arriving, and each quarter is said.
class FileProgress {
public:
    // Keeps references to the connection and to showLine, so both must outlive the object; the
    // first deadline is set here, before any file byte has come.
    FileProgress(platform::TcpConnection& in, bool answering, std::size_t size,
                 const std::function<void(const std::string&)>& showLine)
        : m_in(in),
          m_answering(answering),
          m_size(size),
          m_showLine(showLine),
          m_lastWord(NetNowMs()) {
        m_in.setDeadlineFromNowMs(kNetFileStallMs);
    }

    void arrived(std::size_t n) {
        m_done += n;
        m_in.setDeadlineFromNowMs(kNetFileStallMs);
        const long long now = NetNowMs();
        // Sent at intervals rather than per piece; the sender of a file without a size gets none,
        // as answering is false then.
        if (m_answering && now - m_lastWord >= kNetStillReceivingEveryMs) {
            m_in.writeAll(&kNetStillReceiving, 1);
            m_lastWord = now;
        }
        // Compares whole quarters: of 1000 bytes, 250 give quarter 1 and 600 give quarter 2, each
        // said once. A large piece can skip a quarter, and the end itself is left out because
        // m_done then equals m_size.
        if (m_size > 0 && m_done < m_size && m_done * 4 / m_size > m_quarters) {
            m_quarters = m_done * 4 / m_size;
            m_showLine(BattleProgressLine("Received", m_done, m_size));
        }
    }

private:
    platform::TcpConnection& m_in;
    bool m_answering;
    std::size_t m_size;
    const std::function<void(const std::string&)>& m_showLine;
    long long m_lastWord;
    std::size_t m_done = 0;
    std::size_t m_quarters = 0;
};

// Streams the file bytes into the net game file: size of them, or (none) all up to the close;
// true when all arrived and the file was written.
bool ReceiveGameFile(platform::TcpConnection& in, std::optional<std::size_t> size,
                     const std::string& path,
                     const std::function<void(const std::string&)>& showLine) {
    platform::SafeWriter writer(path);
    if (!writer.open()) {
        return false;
    }
    bool received = false;
    FileProgress progress(in, size.has_value(), size.value_or(0), showLine);
    if (size) {
        std::vector<std::uint8_t> buffer(kNetFilePieceBytes);
        std::size_t left = *size;
        while (left > 0) {
            const std::size_t piece = std::min(left, buffer.size());
            if (!in.readExact(buffer.data(), piece) || !writer.write(buffer.data(), piece)) {
                break;
            }
            left -= piece;
            progress.arrived(piece);
        }
        received = left == 0;
    } else {
        received = in.readToEnd(kMaxNetFileBytes, [&](const std::uint8_t* data, std::size_t n) {
            progress.arrived(n);
            return writer.write(data, n);
        });
    }
    // A file cut short is discarded, and commit is reached just when all its bytes were both read
    // and written.
    if (!received) {
        writer.discard();
        return false;
    }
    return writer.commit();
}

// A connection over bytes in memory.
class MemoryConnection : public platform::TcpConnection {
public:
    // The bytes are held by reference and must outlive the connection; DecodeNetMessage keeps to
    // this by using it within its own call.
    MemoryConnection(const std::vector<std::uint8_t>& bytes, std::string address, int port)
        : m_bytes(bytes), m_address(std::move(address)), m_port(port) {}

    bool readExact(void* data, std::size_t size) override {
        // m_pos never passes the end, so the subtraction cannot wrap. A short read uses up what is
        // left, and later reads of one byte or more fail too.
        if (m_bytes.size() - m_pos < size) {
            m_pos = m_bytes.size();
            return false;
        }
        std::memcpy(data, m_bytes.data() + m_pos, size);
        m_pos += size;
        return true;
    }
    bool readToEnd(std::size_t maxBytes,
                   const std::function<bool(const std::uint8_t*, std::size_t)>& sink) override {
        const std::size_t size = m_bytes.size() - m_pos;
        const std::uint8_t* data = m_bytes.data() + m_pos;
        m_pos = m_bytes.size();
        return size <= maxBytes && (size == 0 || sink(data, size));
    }
    Read readExactOrEnd(void* data, std::size_t size) override {
        if (size > 0 && m_pos == m_bytes.size()) {
            return Read::Ended;
        }
        return readExact(data, size) ? Read::Whole : Read::Failed;
    }
    // Accepts and drops the bytes, so the answer ReadNetMessage writes at its end has no effect
    // for a message in memory.
    bool writeAll(const void*, std::size_t) override { return true; }
    void setDeadlineFromNowMs(long long) override {}
    std::string remoteAddress() const override { return m_address; }
    int remotePort() const override { return m_port; }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_pos = 0;
    std::string m_address;
    int m_port;
};

}  // namespace

std::vector<std::uint8_t> EncodeTextMessage(const std::string& text) {
    std::vector<std::uint8_t> out;
    PutInt32(out, NetMsgText);
    PutText(out, text);
    return out;
}

std::vector<std::uint8_t> EncodeIntMessage(const std::vector<int>& ints) {
    std::vector<std::uint8_t> out;
    PutInt32(out, NetMsgInts);
    PutInts(out, ints);
    return out;
}

std::vector<std::uint8_t> EncodeEventMessage(const std::vector<int>& ints,
                                             const std::string& text) {
    std::vector<std::uint8_t> out;
    PutInt32(out, NetMsgEvent);
    PutInts(out, ints);
    PutText(out, text);
    return out;
}

std::vector<std::uint8_t> EncodeFileMessageHead(const std::string& path, std::size_t size,
                                                NetWire wire) {
    std::vector<std::uint8_t> out;
    PutInt32(out, NetMsgFile);
    PutText(out, platform::BareFileName(path).value_or(std::string()));
    // The plain form carries no size, and its reader takes file bytes up to the close; the other
    // forms must announce the size first.
    if (wire != NetWire::Plain) {
        PutInt32(out, static_cast<std::int32_t>(size));
    }
    return out;
}

std::vector<std::uint8_t> EncodeGameSetup(const std::string& scenarioFile,
                                          const std::string& hostName,
                                          const std::array<int, 7>& ints) {
    std::vector<std::uint8_t> out;
    PutInt32(out, NetMsgGameSetup);
    PutText(out, scenarioFile);
    PutText(out, hostName);
    // No count goes ahead of the seven values, unlike in PutInts, so the reader has to expect
    // exactly seven.
    for (int value : ints) {
        PutInt32(out, value);
    }
    return out;
}

std::vector<std::uint8_t> EncodeGameToken(const std::string& token) {
    std::vector<std::uint8_t> out;
    PutInt32(out, kNetTokenTag);
    // Cut to the limit GetToken accepts; a longer token would make the reader reject the whole
    // message.
    PutText(out, token.substr(0, kMaxNetTokenLength));
    return out;
}

std::string NewGameToken() {
    std::random_device device;
    // Two draws are joined into 64 bits and written as 16 hexadecimal digits, highest first and
    // with leading zeros kept.
    const std::uint64_t bits = (std::uint64_t{device()} << 32) | device();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    for (int shift = 60; shift >= 0; shift -= 4) {
        token.push_back(kDigits[(bits >> shift) & 0xF]);
    }
    return token;
}

NetTextCode TextCodeOf(const std::string& text) {
    static const std::array<std::pair<const char*, NetTextCode>, 5> kCodes{{
        {"YRKTXT", NetTextCode::Chat},
        {"YRK001", NetTextCode::Hello},
        {"YRK003", NetTextCode::Start},
        {"YRK007", NetTextCode::Left},
        {kNoBattleCode, NetTextCode::NoBattle},
    }};
    NetTextCode code = NetTextCode::None;
    std::size_t first = std::string::npos;
    for (const auto& [name, value] : kCodes) {
        const std::size_t at = text.find(name);
        // The code standing earliest in the text wins, not the first in the table: a text with
        // YRK003 at 0 and YRKTXT at 7 gives Start. A missing name yields npos, which is never
        // below first.
        if (at < first) {
            first = at;
            code = value;
        }
    }
    return code;
}

std::string BattleProgressLine(const std::string& verb, std::size_t done, std::size_t size) {
    // Both figures round down: 1536 of 4096 bytes reads 37% and 1 of 4 KB. An empty file counts as
    // 100, which avoids dividing by zero.
    return "> " + verb + " " + std::to_string(size == 0 ? 100 : done * 100 / size) +
           "% of the battle (" + std::to_string(done / 1024) + " of " +
           std::to_string(size / 1024) + " KB)";
}

// The piece count is rounded up, so one byte beyond a full piece adds another stall limit, and an
// empty file adds none.
long long NetFileAnswerLimitMs(std::size_t fileBytes) {
    // The message up to its file within the listener's deadline, each piece within the stall
    // limit, then the answer.
    const auto pieces =
        static_cast<long long>((fileBytes + kNetFilePieceBytes - 1) / kNetFilePieceBytes);
    return platform::TcpServer::kMessageDeadlineMs + pieces * kNetFileStallMs +
           kNetAcknowledgeTimeoutMs;
}

std::array<int, 7> GameSetupInts(int hostSide) {
    // This order is the wire order: GameSetupValid checks entries 4 and 5 as breaking points and 6
    // as weather, so a moved entry would be tested against the wrong range.
    return {hostSide,
            gameSettings.fogOfWar,
            gameSettings.AIStyle,
            gameSettings.visibilityAlways,
            gameSettings.breakPoint[1],
            gameSettings.breakPoint[2],
            gameSettings.weather};
}

std::string NetGameFilePath() {
    return platform::ProgramPath("saved games/yrkRestore.ynet");
}

NetReadResult ReadNetMessage(platform::TcpConnection& connection,
                             const std::function<NetFileSender()>& awaitedFile,
                             const std::function<NetKeep(const NetReadResult&)>& keep,
                             const std::function<void(const std::string&)>& showLine) {
    NetReadResult result;
    // Without a callback the lines collect in result.windowLines; the lambda refers to the local
    // result and is used only during this call.
    const std::function<void(const std::string&)> show =
        showLine ? showLine
                 : std::function<void(const std::string&)>(
                       [&result](const std::string& line) { result.windowLines.push_back(line); });
    net_play_data_struct& element = result.element;
    element.msgState = NetMsgReceiving;
    element.senderIP = connection.remoteAddress();
    element.senderPort = connection.remotePort() & 0xFFFF;
    if (!GetInt32(connection, element.msgType)) {
        return result;
    }
    std::string& token = element.senderToken;
    bool read = false;
    switch (element.msgType) {
        case NetMsgText:
            // A Hello text ends the message without a token, so GetToken is skipped for it instead
            // of waiting for more bytes.
            read = GetText(connection, element.msgText) &&
                   (TextCodeOf(element.msgText) == NetTextCode::Hello ||
                    GetToken(connection, token, true));
            break;
        case NetMsgInts:
            read = GetInts(connection, element.msgInts) && GetToken(connection, token, true);
            break;
        case NetMsgEvent:
            read = GetInts(connection, element.msgInts) && GetText(connection, element.msgText) &&
                   GetToken(connection, token, true);
            break;
        case NetMsgFile: {
            // The sender's name of the file is read and not used: the file has one place here.
            std::string senderName;
            if (!GetText(connection, senderName)) {
                return result;
            }
            // Asked after the name because its wire form decides whether a size and a token come
            // next.
            const NetFileSender awaited = awaitedFile();
            std::optional<std::size_t> size;
            if (awaited.wire != NetWire::Plain) {
                int length = 0;
                if (!GetInt32(connection, length) || length < 0 ||
                    static_cast<std::size_t>(length) > kMaxNetFileBytes ||
                    !GetToken(connection, token, false)) {
                    return result;
                }
                size = static_cast<std::size_t>(length);
            }
            // Settled before the file is opened, so a sender that is not the awaited one leaves
            // the saved file as it is. The token is compared for the Answered form alone.
            if (awaited.address.empty() || connection.remoteAddress() != awaited.address ||
                (awaited.wire == NetWire::Answered && token != awaited.token)) {
                return result;
            }
            const std::string path = NetGameFilePath();
            const std::string name = platform::BareFileName(path).value_or(path);
            show("> File to create " + name);
            read = ReceiveGameFile(connection, size, path, show);
            if (read) {
                element.msgText = path;
                show("> Done " + name);
            } else {
                show("> The battle did not arrive whole; it was not taken.");
            }
            break;
        }
        case NetMsgGameSetup:
            // Seven entries exist before the reads, which GameSetupValid's fixed indexes rely on;
            // the chain below reads the fields in the order EncodeGameSetup wrote them.
            element.msgInts.assign(7, 0);
            read = GetText(connection, element.msgText) && GetText(connection, element.msgName) &&
                   std::all_of(element.msgInts.begin(), element.msgInts.end(),
                               [&](int& value) { return GetInt32(connection, value); }) &&
                   GameSetupValid(element) && GetToken(connection, token, true);
            break;
        default:
            break;
    }
    if (!read) {
        // Clears half-read fields, so the caller sees an empty element; the window lines already
        // gathered stay in the result.
        result.element = net_play_data_struct();
        return result;
    }
    element.msgState = NetMsgReady;
    result.complete = true;
    // The message is offered to keep before the answer is written, so that the sender learns
    // whether it was taken.
    const NetKeep kept = keep ? keep(result) : NetKeep(true);
    const std::uint8_t answer[2] = {
        kept.taken ? kNetAcknowledge : kNetRefusal,
        static_cast<std::uint8_t>(std::clamp(kept.helloRefusal, 0, 255))};
    // One byte when taken or when helloRefusal is negative, else the refusal is followed by its
    // number: a refusal with 3 sends two bytes, one with -1 sends one.
    connection.writeAll(answer, kept.taken || kept.helloRefusal < 0 ? 1 : 2);
    return result;
}

NetReadResult DecodeNetMessage(const std::vector<std::uint8_t>& bytes, const std::string& senderIP,
                               int senderPort, const std::function<NetFileSender()>& awaitedFile) {
    MemoryConnection connection(bytes, senderIP, senderPort);
    return ReadNetMessage(connection, awaitedFile);
}

}  // namespace yrk
