/*
 * Pins down how a symbol set travels between memory and disk: naming its files, encoding and
 * reading the control file, loading and saving the three zoom sheets, and deriving cell sizes and
 * steps. The tests build a synthetic set, write it to a temporary folder that stands in as the
 * program folder, and compare what comes back with the same fixture. Kind 1 is terrain and kind 2
 * is units, which decides extensions, sheet names and messages. A rule shared by the load tests is
 * that a failed load leaves the caller's set as it was, so they start from a set holding
 * recognisable values.
 */
#include "scenario/symbol_control_file.h"

#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "tests/support/core/recording_set_load_reporter.h"
#include "tests/support/core/synthetic_symbol_set.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdio>
#include <string>
#include <vector>

namespace scenario {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The order list is deliberately not 0, 1, 2, so a reader that ignored the stored order and
// numbered the symbols itself would fail the comparison.
support::SyntheticSymbolSet threeTerrainSymbols() {
    support::SyntheticSymbolSet s;
    s.names = {"0101 Grass", "0201 Wood", "9901"};
    s.order = {2, 0, 1};
    return s;
}

// The set a control file of these bytes reads as; a failed read fails the test.
SymbolSet readBack(const support::TempFolder& folder, const Bytes& bytes) {
    // The kind is passed as 1 here whatever the bytes describe, so this helper applies the terrain
    // rules, including the minimum size of symbol 0.
    folder.write("in.yts", bytes);
    SymbolSet set;
    EXPECT_EQ(ReadControlFile(folder.file("in.yts"), 1, set), ControlFileRead::Ok);
    return set;
}

// Shape 7 and the name "untouched" occur in none of the files read here, so finding them after a
// failed read shows that nothing was copied into the set before the failure.
SymbolSet setWithMarker() {
    SymbolSet s;
    s.cellShape = 7;
    s.symbols.resize(1);
    s.symbols[0].name = "untouched";
    s.symbolOrderList = {0};
    return s;
}

// The ASSERT on the count guards the indexing below; when it fails it leaves just this helper, and
// the calling test goes on.
void ExpectSymbolCells(const SymbolSet& set, const support::SyntheticSymbolSet& fixture) {
    ASSERT_EQ(set.symbols.size(), fixture.names.size());
    for (std::size_t i = 0; i < fixture.names.size(); ++i) {
        EXPECT_EQ(set.symbols[i].name, fixture.names[i]);
        for (int z = 0; z < 3; ++z) {
            std::array<int, 4> c = fixture.cell(static_cast<int>(i), z);
            const symDataType_struct::Cell& got = set.symbols[i].cells[static_cast<std::size_t>(z)];
            // The fixture gives a cell as left, top, right, bottom. Naming the members one by one
            // keeps the comparison independent of the order in which Cell declares them.
            EXPECT_EQ((std::array<int, 4>{got.left, got.top, got.right, got.bottom}), c);
        }
    }
}

// ControlFilePathOf has two results: the returned path, and the name argument, which it cuts down
// to the part after the last slash or backslash. The extension the user typed stays in the name
// even when the path gets another one: "Plains.set" with kind 1 stays "Plains.set" but leads to
// Plains.yts.
TEST(SymbolSetPaths, ControlFileNameIsReducedAndGetsTheKindsExtension) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    struct Case {
        std::string name;
        int kind;
        std::string path;
        std::string storedName;
    };
    // An ending is swapped just when it is one of the set extensions. "Mine.v2" therefore keeps
    // its dot and becomes Mine.v2.yts, while "Mine.v2.set" loses .set and becomes Mine.v2.yus for
    // kind 2. A matching extension keeps its letter case, as Plains.YTS shows.
    const Case cases[] = {
        {"Plains", 1, "symbol sets/Plains.yts", "Plains"},
        {"Plains.YTS", 1, "symbol sets/Plains.YTS", "Plains.YTS"},
        {"Plains.set", 1, "symbol sets/Plains.yts", "Plains.set"},
        {"folder\\Plains", 1, "symbol sets/Plains.yts", "Plains"},
        {"dir/Plains", 2, "symbol sets/Plains.yus", "Plains"},
        {"../../etc/Plains.yus", 2, "symbol sets/Plains.yus", "Plains.yus"},
        {"Plains.yts", 2, "symbol sets/Plains.yus", "Plains.yts"},
        {"Mine.v2", 1, "symbol sets/Mine.v2.yts", "Mine.v2"},
        {"Mine.v2", 2, "symbol sets/Mine.v2.yus", "Mine.v2"},
        {"Mine.v2.yts", 1, "symbol sets/Mine.v2.yts", "Mine.v2.yts"},
        {"Mine.v2.set", 2, "symbol sets/Mine.v2.yus", "Mine.v2.set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        EXPECT_EQ(ControlFilePathOf(name, c.kind), folder.file(c.path));
        EXPECT_EQ(name, c.storedName);
    }
}

TEST(SymbolSetPaths, NamesWithoutAFileNameAndOtherKindsGiveNoPath) {
    // None of these has a usable file name: "sets/" ends at its separator, and the dots name
    // folders. The empty path is the failure signal, and the caller's name must stay unshortened
    // in that case.
    for (std::string bad : {"", "..", "sets/", "."}) {
        std::string name = bad;
        EXPECT_EQ(ControlFilePathOf(name, 1), "") << bad;
        EXPECT_EQ(name, bad);
    }
    std::string name = "Plains";
    // Kind 3 stands for both sets in other calls, but one path cannot name two files, so it gives
    // an empty result here.
    EXPECT_EQ(ControlFilePathOf(name, 3), "");
}

TEST(SymbolSetPaths, SheetsAndCompanionFilesAreNamedFromTheBareNameWithoutExtension) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    // The three spellings must lead to the same sheets, because a sheet name is built from the
    // bare name, a letter for the kind and the zoom number from 1 to 3. Leaving the extension in
    // would give names such as Plains.yts-t1.bmp.
    for (std::string name : {"Plains", "Plains.yts", "maps\\Plains.set"}) {
        SCOPED_TRACE(name);
        for (int n = 1; n <= 3; ++n) {
            std::string digit = std::to_string(n);
            EXPECT_EQ(SymbolSheetPath(name, 1, n),
                      folder.file("symbol sets/Plains-t" + digit + ".bmp"));
            EXPECT_EQ(SymbolSheetPath(name, 2, n),
                      folder.file("symbol sets/Plains-u" + digit + ".bmp"));
        }
        EXPECT_EQ(SymbolSetCompanionFileName(name, ".tec"), "Plains.tec");
    }
    EXPECT_EQ(SymbolSetCompanionFileName("yrkSym", ".pst"), "yrkSym.pst");
    // A dot that begins no set file's extension is part of the name.
    for (std::string name : {"Mine.v2", "Mine.v2.yus"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SymbolSheetPath(name, 2, 1), folder.file("symbol sets/Mine.v2-u1.bmp"));
        EXPECT_EQ(SymbolSetCompanionFileName(name, ".pst"), "Mine.v2.pst");
    }
    EXPECT_EQ(SymbolSheetPath("..", 1, 1), "");
}

TEST(SymbolSetPaths, FilesAreFoundWhateverTheirCaseOnDisk) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    // Both the folder and the file differ in case from what is asked for. The expected path
    // carries the spelling found on disk, which matters on file systems that tell upper and lower
    // case apart.
    folder.write("Symbol Sets/PLAINS.yts", std::string("x"));
    std::string name = "plains";
    EXPECT_EQ(ControlFilePathOf(name, 1), folder.file("Symbol Sets/PLAINS.yts"));
}

TEST(SymbolControlFile, WriteThenReadGivesTheSameSetWithTheDescribedSize) {
    support::TempFolder folder;
    support::SyntheticSymbolSet fixture = threeTerrainSymbols();
    SymbolSet set = readBack(folder, fixture.controlFileBytes());
    EXPECT_EQ(set.cellShape, 1);
    EXPECT_EQ(set.symbolCount, 3);
    EXPECT_EQ(set.symbolOrderList, (std::vector<int>{2, 0, 1}));
    ExpectSymbolCells(set, fixture);

    // Encoding the set that was just read must give back the very same bytes, so reading loses
    // nothing that the file holds.
    Bytes written = EncodeControlFile(set);
    std::size_t entries = 0;
    for (const std::string& n : fixture.names) {
        // An entry takes the name, one extra byte and 24 bytes for three cells of four two-byte
        // edges. With names of 10, 9 and 4 characters that is 23 + 75 = 98 bytes; the 6-byte
        // header and three two-byte order numbers bring the file to 110.
        entries += n.size() + 1 + 24;
    }
    EXPECT_EQ(written.size(), entries + 6 + 2 * fixture.names.size());
    EXPECT_EQ(written, fixture.controlFileBytes());
}

TEST(SymbolControlFile, WrittenCountIsTheListLengthNotTheStoredCount) {
    SymbolSet set;
    // The stored count disagrees with the list on purpose. Writing 9 would promise seven entries
    // that the file does not contain, and it could not be read back.
    set.symbolCount = 9;
    set.symbols.resize(2);
    set.symbolOrderList = {1, 0};
    Bytes bytes = EncodeControlFile(set);
    ASSERT_GE(bytes.size(), 6u);
    // The count sits in bytes 4 and 5 with the high byte first.
    EXPECT_EQ(bytes[4] * 256 + bytes[5], 2);
}

TEST(SymbolControlFile, AShortOrderListIsCompletedSoTheFileReadsBack) {
    support::TempFolder folder;
    SymbolSet set = readBack(folder, threeTerrainSymbols().controlFileBytes());
    ASSERT_EQ(set.symbols.size(), 3u);
    // Four symbols now face an order list of three. The encoder has to add the absent index 3 at
    // the end, since the file holds one order number per symbol and a short list would make it end
    // too early.
    set.symbols.push_back(set.symbols[0]);
    set.symbolOrderList = {1, 0, 2};
    SymbolSet back = readBack(folder, EncodeControlFile(set));
    EXPECT_EQ(back.symbolOrderList, (std::vector<int>{1, 0, 2, 3}));
}

TEST(SymbolControlFile, BadFilesAreRefusedAndLeaveTheSetAsItWas) {
    support::TempFolder folder;
    // Builds the bytes of the good set with a single change, so that a refusal can be put down to
    // that change alone.
    auto fixtureWith = [](auto change) {
        support::SyntheticSymbolSet s = threeTerrainSymbols();
        change(s);
        return s.controlFileBytes();
    };
    Bytes good = threeTerrainSymbols().controlFileBytes();
    // Dropping one byte leaves half of the last two-byte order number.
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes countTooLarge = good;
    // Byte 5 is the low half of the count, so the header now announces 200 symbols in a file that
    // holds three.
    countTooLarge[5] = 200;
    struct Case {
        const char* what;
        Bytes bytes;
        int kind;
    };
    // The order case names symbol 3 where the valid indices are 0 to 2. The two size cases spoil a
    // single zoom level each, so one bad level is enough for a refusal.
    const Case cases[] = {
        {"no symbols", fixtureWith([](auto& s) {
             s.names.clear();
             s.order.clear();
         }),
         1},
        {"no symbols in a unit set", fixtureWith([](auto& s) {
             s.names.clear();
             s.order.clear();
         }),
         2},
        {"ends inside the order list", truncated, 1},
        {"count beyond the file", countTooLarge, 1},
        {"only a header", Bytes{0x01, 0x4D, 0, 1}, 1},
        {"order names a missing symbol", fixtureWith([](auto& s) {
             s.order = {0, 1, 3};
         }),
         1},
        {"terrain symbol 0 three pixels wide", fixtureWith([](auto& s) { s.cellWidth[1] = 3; }), 1},
        {"terrain symbol 0 three pixels high", fixtureWith([](auto& s) { s.cellHeight[0] = 3; }),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("bad.yts", c.bytes);
        // A new marked set for each case keeps one case from hiding damage done by another.
        SymbolSet set = setWithMarker();
        EXPECT_EQ(ReadControlFile(folder.file("bad.yts"), c.kind, set), ControlFileRead::Refused);
        EXPECT_EQ(set.cellShape, 7);
        ASSERT_EQ(set.symbols.size(), 1u);
        EXPECT_EQ(set.symbols[0].name, "untouched");
    }
}

// The limit is 8 MiB, inclusive. Growing the file with resize_file fills the added part with
// zeros, so the start is still a valid set: exactly 8388608 bytes must read, which also shows that
// bytes after the order list are tolerated, and one byte more must not.
TEST(SymbolControlFile, AFileBeyondTheLargestAControlFileCanBeIsRefusedBeforeReading) {
    support::TempFolder folder;
    const Bytes good = threeTerrainSymbols().controlFileBytes();
    const std::string path = folder.file("big.yts");
    for (std::uintmax_t size :
         {std::uintmax_t{8} << 20, (std::uintmax_t{8} << 20) + 1, std::uintmax_t{300} << 20}) {
        SCOPED_TRACE(size);
        folder.write("big.yts", good);
        std::filesystem::resize_file(path, size);
        SymbolSet set = setWithMarker();
        const ControlFileRead read = ReadControlFile(path, 1, set);
        if (size <= (std::uintmax_t{8} << 20)) {
            EXPECT_EQ(read, ControlFileRead::Ok);
        } else {
            // Which kind of failure is reported is left open; what counts is that the read does
            // not succeed and the set stays.
            EXPECT_NE(read, ControlFileRead::Ok);
            EXPECT_EQ(set.symbols[0].name, "untouched");
        }
    }
}

TEST(SymbolControlFile, SmallCellsAreOnlyRefusedForTerrainSymbolZero) {
    support::TempFolder folder;
    support::SyntheticSymbolSet s = threeTerrainSymbols();
    // Cells of 2 x 2 pixels are smaller than the 3 pixels refused for terrain above, yet a unit
    // set with them must load.
    s.cellWidth = {2, 2, 2};
    s.cellHeight = {2, 2, 2};
    folder.write("units.yus", s.controlFileBytes());
    SymbolSet set;
    EXPECT_EQ(ReadControlFile(folder.file("units.yus"), 2, set), ControlFileRead::Ok);
}

TEST(SymbolControlFile, MissingFileIsReportedAndLeavesTheSet) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    support::RecordingSetLoadReporter report;
    SymbolSet set = setWithMarker();
    std::string name = "Nowhere";
    EXPECT_FALSE(LoadControlFileInto(name, 1, set, report));
    EXPECT_EQ(report.warnings, (std::vector<std::string>{"Could not open symbol control file."}));
    EXPECT_EQ(set.symbols[0].name, "untouched");

    // This file exists but stops after two bytes. LoadControlFileInto returns false for it without
    // a warning, unlike for a file it cannot open, so a caller that wants a message for a refused
    // file must show its own.
    folder.write("symbol sets/Broken.yts", Bytes{0x01, 0x4D});
    name = "Broken";
    report.warnings.clear();
    EXPECT_FALSE(LoadControlFileInto(name, 1, set, report));
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(set.symbols[0].name, "untouched");
}

TEST(SymbolSheets, SheetsLoadPixelIdenticalWithMasksOnPureBlackOnly) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    support::SyntheticSymbolSet fixture = threeTerrainSymbols();
    fixture.writeTo(folder, "Plains", 1);
    support::RecordingSetLoadReporter report;
    SymbolSet set;
    std::string name = "Plains";
    // The control file has to come first, because the sheet loader checks the cells of the symbols
    // already in the set and gives up when there are none.
    ASSERT_TRUE(LoadControlFileInto(name, 1, set, report));
    ASSERT_TRUE(LoadSymbolSheets(name, 1, set, report));
    EXPECT_TRUE(report.warnings.empty());
    // Each of the three sheets moves the progress on by 10.
    EXPECT_EQ(report.progress, 30);
    for (int z = 0; z < 3; ++z) {
        SCOPED_TRACE(z);
        const platform::Raster& sheet = set.sheets[static_cast<std::size_t>(z)];
        const platform::Mask& mask = set.masks[static_cast<std::size_t>(z)];
        EXPECT_EQ(sheet, fixture.sheet(z));
        ASSERT_EQ(mask.width(), sheet.width());
        ASSERT_EQ(mask.height(), sheet.height());
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                // 255 marks a see-through pixel and 0 an opaque one.
                EXPECT_EQ(mask.value(x, y), platform::IsPureBlack(sheet.pixel(x, y)) ? 255 : 0);
            }
        }
    }
}

TEST(SymbolSheets, NearlyBlackIsOpaque) {
    SymbolSet set;
    for (platform::Raster& sheet : set.sheets) {
        sheet = platform::Raster(2, 2, platform::MakeColour(0, 0, 0));
        // One step in a single colour channel is enough to make a pixel opaque, so the mask test
        // must compare exactly and may not use a brightness threshold.
        sheet.setPixel(1, 0, platform::MakeColour(0, 0, 1));
        sheet.setPixel(0, 1, platform::MakeColour(1, 0, 0));
    }
    BuildSheetMasks(set);
    EXPECT_EQ(set.masks[2].value(0, 0), 255);
    EXPECT_EQ(set.masks[2].value(1, 0), 0);
    EXPECT_EQ(set.masks[2].value(0, 1), 0);
    EXPECT_EQ(set.masks[2].value(1, 1), 255);
}

TEST(SymbolSheets, CellsWithoutAPictureAreAccepted) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    support::SyntheticSymbolSet fixture = threeTerrainSymbols();
    fixture.writeSheetsTo(folder, "Plains", 1);
    SymbolSet set;
    // Two symbols more than the sheets have pictures for. They carry the two forms of an absent
    // picture, and the bounds check must skip both instead of failing the whole set.
    set.symbols.resize(5);
    for (std::size_t i = 0; i < 3; ++i) {
        for (int z = 0; z < 3; ++z) {
            std::array<int, 4> cell = fixture.cell(static_cast<int>(i), z);
            // The fixture's left, top, right, bottom are handed over as top, bottom, right, left.
            set.symbols[i].cells[static_cast<std::size_t>(z)] = {cell[1], cell[3], cell[2],
                                                                 cell[0]};
        }
    }
    for (auto& c : set.symbols[3].cells) {
        c = {-1, -1, -1, -1};  // the unused record of an old set
    }
    for (auto& c : set.symbols[4].cells) {
        // -1 stored in two bytes comes back as 65535 when it is read without a sign.
        c = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};  // the same, read back from a control file
    }
    support::RecordingSetLoadReporter report;
    EXPECT_TRUE(LoadSymbolSheets("Plains", 1, set, report));
    EXPECT_TRUE(report.warnings.empty());
}

TEST(SymbolSheets, MissingSheetOrCellOutsideItFailsWithTheKindsMessageAndKeepsTheSheets) {
    struct Case {
        const char* what;
        int kind;
        bool dropSheet;
        bool widenCell;
        const char* message;
    };
    const Case cases[] = {
        {"missing terrain sheet", 1, true, false, "Ter sym mem allocation error."},
        {"missing unit sheet", 2, true, false, "Unit symbol mem allocation Error."},
        {"cell outside the sheet", 1, false, true, "Ter sym mem allocation error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempFolder folder;
        support::ProgramFolderScope program(folder.path());
        support::SyntheticSymbolSet fixture = threeTerrainSymbols();
        fixture.writeSheetsTo(folder, "Plains", c.kind);
        // Removing the third sheet lets the first two be found before the failure, so a loader
        // that stored each sheet as it went would overwrite sheet 0 and be caught below.
        if (c.dropSheet) {
            std::remove(
                folder
                    .file(std::string("symbol sets/Plains-") + (c.kind == 1 ? "t" : "u") + "3.bmp")
                    .c_str());
        }
        SymbolSet set;
        set.symbols.resize(3);
        for (std::size_t i = 0; i < 3; ++i) {
            for (int z = 0; z < 3; ++z) {
                std::array<int, 4> cell = fixture.cell(static_cast<int>(i), z);
                set.symbols[i].cells[static_cast<std::size_t>(z)] = {cell[1], cell[3], cell[2],
                                                                     cell[0]};
            }
        }
        if (c.widenCell) {
            // The edge is inclusive, so moving it by one is the smallest change that takes the
            // cell past the sheet.
            set.symbols[2].cells[1].right += 1;
        }
        set.sheets[0] = platform::Raster(1, 1, 5);
        support::RecordingSetLoadReporter report;
        EXPECT_FALSE(LoadSymbolSheets("Plains", c.kind, set, report));
        EXPECT_EQ(report.warnings, (std::vector<std::string>{c.message}));
        EXPECT_EQ(set.sheets[0], platform::Raster(1, 1, 5));
        // A mask of width 0 is the untouched default, which shows that no masks were built for
        // sheets that were then rejected.
        EXPECT_EQ(set.masks[0].width(), 0);
    }
}

TEST(SymbolSheets, AnEmptySetLoadsNoSheetsAndSaysNothing) {
    SymbolSet set;
    support::RecordingSetLoadReporter report;
    // No symbols means no work: the call fails without a warning or any progress, and saving such
    // a set fails too.
    EXPECT_FALSE(LoadSymbolSheets("Plains", 1, set, report));
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(report.progress, 0);
    EXPECT_FALSE(SaveSymbolSheets("Plains", 1, set));
}

TEST(SymbolSheets, SavedSheetsReadBackAndAFailedSaveKeepsTheOldFiles) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    support::SyntheticSymbolSet fixture = threeTerrainSymbols();
    SymbolSet set;
    set.symbols.resize(3);
    for (int z = 0; z < 3; ++z) {
        set.sheets[static_cast<std::size_t>(z)] = fixture.sheet(z);
    }
    ASSERT_TRUE(platform::EnsureFolder(folder.file("symbol sets")));
    ASSERT_TRUE(SaveSymbolSheets("Units.yus", 2, set));
    for (int n = 1; n <= 3; ++n) {
        platform::Raster back;
        ASSERT_TRUE(platform::LoadBmp(
            folder.file("symbol sets/Units-u" + std::to_string(n) + ".bmp"), back));
        EXPECT_EQ(back, fixture.sheet(n - 1));
    }
    Bytes before = folder.read("symbol sets/Units-u1.bmp");
    // This smaller picture would replace the old sheet if the save went through.
    set.sheets[0] = platform::Raster(3, 3, 0x123456);
    {
        // Ten bytes do not even hold a bitmap's file header, so the write breaks off inside the
        // first sheet.
        platform::WriteFaultScope fault(10);
        EXPECT_FALSE(SaveSymbolSheets("Units", 2, set));
    }
    EXPECT_EQ(folder.read("symbol sets/Units-u1.bmp"), before);
}

// Gives all three zoom levels the same cell. Edges are inclusive, hence the -1: a width of 60 runs
// from 10 to 69, and a width of 0 puts right at 9, left of the cell's start.
SymbolSet terrainWithCell(int cellShape, int width, int height) {
    SymbolSet s;
    s.cellShape = cellShape;
    s.symbols.resize(1);
    for (auto& c : s.symbols[0].cells) {
        c.left = 10;
        c.top = 20;
        c.right = 10 + width - 1;
        c.bottom = 20 + height - 1;
    }
    return s;
}

TEST(CellGeometry, StepsFollowTheCellShape) {
    struct Case {
        int cellShape;
        int stepX;
        int stepY;
    };
    // For a 60 x 52 cell, shape 1 steps 47 across and 50 down, so neighbours overlap by 13 columns
    // and 2 rows. Shape 2 steps 58 and 40, overlapping by 2 and 12. Shapes 0 and 3 step by the
    // full cell.
    const Case cases[] = {{1, 47, 50}, {2, 58, 40}, {0, 60, 52}, {3, 60, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellShape);
        std::optional<CellGeometry> g = ComputeCellGeometry(terrainWithCell(c.cellShape, 60, 52));
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->cellSize[2].width, 60);
        EXPECT_EQ(g->cellSize[2].height, 52);
        EXPECT_EQ(g->stepX[2], c.stepX);
        EXPECT_EQ(g->stepY[2], c.stepY);
        // This compares the width with the height and does not depend on the shape: 60 x 52 gives
        // 1 for all four, 40 x 40 gives 0.
        EXPECT_EQ(g->cellNotSquare, 1);
    }
    EXPECT_EQ(ComputeCellGeometry(terrainWithCell(0, 40, 40))->cellNotSquare, 0);
}

TEST(CellGeometry, NoSymbolOrADegenerateCellGivesNoGeometry) {
    EXPECT_FALSE(ComputeCellGeometry(SymbolSet{}).has_value());
    // Each shape is tried with a cell too small in one direction, shape 1 in width and shape 2 in
    // height. The last line shows that 4 x 4 is already enough for shape 1.
    EXPECT_FALSE(ComputeCellGeometry(terrainWithCell(1, 2, 40)).has_value());
    EXPECT_FALSE(ComputeCellGeometry(terrainWithCell(2, 40, 2)).has_value());
    EXPECT_FALSE(ComputeCellGeometry(terrainWithCell(0, 0, 40)).has_value());
    EXPECT_TRUE(ComputeCellGeometry(terrainWithCell(1, 4, 4)).has_value());
}

}  // namespace
}  // namespace scenario
