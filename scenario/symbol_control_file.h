#pragma once

#include "platform/core/images.h"
#include "scenario/symbol_set.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

inline constexpr int symbolControlFileId = 333;

// The smallest terrain symbol 0 cell (width and height, every zoom) that gives positive hex steps.
inline constexpr int minimumTerrainCellSize = 4;

// The largest symbol sheet both programs load: no step may grow a set's sheets beyond it.
inline constexpr platform::ImageLimit largestSymbolSheet{16384, 16384};
constexpr bool SymbolSheetLoads(long long width, long long height) {
    return largestSymbolSheet.accepts(width, height);
}

// What loading a set shows the user: a message box captioned "Warning" with one OK button, and
// steps of the main window's progress bar. Each program passes its own window services.
class SetLoadReporter {
public:
    virtual ~SetLoadReporter() = default;
    virtual void warning(const std::string& message) = 0;
    virtual void advanceProgress(int step) = 0;
};

// A file in the program's "symbol sets" folder, resolved case-insensitively. The name is
// Windows-1252, as set names are; the file system spells it in UTF-8. A name whose file is not
// found so is looked for under its bytes as stored.
std::string SymbolSetsFolderPath(std::string_view fileName);

// Names the files of the symbol sets folder that are not named in UTF-8 (a build before named
// sets in Windows-1252 bytes) in UTF-8, so that the file dialogs list them.
void SpellSetFileNamesInUtf8();

// The control file of a set: the name is reduced to its bare file name and stored back, and
// gets ".yts" (kind 1) or ".yus" (kind 2) unless it already ends so in any case; a set file's
// extension (".yts", ".yus", ".ter", ".set") gives way to it, any other dot is part of the name.
// "" for another kind or a name without a usable file-name part (name unchanged).
std::string ControlFilePathOf(std::string& setName, int kind);

// Sheet n (1..3, zoom n - 1) of a set: "<base>-t<n>.bmp" (kind 1) or "<base>-u<n>.bmp", the
// base being the bare name without a set file's extension. "" when it has no usable base.
std::string SymbolSheetPath(const std::string& setName, int kind, int n);

// Every file a set of the name is saved in: its control file, then sheets 1 to 3; empty when the
// name has no usable file-name part.
std::vector<std::string> SymbolSetFilePaths(const std::string& setName, int kind);

// The file name (no folder) of a file beside the set named after it: the set's base name and
// the extension ("yrkTer" and ".tec" give "yrkTer.tec", "Mine.v2" "Mine.v2.tec"); "" when the
// name has no file-name part.
std::string SymbolSetCompanionFileName(const std::string& setName, std::string_view extension);

// True when the symbol list is one both programs can draw from: at least one symbol, one
// order entry per symbol each naming a symbol of the set, and for a terrain set a symbol 0
// cell with a picture (no negative edge), at least minimumTerrainCellSize pixels wide and high
// at every zoom.
bool IsUsableSymbolList(const SymbolSet& set, int kind);

// A cell with a negative edge, with no pixels, or starting beyond its sheet has no picture (old
// sets mark unused records with -1 edges); such a cell draws nothing and is never refused.
bool CellHasNoPicture(const symDataType_struct::Cell& cell, const platform::Raster& sheet);

// Completes (or undoes) the set saves a program ended part way through, in the folder (the
// symbol sets folder when "") and removes their leftover files; every set read runs it first.
void FinishInterruptedSetSaves(const std::string& folder = std::string());

enum class ControlFileRead { Ok, CannotOpen, Refused };

// Why the set would not load again once written as it stands, "" when it would: its control
// file read back, a unit set's pairs and, with sheets, every sheet within largestSymbolSheet and
// every cell inside its sheet.
std::string SetWriteFault(const SymbolSet& set, int kind, bool withSheets);

// Reads and validates a control file; on Ok replaces cellShape, symbolCount, the symbols and
// the order of set (its sheets and masks stay). Otherwise set is unchanged.
ControlFileRead ReadControlFile(const std::string& path, int kind, SymbolSet& set);

// LoadSymbolControlFile / ReadSymbolControlFile of both programs: ReadControlFile at the set's
// control-file path, reporting "Could not open symbol control file." when it cannot be opened.
bool LoadControlFileInto(std::string& setName, int kind, SymbolSet& set, SetLoadReporter& report);

// The control file of a set: id, cellShape, the number of symbols in the list (not the stored
// count), every symbol and the first N order entries (a shorter order is completed with the
// missing positions' own indices so that the file reads back).
std::vector<std::uint8_t> EncodeControlFile(const SymbolSet& set);

// LoadSymbolBitmaps of both programs: loads the three sheets of the set into set, advancing
// the progress bar by 10 per sheet, checks that every symbol cell lies inside its sheet and
// builds the masks. False without a message for an empty symbol list; false with the kind's
// message ("Ter sym mem allocation error." / "Unit symbol mem allocation Error.") when a sheet
// is missing or damaged or a cell lies outside it. The sheets and masks change only on success.
bool LoadSymbolSheets(const std::string& setName, int kind, SymbolSet& set,
                      SetLoadReporter& report);

// Writes the three sheets as 24-bit BMP files, replaced together; false for an empty symbol list
// or a failed write (then every sheet stays as it was).
bool SaveSymbolSheets(const std::string& setName, int kind, const SymbolSet& set);

// Saves a set's files as one: the three sheets when withSheets, then the control file; either
// every file is replaced or none is. "" when all were written, else the path that failed first.
// Files saved with them (a unit set's presets under a new name) are written in the same save.
struct ExtraFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};
std::string SaveSymbolSetFiles(std::string& setName, int kind, const SymbolSet& set,
                               bool withSheets, const std::vector<ExtraFile>& extra = {});

// Cell sizes and hex steps of a terrain set, from its symbol 0.
struct CellGeometry {
    std::array<CellSize, 3> cellSize{};
    std::array<int, 3> stepX{};
    std::array<int, 3> stepY{};
    int cellNotSquare = 0;
};

// Width and height of symbol 0 per zoom; cellShape 1 steps by width * 4 / 5 - 1 and height - 2,
// cellShape 2 by width - 2 and height * 4 / 5 - 1, any other shape by the cell size.
// nullopt when the set has no symbol or a step would be below 1.
std::optional<CellGeometry> ComputeCellGeometry(const SymbolSet& terrain);

}  // namespace scenario
