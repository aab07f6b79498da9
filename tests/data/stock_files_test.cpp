/*
 * Checks the stock data on disk against the manifest: that the named files exist, that pictures
 * load with the right sizes, shapes and transparency, and that cursors and sounds keep their
 * limits. Most tests start from support::ManifestEntries, turn an entry's first field into a path
 * and load the file below the shared StockFolder, so a file added to the manifest is tested
 * without a change here. The fixed counts near the end, for cursors and sounds, do have to change
 * with the manifest.
 */
#include "data/sounds.h"
#include "platform/core/images.h"
#include "platform/core/safe_file.h"
#include "tests/data/stock_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace stock {
namespace {

namespace fs = std::filesystem;

// ManifestEntries matches a kind exactly, so a manifest line of a kind that is not listed here is
// not checked for existence.
const char* const fileKinds[] = {"folder", "file", "image", "icon", "sound", "cursor", "scenario"};

std::vector<std::string> NamedPaths() {
    std::vector<std::string> paths;
    for (const char* kind : fileKinds) {
        for (const auto& entry : support::ManifestEntries(kind)) {
            paths.push_back(entry.fields.at(0));
        }
    }
    return paths;
}

// The minimum count keeps a cut-down manifest or a misspelt kind from passing because the loop had
// little to do.
void ExpectEveryNamedPathIn(const std::string& folder) {
    std::vector<std::string> paths = NamedPaths();
    ASSERT_GT(paths.size(), 150u);
    for (const std::string& path : paths) {
        EXPECT_TRUE(fs::exists(support::ResolvedPath(folder, path))) << folder << path;
    }
}

// A failed load is recorded but does not stop the caller, since a function that returns a value
// cannot use ASSERT. Callers must check the size before they read pixels.
platform::Raster Picture(const std::string& relative) {
    platform::Raster picture;
    EXPECT_TRUE(platform::LoadBmp(support::ResolvedPath(support::StockFolder(), relative), picture))
        << relative;
    return picture;
}

// The top byte is widened before its shift because a byte promotes to int, where 0x80 or more
// shifted by 24 would reach the sign bit. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
// Reading past the end throws.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
           (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

TEST(StockFiles, EveryNamedFileExistsInTheLaidOutFolder) {
    ExpectEveryNamedPathIn(support::StockFolder());
}

TEST(StockFiles, TheBuildLaidOutEveryNamedFileBesideThePrograms) {
    ExpectEveryNamedPathIn(std::string(YRK_PROGRAM_DIR) + "/");
}

TEST(StockFiles, EveryImageIconAndCursorIsAReadableBitmap) {
    for (const char* kind : {"image", "icon", "cursor"}) {
        for (const auto& entry : support::ManifestEntries(kind)) {
            const std::string& path = entry.fields.at(0);
            // Entries with another extension are passed over here; the existence tests still cover
            // them.
            if (path.ends_with(".bmp")) {
                platform::Raster picture = Picture(path);
                EXPECT_FALSE(picture.empty()) << path;
            }
        }
    }
}

TEST(StockFiles, PicturesHaveTheSizesTheWindowsDrawThemAt) {
    struct Case {
        const char* path;
        int width;
        int height;
    };
    const Case cases[] = {
        {"sys images/CBBK1.bmp", 35, 35},     {"sys images/CBCP2.bmp", 50, 50},
        {"sys images/CBXX1.bmp", 35, 35},     {"sys images/CBXX2.bmp", 50, 50},
        {"sys images/xpal.bmp", 165, 88},     {"sys images/blank personality.bmp", 50, 50},
        {"icons/battle/sword.bmp", 120, 120}, {"icons/groups/default.bmp", 50, 60},
        {"icons/equip/MSL13.bmp", 50, 50},    {"sys images/Cursor_Atk.bmp", 32, 32},
    };
    for (const Case& c : cases) {
        platform::Raster picture = Picture(c.path);
        EXPECT_EQ(picture.width(), c.width) << c.path;
        EXPECT_EQ(picture.height(), c.height) << c.path;
    }
}

// Compares each coloured picture with the XX mask of its family and zoom, so CBBK1.bmp is held
// against CBXX1.bmp. The match must hold both ways: pure black exactly where the mask is white,
// and some other colour wherever it is not.
TEST(StockFiles, EveryBoxAndBaseHasTheShapeOfItsMask) {
    for (const char* family : {"CB", "MB"}) {
        for (int zoom = 1; zoom <= 2; ++zoom) {
            std::string suffix = std::to_string(zoom) + ".bmp";
            platform::Raster mask = Picture(std::string("sys images/") + family + "XX" + suffix);
            for (const auto& code : {"BK", "WT", "BL", "RD", "GR", "PR", "GD", "CP"}) {
                std::string name = std::string("sys images/") + family + code + suffix;
                platform::Raster picture = Picture(name);
                // The sizes must agree first, because the loops read the picture at the mask's
                // coordinates.
                ASSERT_EQ(picture.width(), mask.width()) << name;
                ASSERT_EQ(picture.height(), mask.height()) << name;
                for (int y = 0; y < mask.height(); ++y) {
                    for (int x = 0; x < mask.width(); ++x) {
                        // Where the mask keeps the background the picture adds nothing, and
                        // where it clears it the picture covers it.
                        bool keeps = mask.pixel(x, y) == platform::MakeColour(255, 255, 255);
                        ASSERT_EQ(keeps, platform::IsPureBlack(picture.pixel(x, y)))
                            << name << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(StockFiles, IndicatorsAndCursorsStandOnTransparentBlack) {
    for (const char* name : {"sys images/ldrind.bmp", "sys images/grpindic.bmp",
                             "sys images/grpindxc.bmp", "sys images/HAND.bmp"}) {
        platform::Raster picture = Picture(name);
        int transparentPixels = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                transparentPixels += platform::IsPureBlack(picture.pixel(x, y)) ? 1 : 0;
            }
        }
        // A 32 x 32 picture has 1024 pixels, so it needs from 256 to 1023 pure black ones. An
        // empty picture fails the second check, as 0 is not less than 0.
        int all = picture.width() * picture.height();
        EXPECT_GE(transparentPixels, all / 4) << name;
        EXPECT_LT(transparentPixels, all) << name;
    }
}

TEST(StockFiles, EveryCursorHasAHotSpotInsideIt) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(support::StockFolder() + "sys images/cursors.lst", bytes));
    std::stringstream lines(std::string(bytes.begin(), bytes.end()));
    std::map<std::string, std::pair<int, int>> spots;
    std::string name;
    int x = 0;
    int y = 0;
    // Reads name, x and y separated by white space, so a name cannot contain a space. A repeated
    // name keeps its last spot.
    while (lines >> name >> x >> y) {
        spots[name] = {x, y};
    }
    int cursors = 0;
    for (const auto& entry : support::ManifestEntries("cursor")) {
        const std::string& path = entry.fields.at(0);
        if (!path.ends_with(".bmp")) {
            continue;
        }
        ++cursors;
        std::string file = path.substr(path.rfind('/') + 1);
        // Must come before spots[file], which would add a missing name at 0,0 and upset the count
        // at the end.
        ASSERT_TRUE(spots.count(file)) << file;
        platform::Raster picture = Picture(path);
        auto [hx, hy] = spots[file];
        EXPECT_TRUE(picture.contains(hx, hy)) << file;
    }
    EXPECT_EQ(cursors, 4);
    EXPECT_EQ(spots.size(), 4u);
}

TEST(StockFiles, EverySoundIsAShortQuietDistinctWave) {
    std::set<std::vector<std::uint8_t>> seen;
    for (const auto& entry : support::ManifestEntries("sound")) {
        const std::string& path = entry.fields.at(0);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(
            platform::ReadWholeFile(support::ResolvedPath(support::StockFolder(), path), bytes))
            << path;
        // The fixed offsets below assume the plain 44-byte WAVE header; this check also keeps
        // those reads inside the buffer.
        ASSERT_GT(bytes.size(), 44u) << path;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF") << path;
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ") << path;
        EXPECT_EQ(bytes[22], 1) << path << " is not mono";
        EXPECT_EQ(bytes[34], 16) << path << " is not 16-bit";
        std::uint32_t rate = Le32(bytes, 24);
        std::uint32_t data = Le32(bytes, 40);
        // The data length plus the header must fill the file, so no further chunk may follow the
        // samples.
        ASSERT_EQ(data + 44, bytes.size()) << path;
        // A mono 16-bit sample takes two bytes: 44100 bytes at a rate of 22050 last 1.0 second.
        double seconds = data / 2.0 / rate;
        bool ambient = path.ends_with("yrk202.wav");
        EXPECT_LE(seconds, ambient ? 10.0 : 1.5) << path;
        EXPECT_GE(seconds, 0.03) << path;
        int peak = 0;
        for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
            // The low byte comes first, and the cast restores the sign. Widening to int before abs
            // lets -32768 become 32768, which 16 bits could not hold.
            auto sample = static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_LE(peak, soundPeak) << path;
        EXPECT_GT(peak, soundPeak / 2) << path << " is silent";
        // The set holds whole file contents, so insertion fails when two names carry identical
        // bytes.
        EXPECT_TRUE(seen.insert(bytes).second) << path << " is the same as another sound";
    }
    EXPECT_EQ(seen.size(), 30u);
}

}  // namespace
}  // namespace stock
