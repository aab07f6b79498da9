/*
 * Exercises loading, reloading, importing and saving of the program's two current symbol sets,
 * which live in globals together with their names, the unit presets and the hex cell sizes. Each
 * test puts synthetic files into a temporary program folder, calls one of the set functions with
 * kind 1 for terrain, 2 for units or 3 for both, and then looks at the globals, the files and the
 * recorded message boxes. Two rules run through the tests: a load that fails replaces nothing, and
 * a save that fails leaves the old files complete. Sets without a control file are imported from
 * their legacy file.
 */
#include "scenario/symbol_sets.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "platform/core/safe_file_set.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_control_file.h"
#include "scenario/unit_presets.h"
#include "tests/scenario/battle_fixtures.h"
#include "tests/support/core/synthetic_symbol_set.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace cwr {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The sizes are per zoom level, so symbols are 10 x 9 at level 0 and 60 x 52 at level 2. The names
// are out of sequence on purpose: sorted, they run 2, 0, 1.
support::SyntheticSymbolSet plainsTerrain() {
    support::SyntheticSymbolSet s;
    s.names = {"010102 Grass", "070101 Edge", "010101 Grass"};
    s.cellWidth = {10, 20, 60};
    s.cellHeight = {9, 18, 52};
    return s;
}

// Unit symbols come in pairs, here a named one followed by one called ".". An even count is
// therefore part of a valid unit set.
support::SyntheticSymbolSet armyUnits() {
    support::SyntheticSymbolSet s;
    s.cellShape = 0;
    s.names = {"Pike", ".", "Bow", "."};
    s.order = {2, 0, 1, 3};
    return s;
}

Bytes legacyFileOf(const support::SyntheticSymbolSet& terrain,
                   const support::SyntheticSymbolSet& units) {
    return support::LegacySymbolSetFile(terrain, units);
}

class SymbolSetLoadingTest : public support::EditorDataTest {
protected:
    void SetUp() override {
        EditorDataTest::SetUp();
        ASSERT_TRUE(platform::EnsureFolder(folder.file("symbol sets")));
        // The loaders find their files through these two globals, so they must match the names
        // that writeBothSets uses.
        terrainSetName = "Plains";
        unitSetName = "Army";
    }
    // These globals outlive the fixture object, so a set left here would be visible to the next
    // test.
    void TearDown() override {
        terrainSymbolSet = scenario::SymbolSet();
        unitSymbolSet = scenario::SymbolSet();
        HexCellSize = {};
    }

    void writeBothSets() {
        plainsTerrain().writeTo(folder, "Plains", 1);
        armyUnits().writeTo(folder, "Army", 2);
    }

    // Marks the loaded sets so that a test can tell they were left alone.
    static void markSets() {
        for (scenario::SymbolSet* set : {&terrainSymbolSet, &unitSymbolSet}) {
            *set = scenario::SymbolSet();
            set->symbols.resize(1);
            set->symbols[0].name = "previous";
            set->symbolOrderList = {0};
            // The one-pixel sheet is checked as well as the name, so replacing the symbols but not
            // the pictures, or the reverse, is noticed.
            set->sheets[0] = platform::Raster(1, 1, 77);
        }
    }

    static void expectSetsMarked() {
        for (scenario::SymbolSet* set : {&terrainSymbolSet, &unitSymbolSet}) {
            ASSERT_EQ(set->symbols.size(), 1u);
            EXPECT_EQ(set->symbols[0].name, "previous");
            EXPECT_EQ(set->sheets[0], platform::Raster(1, 1, 77));
        }
    }

    // Checks caption and kind of each box while collecting the texts, so the tests that compare
    // messages also cover how they were shown.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : services.messageBoxes) {
            EXPECT_EQ(box.caption, "Warning");
            EXPECT_EQ(box.kind, 1);
            texts.push_back(box.message);
        }
        return texts;
    }

    support::TempFolder folder;
    // Must be declared after folder: members are built in declaration order and this one needs the
    // folder's path. Destruction runs the other way, so the program folder is given back before
    // the directory object goes.
    support::ProgramFolderScope program{folder.path()};
    support::RecordingEditorServices services;
};

TEST_F(SymbolSetLoadingTest, BothSetsLoadWithSheetsAndTheProgressBarEndsAt100) {
    writeBothSets();
    services.showProgressBar(10);
    ASSERT_TRUE(LoadSymbolSets());
    EXPECT_TRUE(services.messageBoxes.empty());
    // A complete load ends with -1 after reaching 100, and the failure test below relies on that
    // value being absent.
    EXPECT_EQ(services.progress,
              (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, -1}));
    EXPECT_EQ(terrainSymbolSet.symbols.size(), 3u);
    // The fixture sets no order of its own. The expected list matches the names in sorted order:
    // 010101, 010102, 070101.
    EXPECT_EQ(terrainSymbolSet.symbolOrderList, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(terrainSymbolSet.sheets[2], plainsTerrain().sheet(2));
    EXPECT_EQ(terrainSymbolSet.masks[2].value(0, 0), 255);
    EXPECT_EQ(unitSymbolSet.symbolOrderList, (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(unitSymbolSet.sheets[1], armyUnits().sheet(1));
    // The hex sizes follow the terrain cells, one entry per zoom level.
    EXPECT_EQ(HexCellSize[2].width, 60);
    EXPECT_EQ(HexCellSize[2].height, 52);
    EXPECT_EQ(HexCellSize[0].width, 10);
    EXPECT_EQ(terrainDefList.size(), 3u);
    EXPECT_FALSE(folder.exists("symbol sets/Plains.ter"));
}

// Most cases expect two boxes, first the one from the step that failed and then the general one
// for that stage. A control file that opens but is refused adds no text of its own, so the empty
// and the 3 x 3 terrain sets show just the general one.
TEST_F(SymbolSetLoadingTest, EachFailingStepShowsItsWarningAndLeavesBothSets) {
    struct Case {
        const char* what;
        void (*prepare)(const support::TempFolder&);
        std::vector<std::string> messages;
    };
    // With no control file the loader turns to the legacy file, which is why the first message
    // speaks of the terrain set file and not of the control file. In the unit cases the terrain
    // set is in order, yet it too must stay out of the globals.
    const Case cases[] = {
        {"no terrain set at all",
         [](const support::TempFolder& f) {
             f.write("symbol sets/Army.yus", armyUnits().controlFileBytes());
         },
         {"Could not open terrain set file.", "Yarrowick Terrain Symbol Set Load Error"}},
        {"an empty terrain set",
         [](const support::TempFolder& f) {
             support::SyntheticSymbolSet empty;
             f.write("symbol sets/Plains.yts", empty.controlFileBytes());
         },
         {"Yarrowick Terrain Symbol Set Load Error"}},
        {"a terrain symbol 0 of 3 x 3 pixels",
         [](const support::TempFolder& f) {
             support::SyntheticSymbolSet tiny = plainsTerrain();
             tiny.cellWidth = {3, 3, 3};
             tiny.cellHeight = {3, 3, 3};
             tiny.writeTo(f, "Plains", 1);
         },
         {"Yarrowick Terrain Symbol Set Load Error"}},
        {"no unit set",
         [](const support::TempFolder& f) { plainsTerrain().writeTo(f, "Plains", 1); },
         {"Could not open legacy symbol SET file.", "Yarrowick Unit Symbol Set Load Error"}},
        {"a missing terrain sheet",
         [](const support::TempFolder& f) {
             plainsTerrain().writeTo(f, "Plains", 1);
             armyUnits().writeTo(f, "Army", 2);
             std::remove(f.file("symbol sets/Plains-t2.bmp").c_str());
         },
         {"Ter sym mem allocation error.", "Yarrowick Terrain Images Load Error."}},
        {"a missing unit sheet",
         [](const support::TempFolder& f) {
             plainsTerrain().writeTo(f, "Plains", 1);
             armyUnits().writeTo(f, "Army", 2);
             std::remove(f.file("symbol sets/Army-u1.bmp").c_str());
         },
         {"Unit symbol mem allocation Error.", "Yarrowick Unit Images Load Error."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempFolder own;
        // Redirects the program folder for this case, so files prepared for one case cannot
        // satisfy the next.
        support::ProgramFolderScope ownProgram(own.path());
        ASSERT_TRUE(platform::EnsureFolder(own.file("symbol sets")));
        c.prepare(own);
        markSets();
        services.messageBoxes.clear();
        services.progress.clear();
        EXPECT_FALSE(LoadSymbolSets());
        EXPECT_EQ(messages(), c.messages);
        expectSetsMarked();
        // A failed load must not leave the closing -1 in the record; having reported no progress
        // at all is also accepted.
        EXPECT_TRUE(services.progress.empty() || services.progress.back() != -1);
    }
}

TEST_F(SymbolSetLoadingTest, LegacySetsAreImportedAndGetAControlFile) {
    support::SyntheticSymbolSet terrain = plainsTerrain();
    support::SyntheticSymbolSet units = armyUnits();
    folder.write("symbol sets/Plains.ter", legacyFileOf(terrain, {}));
    // A legacy file can hold both sets. The unit import must take the unit half of this one, while
    // the terrain comes from Plains.ter.
    folder.write("symbol sets/Army.set", legacyFileOf(terrain, units));
    terrain.writeSheetsTo(folder, "Plains", 1);
    units.writeSheetsTo(folder, "Army", 2);
    // A preset of the former unit set. Presets refer to symbols by number, so keeping it would tie
    // it to unrelated symbols of the imported set.
    presetList = {support::UnitOn(0, 1, 0)};
    ASSERT_TRUE(LoadSymbolSets());
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_EQ(terrainSymbolSet.cellShape, 1);
    EXPECT_EQ(unitSymbolSet.cellShape, 0);
    // The fixture's order 2, 0, 1, 3 does not survive the legacy format; an import numbers the
    // symbols as they come.
    EXPECT_EQ(unitSymbolSet.symbolOrderList, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(presetList.empty()) << "the previous set's presets stayed";

    // The import also writes a control file, so the expected bytes are the fixture's own with the
    // plain order in place of the one it started with.
    support::SyntheticSymbolSet terrainAsWritten = terrain;
    terrainAsWritten.order = {0, 1, 2};
    EXPECT_EQ(folder.read("symbol sets/Plains.yts"), terrainAsWritten.controlFileBytes());
    support::SyntheticSymbolSet unitsAsWritten = units;
    unitsAsWritten.order.clear();
    EXPECT_EQ(folder.read("symbol sets/Army.yus"), unitsAsWritten.controlFileBytes());
}

TEST_F(SymbolSetLoadingTest, AnImportedUnitSetTakesThePresetsOfItsOwnName) {
    plainsTerrain().writeTo(folder, "Plains", 1);
    support::SyntheticSymbolSet units = armyUnits();
    folder.write("symbol sets/Army.set", legacyFileOf(plainsTerrain(), units));
    units.writeSheetsTo(folder, "Army", 2);
    // The distinct name tells the preset from the file apart from the two already in memory, which
    // UnitOn also builds.
    cwr::unit_struct own = support::UnitOn(0, 1, 0);
    own.name = "Army's own";
    folder.write("symbol sets/Army.pst", EncodePresets({own}));
    presetList = {support::UnitOn(0, 1, 0), support::UnitOn(1, 1, 0)};
    ASSERT_TRUE(LoadSymbolSets());
    ASSERT_EQ(presetList.size(), 1u);
    EXPECT_EQ(presetList[0].name, "Army's own");
}

TEST_F(SymbolSetLoadingTest, ReloadingASetThatHasOnlyItsLegacyFileImportsIt) {
    writeBothSets();
    ASSERT_TRUE(LoadSymbolSets());
    support::SyntheticSymbolSet units = armyUnits();
    folder.write("symbol sets/Old.set", legacyFileOf(plainsTerrain(), units));
    units.writeSheetsTo(folder, "Old", 2);
    presetList = {support::UnitOn(0, 1, 0)};
    unitSetName = "Old";
    // Forgets the boxes of the first load, so the check below covers the reload alone.
    services.messageBoxes.clear();
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_EQ(unitSymbolSet.symbols.size(), 4u);
    EXPECT_EQ(unitSymbolSet.cellShape, 0);
    // After the import the set has a control file, so the next load no longer depends on the
    // legacy one.
    EXPECT_TRUE(folder.exists("symbol sets/Old.yus"));
    EXPECT_TRUE(presetList.empty());
}

TEST_F(SymbolSetLoadingTest, ALegacyTerrainSetWhoseSymbolZeroHasNoPictureIsNotConverted) {
    support::SyntheticSymbolSet terrain = plainsTerrain();
    Bytes legacy = legacyFileOf(terrain, {});
    // Symbol 0's zoom 0 cell starts at -1: an old set's mark of a cell without a picture.
    const std::size_t left = 82 + terrain.names[0].size() + 3;
    // The first name has 12 characters, so the edge starts at 82 + 12 + 3 = 97. Four bytes of 0xFF
    // form a 32-bit -1.
    std::fill(legacy.begin() + static_cast<std::ptrdiff_t>(left),
              legacy.begin() + static_cast<std::ptrdiff_t>(left + 4), 0xFF);
    folder.write("symbol sets/Plains.ter", legacy);
    terrain.writeSheetsTo(folder, "Plains", 1);
    armyUnits().writeTo(folder, "Army", 2);
    markSets();
    EXPECT_FALSE(LoadSymbolSets());
    EXPECT_EQ(messages(), (std::vector<std::string>{"Yarrowick Terrain Symbol Set Load Error"}));
    // Writing the control file before checking the set would leave one that is refused from then
    // on and hides the legacy file.
    EXPECT_FALSE(folder.exists("symbol sets/Plains.yts")) << "no control file that cannot load";
    expectSetsMarked();
}

TEST_F(SymbolSetLoadingTest, ASetIsWrittenOnlyWhenItWouldLoadAgain) {
    writeBothSets();
    // Loading both sets first proves that the untouched files are valid, so each refusal below
    // comes from the change made in memory.
    ASSERT_TRUE(ReloadSymbolSet(2));
    ASSERT_TRUE(ReloadSymbolSet(1));
    const Bytes army = folder.read("symbol sets/Army.yus");
    const Bytes plains = folder.read("symbol sets/Plains.yts");
    struct Case {
        const char* name;
        int kind;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"an unpaired unit symbol", 2,
         [] {
             unitSymbolSet.symbols.pop_back();
             // The order list is shortened as well, so that the odd number of symbols is the one
             // thing wrong with the set.
             unitSymbolSet.symbolOrderList = {0, 1, 2};
         }},
        {"a sheet taller than loads", 2,
         [] { unitSymbolSet.sheets[1] = platform::Raster(70, 16385, 0); }},
        {"a cell outside its sheet", 1,
         [] { terrainSymbolSet.symbols[1].cells[2].right = terrainSymbolSet.sheets[2].width(); }},
        {"terrain symbol 0 without a picture", 1,
         [] { terrainSymbolSet.symbols[0].cells[0].left = -1; }},
        {"a symbol name holding a zero byte", 1,
         [] { terrainSymbolSet.symbols[1].name = std::string("08\0Mud", 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the damage of the previous case by reading the set from disk again, which works
        // just because the refused save left the files alone.
        ASSERT_TRUE(ReloadSymbolSet(c.kind));
        c.spoil();
        services.messageBoxes.clear();
        EXPECT_FALSE(SaveSymbolSet(c.kind, true));
        ASSERT_EQ(messages().size(), 1u);
        // Searching backwards from position 0 can match at the start alone, so this tests for a
        // prefix; the reason that follows is left open.
        EXPECT_EQ(messages()[0].rfind(c.kind == 1 ? "The symbol set Plains is not saved: "
                                                  : "The symbol set Army is not saved: ",
                                      0),
                  0u)
            << messages()[0];
        EXPECT_EQ(folder.read("symbol sets/Army.yus"), army);
        EXPECT_EQ(folder.read("symbol sets/Plains.yts"), plains);
    }
}

TEST_F(SymbolSetLoadingTest, ReadingAUnitControlFileReloadsItsPresets) {
    writeBothSets();
    presetList = {support::UnitOn(0, 1, 0), support::UnitOn(1, 2, 0)};
    ASSERT_TRUE(SavePresets());
    // Emptied so that the two presets found afterwards can have come from the file alone.
    presetList.clear();
    ASSERT_TRUE(ReadSymbolControlFile(2));
    EXPECT_EQ(presetList.size(), 2u);

    // A unit set without a preset file is normal: the list becomes empty and no box appears.
    std::remove(folder.file("symbol sets/Army.pst").c_str());
    ASSERT_TRUE(ReadSymbolControlFile(2));
    EXPECT_TRUE(presetList.empty());
    EXPECT_TRUE(services.messageBoxes.empty());

    presetList = {support::UnitOn(0, 1, 0)};
    // Presets belong to the unit set, so reading the terrain control file must leave them.
    ASSERT_TRUE(ReadSymbolControlFile(1));
    EXPECT_EQ(presetList.size(), 1u);
}

TEST_F(SymbolSetLoadingTest, AMissingControlFileIsReportedAndKeepsTheSet) {
    markSets();
    // This call reads a control file and nothing else, so its message names that file, whereas
    // LoadSymbolSets would report the legacy file.
    EXPECT_FALSE(ReadSymbolControlFile(1));
    EXPECT_EQ(messages(), (std::vector<std::string>{"Could not open symbol control file."}));
    expectSetsMarked();
}

TEST_F(SymbolSetLoadingTest, ControlFilesWrittenFromMemoryReadBack) {
    writeBothSets();
    ASSERT_TRUE(ReadSymbolControlFile(3));
    // Writing cuts the folder off the global name but keeps .set there, while the file itself gets
    // the unit extension.
    unitSetName = "sub\\Copy.set";
    ASSERT_TRUE(WriteSymbolControlFile(3));
    EXPECT_EQ(unitSetName, "Copy.set");
    EXPECT_EQ(folder.read("symbol sets/Copy.yus"), armyUnits().controlFileBytes());
}

TEST_F(SymbolSetLoadingTest, AFailedControlFileWriteIsReportedAndKeepsTheOldFile) {
    writeBothSets();
    ASSERT_TRUE(ReloadSymbolSet(1));
    Bytes before = folder.read("symbol sets/Plains.yts");
    terrainSymbolSet.symbols[0].name = "changed";
    {
        // Four bytes are less than the 6-byte header. The plain write fails at the control file,
        // the full save already at its first sheet, which accounts for the two different messages.
        platform::WriteFaultScope fault(4);
        EXPECT_FALSE(WriteSymbolControlFile(1));
        EXPECT_FALSE(SaveSymbolSet(1, true));
    }
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Could not open symbol set control file for save.",
                                        "Could not save symbol sheet Plains-t1.bmp."}));
    EXPECT_EQ(folder.read("symbol sets/Plains.yts"), before);
    // A name that gives no path must end in one message too, not in a silent failure.
    terrainSetName = "..";
    services.messageBoxes.clear();
    EXPECT_FALSE(WriteSymbolControlFile(1));
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(SymbolSetLoadingTest, AControlFileWriteOverAWriteProtectedFileSaysSoNamingIt) {
    writeBothSets();
    ASSERT_TRUE(ReadSymbolControlFile(1));
    const std::string path = folder.file("symbol sets/Plains.yts");
    Bytes before = folder.read("symbol sets/Plains.yts");
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    terrainSymbolSet.symbols[0].name = "changed";
    EXPECT_FALSE(WriteSymbolControlFile(1));
    // Write access comes back before the checks, so a failed check cannot leave a protected file
    // behind.
    std::filesystem::permissions(path, std::filesystem::perms(0644));
    EXPECT_EQ(messages(), (std::vector<std::string>{"Could not open symbol set control file for "
                                                    "save.\n" +
                                                    path + " is write-protected."}));
    EXPECT_EQ(folder.read("symbol sets/Plains.yts"), before);
}

TEST_F(SymbolSetLoadingTest, SavingASetWritesTheSheetsOnlyWhenAsked) {
    writeBothSets();
    ASSERT_TRUE(ReloadSymbolSet(1));
    terrainSetName = "Copy";
    // Without the sheets the result is false although Copy.yts has been written, so callers must
    // not read false as "nothing changed on disk".
    EXPECT_FALSE(SaveSymbolSet(1, false));
    EXPECT_TRUE(folder.exists("symbol sets/Copy.yts"));
    EXPECT_FALSE(folder.exists("symbol sets/Copy-t1.bmp"));
    EXPECT_TRUE(SaveSymbolSet(1, true));
    EXPECT_EQ(folder.read("symbol sets/Copy-t3.bmp"), folder.read("symbol sets/Plains-t3.bmp"));
    // A set without symbols has no pictures worth writing, so saving them fails.
    terrainSymbolSet = scenario::SymbolSet();
    EXPECT_FALSE(SaveSymbolImages(1));
}

TEST_F(SymbolSetLoadingTest, SheetsAreWrittenBeforeTheControlFileThatNamesThem) {
    writeBothSets();
    ASSERT_TRUE(ReloadSymbolSet(1));
    Bytes control = folder.read("symbol sets/Plains.yts");
    Bytes sheet = folder.read("symbol sets/Plains-t3.bmp");
    terrainSymbolSet.symbols[0].name = "010103 Grown";
    terrainSymbolSet.sheets[2].setPixel(0, 0, 0x0000FF);
    // Measured after the renaming, because the length of the name changes the size of the control
    // file.
    std::size_t controlSize = scenario::EncodeControlFile(terrainSymbolSet).size();
    {
        // Enough for the control file, too little for any sheet.
        platform::WriteFaultScope fault(controlSize + 1);
        EXPECT_FALSE(SaveSymbolSet(1, true));
    }
    // The failure names the first sheet although the control file would have fitted, which shows
    // that the sheets go first. In the other order the new control file could end up beside old
    // pictures.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Could not save symbol sheet Plains-t1.bmp."}));
    EXPECT_EQ(folder.read("symbol sets/Plains.yts"), control);
    EXPECT_EQ(folder.read("symbol sets/Plains-t3.bmp"), sheet);
    // With the write limit gone the same save succeeds, so the earlier failure did not damage the
    // set in memory.
    EXPECT_TRUE(SaveSymbolSet(1, true));
    EXPECT_NE(folder.read("symbol sets/Plains.yts"), control);
    EXPECT_NE(folder.read("symbol sets/Plains-t3.bmp"), sheet);
}

TEST_F(SymbolSetLoadingTest, ASaveWithRoomForOneSheetLeavesEveryFileOfTheSetAsItWas) {
    writeBothSets();
    ASSERT_TRUE(ReloadSymbolSet(1));
    std::vector<Bytes> before;
    const std::vector<std::string> files = {"Plains-t1.bmp", "Plains-t2.bmp", "Plains-t3.bmp",
                                            "Plains.yts"};
    // The order matters: entry 0 is the smallest sheet, and its size becomes the write limit
    // further down.
    for (const std::string& file : files) {
        before.push_back(folder.read("symbol sets/" + file));
    }
    for (platform::Raster& sheet : terrainSymbolSet.sheets) {
        sheet.setPixel(1, 1, 0x0000FF);
    }
    terrainSymbolSet.symbols[0].name = "010103 Grown";
    {
        // Room for the smallest sheet and the control file, not for the larger sheets.
        platform::WriteFaultScope fault(before[0].size());
        EXPECT_FALSE(SaveSymbolSet(1, true));
    }
    // Sheet 1 fits and sheet 2 does not. Since sheet 1 on disk must still be the old one, new
    // contents may not replace any file until all of them have been written in full.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Could not save symbol sheet Plains-t2.bmp."}));
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(folder.read("symbol sets/" + files[i]), before[i]) << files[i];
    }
    services.messageBoxes.clear();
    // Loading from disk confirms that the files still match each other as well as their former
    // bytes.
    EXPECT_TRUE(ReloadSymbolSet(1));
    EXPECT_TRUE(messages().empty());
}

TEST_F(SymbolSetLoadingTest, ASetSaveCutShortAtAnyRenameIsFinishedWhenTheSetIsNextLoaded) {
    writeBothSets();
    // From 0 on, the save counts as decided even if no rename has happened, and the next load must
    // complete it. At -1 it must be as if the save had not begun.
    for (int stop = -1; stop <= 4; ++stop) {
        SCOPED_TRACE(stop);
        ASSERT_TRUE(ReloadSymbolSet(1));
        const std::string before = terrainSymbolSet.symbols[0].name;
        // The name alternates because an earlier round may have been completed. Round -1 leaves
        // Grass, round 0 turns it into Meadow and round 1 turns it back.
        const std::string after = before == "010102 Grass" ? "010102 Meadow" : "010102 Grass";
        // Each round has its own colour, 0x10 for -1 up to 0x15 for 4, so a sheet left from an
        // earlier round cannot pass for a new one.
        platform::Colour colour = 0x000010 + static_cast<platform::Colour>(stop + 1);
        terrainSymbolSet.symbols[0].name = after;
        for (platform::Raster& sheet : terrainSymbolSet.sheets) {
            sheet.setPixel(1, 1, colour);
        }
        {
            // The program ends after this many of the four renames (-1: before the first).
            platform::SaveInterruptScope killed(stop);
            EXPECT_FALSE(SaveSymbolSet(1, true));
        }
        services.messageBoxes.clear();
        // Clears what is in memory, so the values checked below must have been read from disk.
        markSets();
        ASSERT_TRUE(ReloadSymbolSet(1));
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(terrainSymbolSet.symbols[0].name, stop < 0 ? before : after);
        for (const platform::Raster& sheet : terrainSymbolSet.sheets) {
            // All three sheets must agree with the control file on old or new; a mixture fails
            // here.
            EXPECT_EQ(sheet.pixel(1, 1) == colour, stop >= 0);
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("symbol sets"))) {
            // No working file of the save may remain once the load has finished or dropped it.
            EXPECT_NE(entry.path().filename().string().rfind(".yrk-", 0), 0u)
                << entry.path().filename();
        }
    }
}

TEST_F(SymbolSetLoadingTest, AUnitSetWithAnUnpairedSymbolIsRefusedWithAMessage) {
    writeBothSets();
    ASSERT_TRUE(ReloadSymbolSet(2));
    scenario::SymbolSet odd = unitSymbolSet;
    odd.symbols.pop_back();
    odd.symbolOrderList = {0, 1, 2};
    folder.write("symbol sets/Odd.yus", scenario::EncodeControlFile(odd));
    // Copies the matching pictures under the new name, so that missing sheets cannot be the cause
    // of the refusal.
    for (const char* sheet : {"-u1.bmp", "-u2.bmp", "-u3.bmp"}) {
        folder.write(std::string("symbol sets/Odd") + sheet,
                     folder.read(std::string("symbol sets/Army") + sheet));
    }
    unitSetName = "Odd";
    EXPECT_FALSE(ReloadSymbolSet(2));
    ASSERT_EQ(messages().size(), 1u);
    // Still the four symbols loaded at the start, not the three of the refused file.
    EXPECT_EQ(unitSymbolSet.symbols.size(), 4u);
    services.messageBoxes.clear();
    EXPECT_FALSE(LoadSymbolSets());
    // The refusal explains itself in one box, and the full load adds its general unit error as the
    // last.
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages().back(), "Yarrowick Unit Symbol Set Load Error");
}

TEST_F(SymbolSetLoadingTest, ReloadingReplacesTheSetOnlyWhenFileAndSheetsLoad) {
    writeBothSets();
    markSets();
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_EQ(unitSymbolSet.symbols.size(), 4u);
    EXPECT_EQ(unitSymbolSet.sheets[0], armyUnits().sheet(0));

    markSets();
    // The terrain control file still loads and just one sheet is gone. The set must stay marked,
    // so its symbols may not be taken over before the pictures have loaded.
    std::remove(folder.file("symbol sets/Plains-t3.bmp").c_str());
    EXPECT_FALSE(ReloadSymbolSet(1));
    // Neither a control file nor a legacy file has this name, so there is nothing to import and
    // the control file is reported.
    unitSetName = "Gone";
    EXPECT_FALSE(ReloadSymbolSet(2));
    EXPECT_EQ(messages(), (std::vector<std::string>{"Ter sym mem allocation error.",
                                                    "Could not open symbol control file."}));
    expectSetsMarked();
}

TEST_F(SymbolSetLoadingTest, SheetsLoadOverTheSymbolsInMemory) {
    writeBothSets();
    ASSERT_TRUE(ReadSymbolControlFile(1));
    // Works on the symbols that the line before put into the global set; with an empty set there
    // would be nothing to load pictures for.
    ASSERT_TRUE(LoadSymbolBitmaps(1));
    EXPECT_EQ(terrainSymbolSet.sheets[1], plainsTerrain().sheet(1));
    EXPECT_EQ(services.progress, (std::vector<int>{10, 20, 30}));
}

}  // namespace
}  // namespace cwr
