/*
 * Fills a temporary folder with flat-coloured bitmaps and a cursor list, and makes it the program
 * folder for as long as the object lives. The constructor builds each picture in memory and Save
 * encodes it as a 24-bit BMP below the folder. Sounds are left out until a test adds one, and a
 * laid-out file can be taken away again, so a test should do either before the code it tries loads
 * that file.
 */
#include "tests/support/game_window/game_program_folder.h"

#include "display/counter_images.h"
#include "game_window/sounds.h"
#include "platform/core/images.h"
#include "tests/support/qt/wave_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace support {

namespace {

using platform::MakeColour;
using platform::Raster;

// Written plainly (the safe writer's flush to disk would make every test slow).
void Save(const TempFolder& folder, const std::string& relative, const Raster& image) {
    std::vector<std::uint8_t> bytes;
    // A failed assertion returns from Save alone, so the constructor goes on with the remaining
    // pictures and the test is marked as failed.
    ASSERT_TRUE(platform::EncodeBmp(image, platform::BmpDepth::Bits24, bytes)) << relative;
    folder.write(relative, bytes);
}

// A picture on black with a filled square of the colour in its middle.
Raster SpotOnBlack(int size, platform::Colour colour) {
    Raster r(size, size, 0);
    // For size 7 the square starts at 2 and is 3 wide, leaving 2 black pixels on each side; for 32
    // it starts at 10 and is 12 wide.
    platform::FillRect(r, {size / 3, size / 3, size - 2 * (size / 3), size - 2 * (size / 3)},
                       colour);
    return r;
}

// A corner ornament: white (transparent) with a coloured spot at its outer corner.
Raster Corner(int which) {
    Raster r(kCornerSize, kCornerSize, MakeColour(255, 255, 255));
    // Bit 0 of which means right and bit 1 means bottom, matching the order of the corner names in
    // the constructor: 1 (URMC) puts the spot at x 4, y 0.
    const int x = (which == 1 || which == 3) ? kCornerSize - 2 : 0;
    const int y = which >= 2 ? kCornerSize - 2 : 0;
    platform::FillRect(r, {x, y, 2, 2}, kCornerColour);
    return r;
}

}  // namespace

// m_folder is declared before m_scope, so the folder exists before it becomes the program folder
// and is removed after the previous one is back.
GameProgramFolder::GameProgramFolder() : m_scope(m_folder.path()) {
    Save(m_folder, "sys images/ldrind.bmp", SpotOnBlack(7, MakeColour(250, 210, 0)));
    Save(m_folder, "sys images/grpindic.bmp", SpotOnBlack(7, MakeColour(0, 200, 60)));
    Save(m_folder, "sys images/grpindxc.bmp", SpotOnBlack(7, MakeColour(220, 20, 20)));
    Save(m_folder, "sys images/yrkParchment.bmp", Raster(16, 16, kParchmentColour));
    Save(m_folder, "sys images/yrkSplash.bmp", Raster(20, 10, kSplashColour));
    const char* corners[] = {"ULMC", "URMC", "LLMC", "LRMC"};
    for (int i = 0; i < 4; ++i) {
        Save(m_folder, std::string("sys images/") + corners[i] + ".bmp", Corner(i));
    }
    const Raster grey(4, 4, MakeColour(128, 128, 128));
    for (const char* icon :
         {"icons/battle/sword.bmp", "icons/equip/UNTXX.bmp", "icons/equip/WPNXX.bmp",
          "icons/equip/ARMXX.bmp", "icons/equip/SHL00.bmp", "icons/equip/MSL00.bmp",
          "icons/groups/blank.bmp"}) {
        Save(m_folder, icon, grey);
    }
    const std::pair<const char*, int> equipment[] = {
        {"MSL", 14}, {"WPN", 14}, {"ARM", 6}, {"SHL", 7}};
    for (const auto& [kind, rows] : equipment) {
        for (int row = 0; row < rows; ++row) {
            Save(m_folder,
                 std::string("icons/equip/") + kind + (row < 10 ? "0" : "") + std::to_string(row) +
                     ".bmp",
                 grey);
        }
    }
    Save(m_folder, "sys images/Cursor_ArwHd.bmp", SpotOnBlack(32, MakeColour(200, 200, 200)));
    Save(m_folder, "sys images/Cursor_Atk.bmp", SpotOnBlack(32, MakeColour(200, 60, 60)));
    m_folder.write("sys images/cursors.lst", std::string("Cursor_ArwHd.bmp\t1\t1\n"
                                                         "Cursor_Atk.bmp\t15\t15\n"));
    for (int style = 0; style < 8; ++style) {
        for (const std::string& name : display::CounterImageFileNames(style, style)) {
            // The zoom digit stands just before the four characters of the extension.
            const int zoom = name[name.size() - 5] - '0';
            const bool box = name.rfind("CB", 0) == 0;
            const int side = zoom == 1 ? 35 : 50;
            // Names starting with CB are square, 35 or 50 pixels; the others are strips of the
            // same width, 12 or 17 high.
            const int height = box ? side : (zoom == 1 ? 12 : 17);
            const bool mask = name.find("XX") != std::string::npos;
            Save(m_folder, "sys images/" + name,
                 Raster(side, height, mask ? 0 : MakeColour(30 + style * 20, 60, 90)));
        }
    }
}

void GameProgramFolder::addSound(int id, int durationMs) const {
    m_folder.write(yrk::SoundFileName(id), PcmWave(durationMs));
}

void GameProgramFolder::remove(const std::string& relative) const {
    std::error_code ec;
    // The error code overload does not throw, so removing a file that is not there passes
    // silently.
    std::filesystem::remove(m_folder.file(relative), ec);
}

}  // namespace support
