/*
 * Builds small legacy symbol set files in memory, writes them below a temporary program folder and
 * runs the terrain and unit loaders on them. One helper makes a symbol with predictable edges, and
 * another packs terrain and unit symbols behind a fixed header. The loaders take the file name
 * from global set names, which the fixture points at "Old" before each test. The tests then
 * compare the loaded symbols and the collected warnings, and check that a refused file leaves the
 * caller's set alone. The last test uses no file and checks only the size arithmetic of a cell.
 */
#include "scenario/legacy_symbol_set.h"

#include "scenario/editor_data.h"
#include "scenario/symbol_control_file.h"
#include "tests/support/core/recording_set_load_reporter.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace cwr {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct LegacyRecord {
    // The name field exactly as stored (with or without its zero byte).
    std::string nameField;
    // Three zoom levels of four edges each, in the order left, top, right, bottom, so index 6 is
    // the right edge at zoom 1.
    std::array<std::int32_t, 12> rectangles;
};

// Right and bottom grow with the zoom, so a cell read from the wrong zoom shows up. Base 20 gives
// (20, 21, 30, 31), (20, 21, 31, 32) and (20, 21, 32, 33).
LegacyRecord record(const std::string& name, std::int32_t base) {
    LegacyRecord r{name + std::string(1, '\0'), {}};
    for (int z = 0; z < 3; ++z) {
        r.rectangles[static_cast<std::size_t>(z * 4)] = base;
        r.rectangles[static_cast<std::size_t>(z * 4 + 1)] = base + 1;
        r.rectangles[static_cast<std::size_t>(z * 4 + 2)] = base + 10 + z;
        r.rectangles[static_cast<std::size_t>(z * 4 + 3)] = base + 11 + z;
    }
    return r;
}

// Stores the low 16 bits, high byte first: 300 becomes 0x01, 0x2C. Higher bits are dropped, so a
// count must not exceed 65535.
void PutWord(Bytes& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}

// The terrain count lands at bytes 4 and 5, the unit count at bytes 30 and 31, and the first
// record at byte 82. Tests that patch single bytes rely on these offsets.
Bytes legacyFile(const std::vector<LegacyRecord>& terrain, const std::vector<LegacyRecord>& units,
                 int magic = 0xFC) {
    Bytes b{static_cast<std::uint8_t>(magic), 9, 9, 9};
    PutWord(b, static_cast<int>(terrain.size()));
    b.insert(b.end(), 24, 7);
    PutWord(b, static_cast<int>(units.size()));
    b.insert(b.end(), 50, 7);
    // Records vary in length with their names and have no separator, so the first unit record can
    // be found only by walking past every terrain record.
    for (const auto* list : {&terrain, &units}) {
        for (const LegacyRecord& r : *list) {
            b.insert(b.end(), r.nameField.begin(), r.nameField.end());
            b.push_back(0xAA);
            b.push_back(0xBB);
            for (std::int32_t v : r.rectangles) {
                // Going through unsigned keeps the bit pattern of negative edges: -1 is written as
                // four 0xFF bytes.
                auto u = static_cast<std::uint32_t>(v);
                for (int shift = 24; shift >= 0; shift -= 8) {
                    b.push_back(static_cast<std::uint8_t>(u >> shift));
                }
            }
        }
    }
    return b;
}

class LegacySymbolSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        terrainSetName = "Old";
        unitSetName = "Old";
    }

    support::TempFolder folder;
    // Takes its path from folder, so it must be declared after it. Members are destroyed in
    // reverse order, so this scope also ends before the folder goes.
    support::ProgramFolderScope program{folder.path()};
    support::RecordingSetLoadReporter report;
};

// Both files are valid and differ only in the symbol name, so the name alone tells which one was
// read.
TEST_F(LegacySymbolSetTest, TerrainRecordsComeFromTheTerFileBeforeTheSetFile) {
    folder.write("symbol sets/Old.ter", legacyFile({record("0101 Grass", 0)}, {}));
    folder.write("symbol sets/Old.set", legacyFile({record("0101 Other", 0)}, {}));
    scenario::SymbolSet set;
    // Set beforehand to show that a successful load fills in the symbols but keeps the cell shape.
    set.cellShape = 5;
    ASSERT_TRUE(LoadLegacyTerrainSet(set, report));
    ASSERT_EQ(set.symbols.size(), 1u);
    EXPECT_EQ(set.symbols[0].name, "0101 Grass");
    EXPECT_EQ(set.symbolCount, 1);
    EXPECT_EQ(set.cellShape, 5);
    EXPECT_EQ(set.symbols[0].cells[2].left, 0);
    EXPECT_EQ(set.symbols[0].cells[2].top, 1);
    EXPECT_EQ(set.symbols[0].cells[2].right, 12);
    EXPECT_EQ(set.symbols[0].cells[2].bottom, 13);
}

TEST_F(LegacySymbolSetTest, TerrainFallsBackToTheSetFile) {
    folder.write("symbol sets/Old.set", legacyFile({record("0101 Other", 0)}, {}));
    scenario::SymbolSet set;
    ASSERT_TRUE(LoadLegacyTerrainSet(set, report));
    EXPECT_EQ(set.symbols.at(0).name, "0101 Other");
}

// Runs with and without terrain records, since the start of the unit records moves with them. Each
// terrain name here fills 25 bytes with its zero, while "Knight" takes 7.
TEST_F(LegacySymbolSetTest, UnitRecordsFollowAllTerrainRecordsWithAnIdentityOrder) {
    for (int terrainCount : {0, 2}) {
        SCOPED_TRACE(terrainCount);
        std::vector<LegacyRecord> terrain;
        for (int i = 0; i < terrainCount; ++i) {
            terrain.push_back(record("0101 Long terrain name " + std::to_string(i), 0));
        }
        folder.write(
            "symbol sets/Old.set",
            legacyFile(terrain, {record("Knight", 20), record(".", 40), record("Pike", 60)}));
        scenario::SymbolSet set;
        ASSERT_TRUE(LoadLegacyUnitSet(set, report));
        ASSERT_EQ(set.symbols.size(), 3u);
        EXPECT_EQ(set.symbols[0].name, "Knight");
        EXPECT_EQ(set.symbols[1].name, ".");
        EXPECT_EQ(set.symbols[2].cells[0].left, 60);
        EXPECT_EQ(set.symbolOrderList, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(set.symbolCount, 3);
    }
}

// A name ends at its zero or after 25 bytes, whichever comes first. 24 letters plus the zero and
// 25 letters without one therefore take the same space.
TEST_F(LegacySymbolSetTest, NamesEndAfterTwentyFiveBytesWithOrWithoutTheirZero) {
    std::string twentyFour(24, 'a');
    std::string twentyFive(25, 'b');
    LegacyRecord withZero = record(twentyFour, 100);
    LegacyRecord withoutZero = record("", 200);
    // Replaces the whole field, because record() would have added a zero as a 26th byte.
    withoutZero.nameField = twentyFive;
    withoutZero.rectangles[0] = -1;
    withoutZero.rectangles[1] = -1;
    folder.write("symbol sets/Old.set", legacyFile({}, {withZero, withoutZero, record("c", 300)}));
    scenario::SymbolSet set;
    ASSERT_TRUE(LoadLegacyUnitSet(set, report));
    ASSERT_EQ(set.symbols.size(), 3u);
    EXPECT_EQ(set.symbols[0].name, twentyFour);
    EXPECT_EQ(set.symbols[0].cells[0].left, 100);
    EXPECT_EQ(set.symbols[1].name, twentyFive);
    EXPECT_EQ(set.symbols[1].cells[0].left, -1);
    EXPECT_EQ(set.symbols[1].cells[0].top, -1);
    EXPECT_EQ(set.symbols[1].cells[0].right, 210);
    // This name comes out right only if both earlier records were stepped over with their exact
    // lengths.
    EXPECT_EQ(set.symbols[2].name, "c");
}

// Each case must return false, give exactly its own warnings and leave the set as it was. Bad
// content behind a good magic byte is refused without a warning, and the two loaders differ even
// in the capital letters of their messages.
TEST_F(LegacySymbolSetTest, BadFilesGiveTheirMessagesAndLeaveTheSet) {
    struct Case {
        const char* what;
        bool units;
        Bytes bytes;
        std::vector<std::string> warnings;
    };
    Bytes truncated = legacyFile({record("0101 Grass", 0)}, {record("Knight", 0)});
    // The last unit record now lacks the final byte of its last bottom edge.
    truncated.pop_back();
    Bytes countBeyondFile = legacyFile({}, {});
    // The low byte of the terrain count: the header now promises 3 records, but the file ends
    // right after it.
    countBeyondFile[5] = 3;
    LegacyRecord narrow = record("0101 Narrow", 0);
    // The right edge at zoom 0. With left at 0 the width is 2 - 0 + 1 = 3, which the terrain
    // loader refuses for symbol 0.
    narrow.rectangles[2] = 2;
    const Case cases[] = {
        {"terrain wrong magic",
         false,
         legacyFile({record("0101 Grass", 0)}, {}, 0xFB),
         {"Unknown symbol set format."}},
        {"unit wrong magic",
         true,
         legacyFile({}, {record("Knight", 0)}, 0xFB),
         {"Unknown Symbol Set Format."}},
        {"terrain missing", false, {}, {"Could not open terrain set file."}},
        {"unit missing", true, {}, {"Could not open legacy symbol SET file."}},
        {"unit file ends early", true, truncated, {}},
        {"count beyond the file", false, countBeyondFile, {}},
        {"no unit records", true, legacyFile({record("0101 Grass", 0)}, {}), {}},
        {"terrain symbol 0 three pixels wide", false, legacyFile({narrow}, {}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so the "missing" cases cannot pick up a file written by an
        // earlier one.
        support::TempFolder own;
        support::ProgramFolderScope ownProgram(own.path());
        // Empty bytes stand for a file that does not exist, not for a file of length zero.
        if (!c.bytes.empty()) {
            own.write("symbol sets/Old.set", c.bytes);
        }
        scenario::SymbolSet set;
        set.symbols.resize(1);
        set.symbols[0].name = "kept";
        // The reporter is shared by all cases and would otherwise still hold the previous
        // warnings.
        report.warnings.clear();
        bool ok = c.units ? LoadLegacyUnitSet(set, report) : LoadLegacyTerrainSet(set, report);
        EXPECT_FALSE(ok);
        EXPECT_EQ(report.warnings, c.warnings);
        EXPECT_EQ(set.symbols.at(0).name, "kept");
    }
}

// The limit is 82 + 131070 * 75 = 9830332 bytes. A file of exactly that size still loads, and one
// byte more is refused.
TEST_F(LegacySymbolSetTest, AFileBeyondTheLargestLegacySetIsRefusedBeforeReading) {
    // The header and 65535 records of each kind with the longest names.
    const std::uintmax_t largest = 82 + 2 * std::uintmax_t{65535} * (25 + 2 + 48);
    const std::string path = folder.file("symbol sets/Old.set");
    for (std::uintmax_t size : {largest, largest + 1}) {
        SCOPED_TRACE(size);
        folder.write("symbol sets/Old.set", legacyFile({record("0101 Grass", 0)}, {}));
        // Growing a file this way appends zeros, so the header and its single record stay valid
        // and the size alone decides the result.
        std::filesystem::resize_file(path, size);
        scenario::SymbolSet set;
        EXPECT_EQ(LoadLegacyTerrainSet(set, report), size == largest);
    }
}

TEST_F(LegacySymbolSetTest, SetNameIsReducedToItsFileName) {
    folder.write("symbol sets/Old.set", legacyFile({}, {record("Knight", 0)}));
    // Loading succeeds only if everything up to the last backslash is dropped, since the file lies
    // in "symbol sets".
    unitSetName = "..\\..\\elsewhere\\Old";
    scenario::SymbolSet set;
    EXPECT_TRUE(LoadLegacyUnitSet(set, report));
}

TEST_F(LegacySymbolSetTest, UnusedAndExtremeRectanglesMeanNoPictureAndConvertFaithfully) {
    LegacyRecord unused = record("", 0);
    unused.rectangles.fill(-1);
    LegacyRecord extreme = record("Extreme", 0);
    // Left and right at zoom 0 get the widest possible span, and index 6 puts the right edge at
    // zoom 1 beyond 0xFFFF. Zoom 2 keeps its ordinary edges (0, 1, 12, 13), which fit the 64 x 32
    // sheet.
    extreme.rectangles[0] = INT32_MIN;
    extreme.rectangles[2] = INT32_MAX;
    extreme.rectangles[6] = 70000;
    folder.write("symbol sets/Old.set",
                 legacyFile({}, {record("Knight", 0), record(".", 20), unused, extreme}));
    scenario::SymbolSet set;
    ASSERT_TRUE(LoadLegacyUnitSet(set, report));
    ASSERT_EQ(set.symbols.size(), 4u);
    platform::Raster sheet(64, 32, 0);
    // The unused record at every zoom, the extreme one at zooms 0 and 1.
    const std::pair<std::size_t, std::size_t> empty[] = {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}};
    for (auto [i, z] : empty) {
        const scenario::symDataType_struct::Cell& c = set.symbols[i].cells[z];
        EXPECT_TRUE(scenario::CellHasNoPicture(c, sheet)) << i << " " << z;
        // Converted edges are held between -1 and 0xFFFF, so neither INT32_MIN nor 70000 survives
        // the load.
        EXPECT_GE(c.left, -1);
        EXPECT_LE(c.right, 0xFFFF);
    }
    EXPECT_FALSE(scenario::CellHasNoPicture(set.symbols[3].cells[2], sheet));
    EXPECT_FALSE(scenario::CellHasNoPicture(set.symbols[0].cells[0], sheet));
    // Read back from the control file the import writes, each cell still has no picture.
    scenario::SymbolSet back;
    folder.write("symbol sets/Back.yus", scenario::EncodeControlFile(set));
    ASSERT_EQ(scenario::ReadControlFile(folder.file("symbol sets/Back.yus"), 2, back),
              scenario::ControlFileRead::Ok);
    for (auto [i, z] : empty) {
        EXPECT_TRUE(scenario::CellHasNoPicture(back.symbols[i].cells[z], sheet)) << i << " " << z;
    }
}

// A size is to - from + 1, computed without overflow and limited to the int range. Edges 5 and 3
// give -1, so a reversed cell is not rounded up to zero.
TEST(SymbolCells, SizesOfExtremeEdgesStayInRange) {
    struct Case {
        int from;
        int to;
        int span;
    };
    const Case cases[] = {{0, 9, 10},
                          {-1, -1, 1},
                          {5, 3, -1},
                          {INT32_MIN, INT32_MAX, INT32_MAX},
                          {INT32_MAX, INT32_MIN, INT32_MIN}};
    for (const Case& c : cases) {
        // Both directions get the same pair of edges, so width and height must agree.
        scenario::symDataType_struct::Cell cell{c.from, c.to, c.to, c.from};
        EXPECT_EQ(cell.width(), c.span) << c.from << " " << c.to;
        EXPECT_EQ(cell.height(), c.span);
    }
}

}  // namespace
}  // namespace cwr
