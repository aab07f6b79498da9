#include "data/png_writer.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "tests/data/stock_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace stock {
namespace {

// The sheet on a checkerboard, so that what is transparent shows, scaled up to be looked at.
platform::Raster ForViewing(const platform::Raster& sheet, int scale) {
    platform::Raster view(sheet.width() * scale, sheet.height() * scale);
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            platform::Colour c = sheet.pixel(x / scale, y / scale);
            if (platform::IsPureBlack(c)) {
                bool dark = ((x / (4 * scale)) + (y / (4 * scale))) % 2 == 0;
                c = dark ? platform::MakeColour(150, 150, 160)
                         : platform::MakeColour(180, 180, 190);
            }
            view.setPixel(x, y, c);
        }
    }
    return view;
}

// Writes every sheet of the stock sets as a picture in the build's test output for a person to
// look at: yrkTer-t1.png .. -t3.png and yrkSym-u1.png .. -u3.png.
TEST(StockPictures, EverySheetIsWrittenAsAPictureToLookAt) {
    const std::string out = std::string(YRK_TEST_OUTPUT_DIR) + "/stock pictures/";
    ASSERT_TRUE(platform::EnsureFolder(out));
    for (const char* base : {"yrkTer-t", "yrkSym-u"}) {
        for (int n = 1; n <= 3; ++n) {
            std::string name = std::string(base) + std::to_string(n);
            platform::Raster sheet;
            ASSERT_TRUE(
                platform::LoadBmp(support::StockFolder() + "symbol sets/" + name + ".bmp", sheet))
                << name;
            int scale = n == 1 ? 3 : 2;
            ASSERT_TRUE(SavePng(out + name + ".png", ForViewing(sheet, scale))) << name;
            platform::Raster back;
            ASSERT_TRUE(platform::LoadPng(out + name + ".png", back)) << name;
            EXPECT_EQ(back.width(), sheet.width() * scale);
            EXPECT_EQ(back.height(), sheet.height() * scale);
            EXPECT_EQ(back.pixel(1, 1), ForViewing(sheet, scale).pixel(1, 1));
        }
    }
}

}  // namespace
}  // namespace stock
