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
    EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "SYMBOL SETS\\Sys Restore\\YRKTER.YTS"),
              dir.file("symbol sets/sys restore/yrkTer.yts"));
}

TEST(Paths, MissingPartsKeepTheirSpelling) {
    support::TempFolder dir;
    dir.write("Sounds/a.wav", std::string("x"));
    EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "sounds\\New Folder\\B.wav"),
              dir.file("Sounds/New Folder/B.wav"));
    EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "saved games\\x.ygme"),
              dir.file("saved games/x.ygme"));
}

TEST(Paths, ProgramPathResolvesBelowTheProgramFolder) {
    support::TempFolder dir;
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

TEST(Paths, FoldersAreMadeWhenMissing) {
    support::TempFolder dir;
    EXPECT_TRUE(EnsureFolder(dir.file("saved games")));
    EXPECT_TRUE(dir.exists("saved games"));
    EXPECT_TRUE(EnsureFolder(dir.file("saved games")));
    dir.write("file", std::string("x"));
    EXPECT_FALSE(EnsureFolder(dir.file("file")));
}

}  // namespace
}  // namespace platform

TEST(Paths, FileSystemNamesBecomeWindows1252TextsForMessages) {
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
