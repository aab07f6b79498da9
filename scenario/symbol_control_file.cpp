/*
 * Loads, checks and saves symbol sets, each made of a control file listing named cells and three
 * sheet images, one for each zoom level. Set names are first turned into paths in the symbol sets
 * folder. Loading has two steps in fixed order: the control file fills the symbol list, then
 * LoadSymbolSheets checks the images against it. Both work on local copies and touch the caller's
 * set only on success. Saving collects the files in a SafeFileSet and commits them together, while
 * SetWriteFault tells beforehand whether a set would load again.
 */
#include "scenario/symbol_control_file.h"

#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file_set.h"
#include "scenario/binary_io.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace scenario {
namespace {

namespace fs = std::filesystem;

// The largest control file read: room for the 32767 symbols a word counts, with long names.
constexpr std::size_t kLargestControlFileBytes = std::size_t{8} << 20;

// Bytes of the shortest entry (an empty name: its zero byte, then 12 words) and of an order word.
constexpr std::size_t shortestEntryBytes = 1 + 24;
constexpr std::size_t orderWordBytes = 2;

// The position of the extension's dot in a bare file name, or npos.
std::size_t ExtensionDot(const std::string& name) {
    return name.find_last_of('.');
}

// A set name may end in the extension of a control file or of a legacy set file; any other dot
// belongs to the name ("Mine.v2" is the set Mine.v2).
std::string WithoutSetExtension(const std::string& name) {
    std::size_t dot = ExtensionDot(name);
    if (dot == std::string::npos) {
        return name;
    }
    std::string_view extension = std::string_view(name).substr(dot);
    // Case is ignored, so "York.TER" gives "York". Only one extension is removed: "York.set.ter"
    // gives "York.set".
    for (std::string_view known : {".yts", ".yus", ".ter", ".set"}) {
        if (platform::SameNameIgnoringCase(extension, known)) {
            return name.substr(0, dot);
        }
    }
    return name;
}

bool CellInsideSheet(const symDataType_struct::Cell& c, const platform::Raster& sheet) {
    // A cell without a picture needs no room on the sheet, so it passes.
    if (CellHasNoPicture(c, sheet)) {
        return true;
    }
    // The right and bottom edges belong to the cell: on a sheet 100 pixels wide, 99 is the last
    // right edge allowed.
    return c.right < sheet.width() && c.bottom < sheet.height();
}

const char* SheetFailureMessage(int kind) {
    return kind == terrainSymbolKind ? "Ter sym mem allocation error."
                                     : "Unit symbol mem allocation Error.";
}

// The bare file name of a set name without its extension; nullopt when it has none.
std::optional<std::string> SymbolSetBaseName(const std::string& setName) {
    std::optional<std::string> bare = platform::BareFileName(setName);
    if (!bare) {
        return std::nullopt;
    }
    std::string base = WithoutSetExtension(*bare);
    if (base.empty()) {
        return std::nullopt;
    }
    return base;
}

// Adds the three sheets of the set to a save; "" when all were written, else the failed path.
std::string AddSheetsTo(platform::SafeFileSet& save, const std::string& setName, int kind,
                        const SymbolSet& set) {
    // Sheets are numbered from 1 in file names and from 0 in the array. The images are only added
    // to the save here; the caller has to commit it.
    for (int n = 1; n <= 3; ++n) {
        std::string path = SymbolSheetPath(setName, kind, n);
        std::vector<std::uint8_t> bytes;
        if (path.empty()) {
            return setName;
        }
        if (!platform::EncodeBmp(set.sheets[static_cast<std::size_t>(n - 1)],
                                 platform::BmpDepth::Bits24, bytes) ||
            !save.add(path, bytes)) {
            return path;
        }
    }
    return std::string();
}

}  // namespace

std::string SymbolSetsFolderPath(std::string_view fileName) {
    std::string spelled =
        platform::ProgramPath("symbol sets/" + platform::Windows1252AsPath(fileName));
    std::error_code ec;
    const bool ascii = std::all_of(fileName.begin(), fileName.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // An ASCII name is spelled the same either way, so the disk is not consulted. Other names keep
    // the converted spelling if that file exists.
    if (ascii || fs::exists(spelled, ec)) {
        return spelled;
    }
    // A name stored as the UTF-8 bytes of a file name, as a build before wrote it.
    std::string stored = platform::ProgramPath("symbol sets/" + std::string(fileName));
    // When neither spelling exists, the converted one is returned, so new files get that form.
    return fs::exists(stored, ec) ? stored : spelled;
}

void SpellSetFileNamesInUtf8() {
    platform::SpellNamesInUtf8(SymbolSetsFolderPath(""));
}

// Besides returning the path, this replaces setName with its bare file name, still with any
// extension it had. An unknown kind or a name without a bare form gives an empty path and leaves
// setName alone.
std::string ControlFilePathOf(std::string& setName, int kind) {
    if (kind != terrainSymbolKind && kind != unitSymbolKind) {
        return std::string();
    }
    std::optional<std::string> bare = platform::BareFileName(setName);
    if (!bare) {
        return std::string();
    }
    setName = *bare;
    std::string_view wanted = kind == terrainSymbolKind ? ".yts" : ".yus";
    std::size_t dot = ExtensionDot(*bare);
    std::string fileName = *bare;
    // For a terrain set, "York.ter" leads to "York.yts" and "Mine.v2" to "Mine.v2.yts", while
    // "York.YTS" is used as it stands.
    if (dot == std::string::npos || !platform::SameNameIgnoringCase(bare->substr(dot), wanted)) {
        fileName = WithoutSetExtension(*bare) + std::string(wanted);
    }
    return SymbolSetsFolderPath(fileName);
}

std::string SymbolSheetPath(const std::string& setName, int kind, int n) {
    std::optional<std::string> base = SymbolSetBaseName(setName);
    if (!base) {
        return std::string();
    }
    // Sheet 2 of the terrain set "York" is "York-t2.bmp"; a unit set has "-u" in that place.
    return SymbolSetsFolderPath(*base + (kind == terrainSymbolKind ? "-t" : "-u") +
                                std::to_string(n) + ".bmp");
}

std::vector<std::string> SymbolSetFilePaths(const std::string& setName, int kind) {
    // Works on a copy because ControlFilePathOf rewrites its argument.
    std::string name = setName;
    std::vector<std::string> paths{ControlFilePathOf(name, kind)};
    for (int n = 1; n <= 3; ++n) {
        paths.push_back(SymbolSheetPath(setName, kind, n));
    }
    // The result is all or nothing: four paths with the control file first, or an empty list if
    // one of them could not be formed.
    for (const std::string& path : paths) {
        if (path.empty()) {
            return {};
        }
    }
    return paths;
}

std::string SymbolSetCompanionFileName(const std::string& setName, std::string_view extension) {
    std::optional<std::string> bare = platform::BareFileName(setName);
    return bare ? WithoutSetExtension(*bare) + std::string(extension) : std::string();
}

// True for negative or inverted edges and for a cell that starts beyond the sheet. A cell that
// starts on the sheet but runs past its edge does have a picture, and CellInsideSheet then refuses
// it.
bool CellHasNoPicture(const symDataType_struct::Cell& c, const platform::Raster& sheet) {
    return c.left < 0 || c.top < 0 || c.right < c.left || c.bottom < c.top ||
           c.left >= sheet.width() || c.top >= sheet.height();
}

// The order list must be as long as the symbol list and each entry must index a symbol. Repeated
// entries are accepted.
bool IsUsableSymbolList(const SymbolSet& set, int kind) {
    std::size_t n = set.symbols.size();
    if (n == 0 || set.symbolOrderList.size() != n) {
        return false;
    }
    for (int index : set.symbolOrderList) {
        if (index < 0 || static_cast<std::size_t>(index) >= n) {
            return false;
        }
    }
    // Terrain symbol 0 sets the spacing of the map in ComputeCellGeometry, so it needs a real size
    // at each zoom level. Other symbols may have empty cells.
    if (kind == terrainSymbolKind) {
        for (const symDataType_struct::Cell& c : set.symbols[0].cells) {
            if (c.left < 0 || c.top < 0 || c.width() < minimumTerrainCellSize ||
                c.height() < minimumTerrainCellSize) {
                return false;
            }
        }
    }
    return true;
}

// An empty folder stands for the symbol sets folder.
void FinishInterruptedSetSaves(const std::string& folder) {
    platform::RecoverInterruptedSaves(folder.empty() ? SymbolSetsFolderPath("") : folder);
}

namespace {

// Decodes into a staging set, so a refused file leaves the caller's set as it was.
ControlFileRead DecodeControlFile(BinaryReader& in, int kind, SymbolSet& set) {
    // The first word is the file id. It has to be consumed so that the next read yields the cell
    // shape.
    ReadWord16BE(in);
    SymbolSet staging;
    staging.cellShape = ReadWord16BE(in);
    int count = ReadWord16BE(in);
    // A symbol takes at least 25 bytes plus 2 for its order word, so 100 symbols need 2700 bytes
    // after the count. Testing this first keeps a false count from sizing the lists.
    if (in.failed() ||
        static_cast<std::size_t>(count) * (shortestEntryBytes + orderWordBytes) > in.remaining()) {
        return ControlFileRead::Refused;
    }
    staging.symbolCount = count;
    staging.symbols.resize(static_cast<std::size_t>(count));
    for (symDataType_struct& symbol : staging.symbols) {
        symbol.name = ReadFixedString(in, -1);
        for (symDataType_struct::Cell& c : symbol.cells) {
            c.left = ReadWord16BE(in);
            c.top = ReadWord16BE(in);
            c.right = ReadWord16BE(in);
            c.bottom = ReadWord16BE(in);
        }
    }
    staging.symbolOrderList.resize(static_cast<std::size_t>(count));
    for (int& index : staging.symbolOrderList) {
        index = ReadWord16BE(in);
    }
    if (in.failed() || !IsUsableSymbolList(staging, kind)) {
        return ControlFileRead::Refused;
    }
    // Fields are moved one by one instead of assigning the whole set, because staging has no
    // sheets and would wipe those of the caller.
    set.cellShape = staging.cellShape;
    set.symbolCount = staging.symbolCount;
    set.symbols = std::move(staging.symbols);
    set.symbolOrderList = std::move(staging.symbolOrderList);
    return ControlFileRead::Ok;
}

}  // namespace

namespace {

BinaryWriter ControlFileWriter(const SymbolSet& set) {
    BinaryWriter out;
    std::size_t n = set.symbols.size();
    WriteStreamInt16(out, symbolControlFileId);
    WriteStreamInt16(out, set.cellShape);
    // The count is taken from the symbol list, not from symbolCount, so it agrees with the records
    // that follow.
    WriteStreamInt16(out, static_cast<int>(n));
    for (const symDataType_struct& symbol : set.symbols) {
        WriteStreamCString(out, symbol.name, -1);
        for (const symDataType_struct::Cell& c : symbol.cells) {
            WriteStreamInt16(out, c.left);
            WriteStreamInt16(out, c.top);
            WriteStreamInt16(out, c.right);
            WriteStreamInt16(out, c.bottom);
        }
    }
    // One order word is written per symbol whatever the length of the order list. Missing entries
    // fall back to their own index: three symbols with the order list {2} give 2, 1, 2.
    for (std::size_t i = 0; i < n; ++i) {
        WriteStreamInt16(
            out, i < set.symbolOrderList.size() ? set.symbolOrderList[i] : static_cast<int>(i));
    }
    return out;
}

}  // namespace

// Encodes the set in memory and decodes it with the loader's own code, so both apply the same
// rules. The result is a phrase for use within a sentence, or empty when nothing is wrong; the
// first fault found ends the search.
std::string SetWriteFault(const SymbolSet& set, int kind, bool withSheets) {
    const BinaryWriter out = ControlFileWriter(set);
    if (!out.textFault().empty()) {
        // Said inside a sentence.
        std::string fault = out.textFault();
        // Overwrites the first letter with a small t and drops the last character. This depends on
        // textFault giving a sentence that starts with T and ends in a full stop, so a change of
        // wording there must be matched here.
        fault[0] = 't';
        fault.pop_back();
        return fault;
    }
    BinaryReader in(out.bytes());
    SymbolSet read;
    if (DecodeControlFile(in, kind, read) != ControlFileRead::Ok) {
        return kind == terrainSymbolKind
                   ? "its symbol list would not read back (terrain symbol 0 needs a cell of at "
                     "least 4 x 4 pixels at every zoom level)"
                   : "its symbol list would not read back";
    }
    // Unit symbols come in pairs, so an odd count such as 7 means one is incomplete.
    if (kind != terrainSymbolKind && read.symbols.size() % 2 != 0) {
        return "a unit symbol lacks its mirrored companion";
    }
    if (!withSheets) {
        return std::string();
    }
    for (std::size_t z = 0; z < read.sheets.size(); ++z) {
        // The image comes from the caller's set because the decoded one carries no sheets. The
        // cells below come from the decoded set, since those are the values a later load will see.
        const platform::Raster& sheet = set.sheets[z];
        if (!SymbolSheetLoads(sheet.width(), sheet.height())) {
            return "its zoom level " + std::to_string(z + 1) + " sheet of " +
                   std::to_string(sheet.width()) + " x " + std::to_string(sheet.height()) +
                   " pixels would not load (a sheet loads at up to " +
                   std::to_string(largestSymbolSheet.maxWidth) + " x " +
                   std::to_string(largestSymbolSheet.maxHeight) + " pixels)";
        }
        for (std::size_t i = 0; i < read.symbols.size(); ++i) {
            if (!CellInsideSheet(read.symbols[i].cells[z], sheet)) {
                return "symbol " + std::to_string(i) + " lies outside its zoom level " +
                       std::to_string(z + 1) + " sheet";
            }
        }
    }
    return std::string();
}

ControlFileRead ReadControlFile(const std::string& path, int kind, SymbolSet& set) {
    if (!path.empty()) {
        // Recovery runs before the file is opened, so that an interrupted save in that folder is
        // dealt with before its files are read.
        FinishInterruptedSetSaves(platform::FolderOf(path));
    }
    BinaryReader in;
    if (path.empty() || !in.open(path, kLargestControlFileBytes)) {
        return ControlFileRead::CannotOpen;
    }
    return DecodeControlFile(in, kind, set);
}

bool LoadControlFileInto(std::string& setName, int kind, SymbolSet& set, SetLoadReporter& report) {
    ControlFileRead result = ReadControlFile(ControlFilePathOf(setName, kind), kind, set);
    // Only a file that cannot be opened brings a warning. A refused one is signalled by the return
    // value alone.
    if (result == ControlFileRead::CannotOpen) {
        report.warning("Could not open symbol control file.");
    }
    return result == ControlFileRead::Ok;
}

std::vector<std::uint8_t> EncodeControlFile(const SymbolSet& set) {
    return ControlFileWriter(set).bytes();
}

// The control file must have been loaded first, since the sheets are checked against its cells.
// Until all checks pass, the images stay in a local array and the set keeps its former sheets.
bool LoadSymbolSheets(const std::string& setName, int kind, SymbolSet& set,
                      SetLoadReporter& report) {
    if (set.symbols.empty()) {
        return false;
    }
    std::array<platform::Raster, 3> sheets;
    for (int n = 1; n <= 3; ++n) {
        std::string path = SymbolSheetPath(setName, kind, n);
        if (path.empty() ||
            !platform::LoadBmp(path, sheets[static_cast<std::size_t>(n - 1)], largestSymbolSheet)) {
            report.warning(SheetFailureMessage(kind));
            return false;
        }
        // A complete load advances the progress by 30, 10 for each sheet.
        report.advanceProgress(10);
    }
    for (const symDataType_struct& symbol : set.symbols) {
        for (std::size_t z = 0; z < sheets.size(); ++z) {
            if (!CellInsideSheet(symbol.cells[z], sheets[z])) {
                report.warning(SheetFailureMessage(kind));
                return false;
            }
        }
    }
    set.sheets = std::move(sheets);
    // The masks are built from the sheets in the set, so the new ones must be moved in first.
    BuildSheetMasks(set);
    return true;
}

bool SaveSymbolSheets(const std::string& setName, int kind, const SymbolSet& set) {
    if (set.symbols.empty()) {
        return false;
    }
    platform::SafeFileSet save;
    // If a sheet cannot be added, the commit is skipped.
    return AddSheetsTo(save, setName, kind, set).empty() && save.commit();
}

// Sheets, control file and extra files share one save, so they are committed by a single call and
// stay in step with each other. Returns the path that failed, or an empty string on success.
// Without withSheets the images on disk are left alone. setName ends up as the bare name, as
// ControlFilePathOf leaves it.
std::string SaveSymbolSetFiles(std::string& setName, int kind, const SymbolSet& set,
                               bool withSheets, const std::vector<ExtraFile>& extra) {
    platform::SafeFileSet save;
    if (withSheets) {
        std::string failed = AddSheetsTo(save, setName, kind, set);
        if (!failed.empty()) {
            return failed;
        }
    }
    std::string control = ControlFilePathOf(setName, kind);
    if (control.empty()) {
        return setName;
    }
    if (!save.add(control, EncodeControlFile(set))) {
        return control;
    }
    for (const ExtraFile& file : extra) {
        if (!save.add(file.path, file.bytes)) {
            return file.path;
        }
    }
    return save.commit() ? std::string() : save.failedPath();
}

std::optional<CellGeometry> ComputeCellGeometry(const SymbolSet& terrain) {
    if (terrain.symbols.empty()) {
        return std::nullopt;
    }
    CellGeometry g;
    for (std::size_t z = 0; z < 3; ++z) {
        const symDataType_struct::Cell& c = terrain.symbols[0].cells[z];
        int w = c.width();
        int h = c.height();
        g.cellSize[z] = CellSize{w, h};
        g.stepX[z] = w;
        g.stepY[z] = h;
        // For shape 1 the columns move closer together: a cell of 40 x 36 gives steps of 40 * 4 /
        // 5 - 1 = 31 across and 34 down. Shape 2 does the same with the axes exchanged, and other
        // shapes step by the full cell.
        if (terrain.cellShape == 1) {
            g.stepX[z] = w * 4 / 5 - 1;
            g.stepY[z] = h - 2;
        } else if (terrain.cellShape == 2) {
            g.stepY[z] = h * 4 / 5 - 1;
            g.stepX[z] = w - 2;
        }
        // A step below 1 would not advance across the map. With shape 1 a width of 2 gives 8 / 5 -
        // 1 = 0, and the whole geometry is refused.
        if (g.stepX[z] < 1 || g.stepY[z] < 1) {
            return std::nullopt;
        }
    }
    // Only the third zoom level decides this flag.
    g.cellNotSquare = g.cellSize[2].width != g.cellSize[2].height ? 1 : 0;
    return g;
}

}  // namespace scenario
