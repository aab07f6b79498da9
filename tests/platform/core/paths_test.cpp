/*
 * Exercises path and file-name handling in two ways. The resolving tests first write real files
 * into a temporary folder, then ask for them in another spelling and compare the answer with the
 * stored path. The conversion tests need no files: tables of literal bytes pin how Windows-1252
 * text and UTF-8 turn into one another, in an exact form that can refuse and a lossy form for
 * messages.
 */
#include "platform/core/paths.h"

#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Paths, BackslashPathResolvesToTheStoredCase) {
    support::TempFolder dir;
    dir.write("Sounds/yrk005.wav", std::string("RIFF"));
    dir.write("symbol sets/sys restore/yrkTer.yts", std::string("x"));
    EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "sounds\\yrk005.wav"),
              dir.file("Sounds/yrk005.wav"));
    // The folder names and the file name differ from the stored ones in case, so each part of the
    // path has to be matched on its own, spaces included.
    EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "SYMBOL SETS\\Sys Restore\\YRKTER.YTS"),
              dir.file("symbol sets/sys restore/yrkTer.yts"));
}

TEST(Paths, MissingPartsKeepTheirSpelling) {
    support::TempFolder dir;
    dir.write("Sounds/a.wav", std::string("x"));
    // "sounds" exists and takes its stored capital; the parts after it do not exist, so they stay
    // as asked and just gain forward slashes.
    EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "sounds\\New Folder\\B.wav"),
              dir.file("Sounds/New Folder/B.wav"));
    EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "saved games\\x.ygme"),
              dir.file("saved games/x.ygme"));
}

TEST(Paths, ProgramPathResolvesBelowTheProgramFolder) {
    support::TempFolder dir;
    // Declared after the folder, so it is destroyed first, while the folder object still exists.
    support::ProgramFolderScope scope(dir.path());
    dir.write("Sys Defs/yrkPrefs.dat", std::string("x"));
    EXPECT_EQ(ProgramPath("sys defs\\yrkPrefs.dat"), dir.file("Sys Defs/yrkPrefs.dat"));
    EXPECT_EQ(ProgramFolder(), dir.path());
}

TEST(Paths, UntrustedNamesBecomeBareFileNames) {
    struct Case {
        const char* name;
        std::optional<std::string> bare;
    };
    // Both kinds of slash separate, and what follows the last one is the answer. "folder\" leaves
    // nothing and "a/.." leaves "..", neither of which names a file, so both give nullopt.
    const Case cases[] = {
        {"..\\..\\x.yts", "x.yts"}, {"../../etc/passwd", "passwd"},
        {"yrkTer", "yrkTer"},       {"C:\\sets\\my set.yus", "my set.yus"},
        {"..", std::nullopt},       {".", std::nullopt},
        {"", std::nullopt},         {"folder\\", std::nullopt},
        {"a/..", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BareFileName(c.name), c.bare);
    }
}

// A set name a battle holds in Windows-1252 names its files in UTF-8 and back, byte for byte.
TEST(Paths, Windows1252NamesTakeTheirUtf8SpellingAndBack) {
    // The euro sign is the single byte 0x80 but three bytes in UTF-8. The five bytes 81, 8D, 8F,
    // 90 and 9D have no letter in the code page and pass as the code points of the same number,
    // which keeps the round trip exact. The last row is encoded byte by byte although its two
    // bytes would also be valid UTF-8: the conversion does not guess.
    const struct {
        std::string text;
        std::string path;
    } cases[] = {
        {"yrkTer", "yrkTer"},
        {"H\xF6he", "H\xC3\xB6he"},
        {"\x80uro \x8Cuvre \x9F",
         "\xE2\x82\xAC"
         "uro \xC5\x92uvre \xC5\xB8"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"\xC3\xA4", "\xC3\x83\xC2\xA4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1252AsPath(c.text), c.path) << c.text;
        EXPECT_EQ(PathAsExactWindows1252(c.path), c.text) << c.text;
    }
    // The literal is split because "d" is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(PathAsExactWindows1252("\xC5\x81\xC3\xB3"
                                     "d\xC5\xBA"),
              std::nullopt);
    EXPECT_EQ(PathAsExactWindows1252("\xF0\x9F\x8F\xB0"), std::nullopt);
    // A real question mark is kept, so it must not be confused with the mark the lossy conversion
    // puts in for a missing letter.
    EXPECT_EQ(PathAsExactWindows1252("Why?"), "Why?");
}

// A file name of Windows-1252 bytes gets the UTF-8 spelling a file dialog can list; a name that
// is UTF-8 already (or ASCII) needs none, and one of both kinds keeps its UTF-8 letters.
TEST(Paths, AFileNameInWindows1252BytesTakesItsUtf8Spelling) {
    const struct {
        std::string name;
        std::optional<std::string> spelled;
    } cases[] = {
        {"yrkTer.yts", std::nullopt},
        {"H\xC3\xB6he.yts", std::nullopt},
        {"H\xF6he-t1.bmp", "H\xC3\xB6he-t1.bmp"},
        {"\x80uro \xC3\xB6\xF6",
         "\xE2\x82\xAC"
         "uro \xC3\xB6\xC3\xB6"},
    };
    // In the mixed row the pair C3 B6 stays and the lone F6 after it becomes C3 B6, so the
    // decision falls per sequence, not for the whole name.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8SpellingOfName(c.name), c.spelled) << c.name;
    }
}

// A name is found under its UTF-8 spelling or its Windows-1252 bytes, and letters of the code
// page fold their case as ASCII letters do; letters the code page lacks match only themselves.
TEST(Paths, NamesBeyondAsciiResolveInEitherSpellingAndAnyCase) {
    support::TempFolder dir;
    dir.write("symbol sets/H\xC3\xB6he.yts", std::string("x"));
    // The lone byte C4 is not valid UTF-8, so this needs a file system that accepts such names.
    dir.write("symbol sets/\xC4rmel.yus", std::string("x"));
    dir.write("symbol sets/\xC5\x92UVRE.yts", std::string("x"));
    dir.write(
        "symbol sets/\xC5\x81\xC3\xB3"
        "d\xC5\xBA.yts",
        std::string("x"));
    // The fourth-from-last kind of match, "\xC3\xA4RMEL", crosses both spelling and case to reach
    // the stored byte C4. The last row must stay as asked: turning the stored name's missing
    // letters into "?" before comparing would match it wrongly.
    const struct {
        std::string asked;
        std::string found;
    } cases[] = {
        {"H\xC3\xB6he.yts", "H\xC3\xB6he.yts"},
        {"h\xC3\x96HE.YTS", "H\xC3\xB6he.yts"},
        {"\xC3\x84rmel.yus", "\xC4rmel.yus"},
        {"\xC3\xA4RMEL.yus", "\xC4rmel.yus"},
        {"\xC5\x93uvre.yts", "\xC5\x92UVRE.yts"},
        {"?\xC3\xB3"
         "d?.yts",
         "?\xC3\xB3"
         "d?.yts"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "symbol sets/" + c.asked),
                  dir.file("symbol sets/" + c.found))
            << c.asked;
    }
}

TEST(Paths, FoldersAreMadeWhenMissing) {
    support::TempFolder dir;
    EXPECT_TRUE(EnsureFolder(dir.file("saved games")));
    EXPECT_TRUE(dir.exists("saved games"));
    // A folder that is already there counts as success; a plain file of that name, below, does
    // not.
    EXPECT_TRUE(EnsureFolder(dir.file("saved games")));
    dir.write("file", std::string("x"));
    EXPECT_FALSE(EnsureFolder(dir.file("file")));
}

}  // namespace
}  // namespace platform

TEST(Paths, FileSystemNamesBecomeWindows1252TextsForMessages) {
    // A character the code page lacks becomes one "?" however many bytes it had: F0 9F 8F B0 gives
    // a single mark. Bytes that do not decode are copied as they are, including the overlong C0
    // AF, which a lax decoder would read as a slash.
    const struct {
        const char* what;
        std::string path;
        std::string text;
    } cases[] = {
        {"plain ASCII", "saved games/a.ygme", "saved games/a.ygme"},
        {"letters of Latin-1",
         "S\xC3\xA4len/Br\xC3\xBC"
         "cke.ygme",
         "S\xE4len/Br\xFC"
         "cke.ygme"},
        {"the euro sign in the 0x80 row", "\xE2\x82\xAC.ygme", "\x80.ygme"},
        {"a letter the code page lacks",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA.ygme",
         "?\xF3"
         "d?.ygme"},
        {"a character outside the first plane", "\xF0\x9F\x8F\xB0.ygme", "?.ygme"},
        {"bytes that are not UTF-8 are kept", "\xE4\xFC.ygme", "\xE4\xFC.ygme"},
        {"a sequence cut short at the end", "a\xC3", "a\xC3"},
        {"an overlong form is not a letter", "\xC0\xAF", "\xC0\xAF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::PathAsWindows1252(c.path), c.text) << c.what;
    }
}
