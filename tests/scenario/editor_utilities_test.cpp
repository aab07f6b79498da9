/*
 * Checks the editor's small helpers: sorting two lists together, finding a minimum, recognising
 * integer text, and the calls that show message boxes and play sounds. The last two reach the
 * outside through editor services, so their tests keep a recording object in scope and read back
 * what it was asked. The sound tests also point the program folder at a temporary one, because
 * sound paths are built from it.
 */
#include "scenario/editor_utilities.h"

#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorUtilities, SortParallelListsMovesValuesWithTheirKeys) {
    struct Case {
        char order;
        std::vector<int> keys;
        std::vector<int> values;
        std::vector<int> sortedKeys;
        std::vector<int> sortedValues;
    };
    // Equal keys keep their order in both directions, so descending gives 30 before 31 and is not
    // ascending reversed. A letter other than 'D', here 'x', sorts ascending. Lists of unequal
    // length are allowed: a key without a value adds none, so {2, 1} with {20} ends as {1, 2} with
    // {20}, and a value without a key is dropped.
    const Case cases[] = {
        {'D', {3, 1, 3}, {30, 10, 31}, {3, 3, 1}, {30, 31, 10}},
        {'A', {3, 1, 3}, {30, 10, 31}, {1, 3, 3}, {10, 30, 31}},
        {'x', {3, 1, 3}, {30, 10, 31}, {1, 3, 3}, {10, 30, 31}},
        {'D', {}, {}, {}, {}},
        {'D', {5}, {}, {5}, {}},
        {'A', {2, 1}, {20}, {1, 2}, {20}},
        {'D', {-4, 7, -4, 0}, {1, 2, 3, 4}, {7, 0, -4, -4}, {2, 4, 1, 3}},
        {'A', {1, 2}, {10, 20, 30}, {1, 2}, {10, 20}},
    };
    for (const Case& c : cases) {
        // The sort works in place, so each case needs its own copies.
        std::vector<int> keys = c.keys;
        std::vector<int> values = c.values;
        cwr::SortParallelLists(keys, values, c.order);
        EXPECT_EQ(keys, c.sortedKeys) << c.order;
        EXPECT_EQ(values, c.sortedValues) << c.order;
    }
}

TEST(EditorUtilities, MinOfListGivesTheFirstSmallest) {
    int index = 0;
    EXPECT_EQ(cwr::MinOfList({4, 2, 2}, index), 2);
    EXPECT_EQ(index, 1);
    // An empty list returns -1, which could also be a real minimum. Only the index of -1 tells the
    // two apart.
    EXPECT_EQ(cwr::MinOfList({}, index), -1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(cwr::MinOfList({-3, 5}, index), -3);
    EXPECT_EQ(index, 0);
    std::vector<int> list;
    cwr::AppendInt(list, 4);
    cwr::AppendInt(list, -1);
    EXPECT_EQ(list, (std::vector<int>{4, -1}));
}

TEST(EditorUtilities, IsIntegerTextNeedsDigitsWithinThirtyTwoBits) {
    // One sign may stand in front, at least one digit must follow, and blanks are not trimmed.
    // Both limits of a 32-bit int are accepted and the next value beyond each is refused. The
    // twenty nines exceed 64 bits too, so a wider integer alone would not be enough to test the
    // range.
    const std::pair<const char*, bool> cases[] = {
        {"-12", true},         {"+7", true},           {"007", true},
        {"0", true},           {"2147483647", true},   {"-2147483648", true},
        {"1-2", false},        {"12a", false},         {" 1", false},
        {"", false},           {"+", false},           {"-", false},
        {"2147483648", false}, {"-2147483649", false}, {"99999999999999999999", false},
        {"1 ", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(cwr::IsIntegerText(text), expected) << '"' << text << '"';
    }
}

TEST(EditorUtilities, MessageBoxGoesThroughTheServicesWithItsKind) {
    support::RecordingEditorServices services;
    // The answers are handed out one per call and come back unchanged, whatever the kind.
    services.messageBoxAnswers = {1, 7, 2};
    EXPECT_EQ(cwr::ShowMessageBox("Warning", "Could not open scenario.", 1), 1);
    EXPECT_EQ(cwr::ShowMessageBox("Save Changes?", "Save changes to this battle?", 2), 7);
    EXPECT_EQ(cwr::ShowMessageBox("Save Changes?", "Save changes to this battle?", 3), 2);
    ASSERT_EQ(services.messageBoxes.size(), 3u);
    EXPECT_EQ(services.messageBoxes[1].caption, "Save Changes?");
    EXPECT_EQ(services.messageBoxes[2].kind, 3);
}

TEST(EditorUtilities, OnlySounds5And11InModes1To3ArePlayed) {
    support::TempFolder folder;
    support::ProgramFolderScope programFolder(folder.path());
    support::RecordingEditorServices services;
    struct Case {
        int sound;
        int mode;
        bool requested;
        const char* file;
    };
    // The refused cases each break one condition: 6 is a wrong sound, 0 and 4 are wrong modes. The
    // temporary folder holds no sound files, yet the request is still made, with the default
    // spelling of the path.
    const Case cases[] = {{5, 1, true, "sounds/yrk005.wav"},
                          {11, 2, true, "sounds/yrk011.wav"},
                          {5, 3, true, "sounds/yrk005.wav"},
                          {6, 1, false, ""},
                          {11, 0, false, ""},
                          {11, 4, false, ""}};
    for (const Case& c : cases) {
        // Without this, the count below would include the sounds of earlier cases.
        services.sounds.clear();
        EXPECT_EQ(cwr::PlayUISound(c.sound, c.mode), c.requested) << c.sound << " " << c.mode;
        ASSERT_EQ(services.sounds.size(), c.requested ? 1u : 0u);
        if (c.requested) {
            EXPECT_EQ(services.sounds[0].path, folder.path() + c.file);
            EXPECT_EQ(services.sounds[0].mode, c.mode);
        }
    }
    // A failure reported by the services is passed on, so false does not always mean that no sound
    // was requested.
    services.soundResult = false;
    EXPECT_FALSE(cwr::PlayUISound(5, 1));
}

TEST(EditorUtilities, SoundFolderIsFoundInAnyCase) {
    support::TempFolder folder;
    // The path must come back in the spelling found on disk, since a case-sensitive file system
    // would not open "sounds/yrk011.wav".
    folder.write("Sounds/YRK011.WAV", std::string("RIFF"));
    support::ProgramFolderScope programFolder(folder.path());
    support::RecordingEditorServices services;
    EXPECT_TRUE(cwr::PlayUISound(11, 1));
    EXPECT_EQ(services.sounds.at(0).path, folder.path() + "Sounds/YRK011.WAV");
}

}  // namespace
