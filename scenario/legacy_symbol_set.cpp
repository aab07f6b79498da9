#include "scenario/legacy_symbol_set.h"

#include "platform/core/paths.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"

#include <cstdint>
#include <utility>

namespace scenario {
namespace {

// Header: magic, 3 unused bytes, T at 4, 24 unused, U at 30, then 50 unused up to 82.
constexpr std::size_t bytesBeforeTerrainCount = 3;
constexpr std::size_t bytesBeforeUnitCount = 24;
constexpr std::size_t bytesBeforeRecords = 50;
// A record: its name (1..25 bytes), 2 unused bytes and 12 L.
constexpr int longestRecordName = 25;
constexpr std::size_t shortestRecordBytes = 1 + 2 + 48;
// The largest legacy file read: its header and as many of the longest records as its counts hold.
constexpr std::size_t largestLegacySetBytes =
    1 + bytesBeforeTerrainCount + 2 + bytesBeforeUnitCount + 2 + bytesBeforeRecords +
    2 * std::size_t{0xFFFF} * (longestRecordName + 2 + 48);

void Skip(BinaryReader& in, std::size_t count) {
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        in.readByte();
    }
}

// The largest edge a control file's 16-bit word holds.
constexpr int largestStoredEdge = 0xFFFF;

void ReadRecord(BinaryReader& in, symDataType_struct& symbol) {
    symbol.name = ReadFixedString(in, longestRecordName);
    Skip(in, 2);
    for (symDataType_struct::Cell& c : symbol.cells) {
        c.left = ReadStreamInt32(in);
        c.top = ReadStreamInt32(in);
        c.right = ReadStreamInt32(in);
        c.bottom = ReadStreamInt32(in);
        // A cell with an edge outside what a control file holds has no picture: it starts at
        // -1, -1 and extreme edges become -1, so the converted control file means the same.
        bool outside = false;
        for (int edge : {c.left, c.top, c.right, c.bottom}) {
            outside = outside || edge < 0 || edge > largestStoredEdge;
        }
        if (outside) {
            c.left = -1;
            c.top = -1;
            for (int* edge : {&c.right, &c.bottom}) {
                if (*edge < -1 || *edge > largestStoredEdge) {
                    *edge = -1;
                }
            }
        }
    }
}

// Opens the file and reads the header up to the records; the counts are checked against the
// bytes left.
LegacySetRead OpenLegacyFile(const std::string& path, BinaryReader& in, int& terrainCount,
                             int& unitCount) {
    if (path.empty() || !in.open(path, largestLegacySetBytes)) {
        return LegacySetRead::CannotOpen;
    }
    if (in.readByte() != legacySymbolSetMagic) {
        return LegacySetRead::WrongMagic;
    }
    Skip(in, bytesBeforeTerrainCount);
    terrainCount = ReadWord16BE(in);
    Skip(in, bytesBeforeUnitCount);
    unitCount = ReadWord16BE(in);
    Skip(in, bytesBeforeRecords);
    return in.failed() ? LegacySetRead::Refused : LegacySetRead::Ok;
}

LegacySetRead ReadRecords(const std::string& path, bool units, SymbolSet& set) {
    BinaryReader in;
    int terrainCount = 0;
    int unitCount = 0;
    LegacySetRead opened = OpenLegacyFile(path, in, terrainCount, unitCount);
    if (opened != LegacySetRead::Ok) {
        return opened;
    }
    std::size_t records = static_cast<std::size_t>(terrainCount) + (units ? unitCount : 0);
    if (records * shortestRecordBytes > in.remaining()) {
        return LegacySetRead::Refused;
    }
    symDataType_struct skipped;
    for (int i = 0; units && i < terrainCount; ++i) {
        ReadRecord(in, skipped);
    }
    SymbolSet staging;
    int count = units ? unitCount : terrainCount;
    staging.symbols.resize(static_cast<std::size_t>(count));
    for (symDataType_struct& symbol : staging.symbols) {
        ReadRecord(in, symbol);
    }
    staging.symbolOrderList.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        staging.symbolOrderList[static_cast<std::size_t>(i)] = i;
    }
    if (in.failed() || !IsUsableSymbolList(staging, units ? unitSymbolKind : terrainSymbolKind)) {
        return LegacySetRead::Refused;
    }
    set.symbolCount = count;
    set.symbols = std::move(staging.symbols);
    set.symbolOrderList = std::move(staging.symbolOrderList);
    return LegacySetRead::Ok;
}

}  // namespace

LegacySetRead ReadLegacyTerrainRecords(const std::string& path, SymbolSet& set) {
    return ReadRecords(path, false, set);
}

LegacySetRead ReadLegacyUnitRecords(const std::string& path, SymbolSet& set) {
    return ReadRecords(path, true, set);
}

}  // namespace scenario

namespace cwr {
namespace {

// "<bare set name><extension>" in the symbol sets folder; "" for a name without a file name.
std::string LegacyPath(const std::string& setName, const char* extension) {
    std::optional<std::string> bare = platform::BareFileName(setName);
    return bare ? scenario::SymbolSetsFolderPath(*bare + extension) : std::string();
}

bool ReportLegacyRead(scenario::LegacySetRead result, const char* cannotOpen,
                      const char* wrongMagic, scenario::SetLoadReporter& report) {
    if (result == scenario::LegacySetRead::CannotOpen) {
        report.warning(cannotOpen);
    } else if (result == scenario::LegacySetRead::WrongMagic) {
        report.warning(wrongMagic);
    }
    return result == scenario::LegacySetRead::Ok;
}

}  // namespace

bool LoadLegacyTerrainSet(scenario::SymbolSet& set, scenario::SetLoadReporter& report) {
    std::string path = LegacyPath(terrainSetName, ".ter");
    if (!path.empty() && !scenario::FileExistsForRead(path)) {
        path = LegacyPath(terrainSetName, ".set");
    }
    return ReportLegacyRead(scenario::ReadLegacyTerrainRecords(path, set),
                            "Could not open terrain set file.", "Unknown symbol set format.",
                            report);
}

bool LegacySetFileExists(int kind) {
    const std::string& name = kind == scenario::terrainSymbolKind ? terrainSetName : unitSetName;
    std::vector<const char*> extensions{".set"};
    if (kind == scenario::terrainSymbolKind) {
        extensions.insert(extensions.begin(), ".ter");
    }
    for (const char* extension : extensions) {
        const std::string path = LegacyPath(name, extension);
        if (!path.empty() && scenario::FileExistsForRead(path) != 0) {
            return true;
        }
    }
    return false;
}

bool LoadLegacyUnitSet(scenario::SymbolSet& set, scenario::SetLoadReporter& report) {
    return ReportLegacyRead(scenario::ReadLegacyUnitRecords(LegacyPath(unitSetName, ".set"), set),
                            "Could not open legacy symbol SET file.", "Unknown Symbol Set Format.",
                            report);
}

}  // namespace cwr
