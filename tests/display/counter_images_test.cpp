/*
 * Checks which files are requested for a pair of counter styles, in which order, and where each
 * image ends up. A recording loader stands in for the disk and numbers its answers, so a pixel
 * value tells which request filled a slot. The program folder is set to a temporary one, from
 * which the requested paths are built.
 */
#include "display/counter_images.h"

#include "platform/core/paths.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace display {
namespace {

// Answers every request with a 2 x 1 image whose pixels tell which request it was, and fails
// the request for the file named failOn.
class RecordingLoader {
public:
    bool operator()(const std::string& path, platform::Raster& image) {
        requested.push_back(path);
        // The emptiness check is needed because every path ends with an empty string, which would
        // make each request fail. The path is recorded first, so failed requests are listed too.
        if (!failOn.empty() && path.ends_with(failOn)) {
            return false;
        }
        // The request has already been recorded, so the first image is filled with 1, not 0.
        image = platform::Raster(2, 1, static_cast<platform::Colour>(requested.size()));
        // The mask files' names hold "XX"; the folders above them may too.
        if (path.substr(path.find_last_of('/') + 1).find("XX") != std::string::npos) {
            // One white and one black pixel, so that a mask built from the image shows both
            // values, 255 and 0.
            image.setPixel(0, 0, platform::MakeColour(255, 255, 255));
            image.setPixel(1, 0, platform::MakeColour(0, 0, 0));
        }
        return true;
    }

    std::vector<std::string> requested;
    std::string failOn;
};

// Captures by reference, so the requests are recorded in the caller's object, which must outlive
// the returned loader.
ImageFileLoader Forward(RecordingLoader& loader) {
    return
        [&loader](const std::string& path, platform::Raster& image) { return loader(path, image); };
}

TEST(CounterImages, StylesTwoAndFiveLoadExactlyTheirTwelveFiles) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    RecordingLoader loader;
    CounterImages images;
    LoadCounterImages(2, 5, images, Forward(loader));
    std::vector<std::string> expected;
    // For each of the numbers 1 and 2 the order is west box, west base, east box, east base, box
    // mask, base mask. The comparison below depends on it, as do the request numbers checked after
    // it.
    for (const char* name :
         {"CBBL1.bmp", "MBBL1.bmp", "CBPR1.bmp", "MBPR1.bmp", "CBXX1.bmp", "MBXX1.bmp", "CBBL2.bmp",
          "MBBL2.bmp", "CBPR2.bmp", "MBPR2.bmp", "CBXX2.bmp", "MBXX2.bmp"}) {
        expected.push_back(folder.file("sys images/") + name);
    }
    EXPECT_EQ(loader.requested, expected);
    // The first index is the side and the second the number in the file name. Request 3 is CBPR1,
    // the east box, and request 10 is MBPR2, the east base.
    EXPECT_EQ(images.box[1][1].pixel(0, 0), 1u);
    EXPECT_EQ(images.base[1][1].pixel(0, 0), 2u);
    EXPECT_EQ(images.box[2][1].pixel(0, 0), 3u);
    EXPECT_EQ(images.base[2][2].pixel(0, 0), 10u);
    EXPECT_EQ(images.boxMask[2].value(0, 0), 255);
    EXPECT_EQ(images.boxMask[2].value(1, 0), 0);
    EXPECT_EQ(images.baseMask[1].width(), 2);
    // Both indices start at 1, so the slots at 0 stay empty.
    EXPECT_TRUE(images.box[0][0].empty());
    EXPECT_TRUE(images.box[1][0].empty());
}

TEST(CounterImages, StylesOutsideTheTableFallBack) {
    struct Case {
        int west;
        int east;
        const char* westBox;
        const char* eastBox;
    };
    // A west style outside the table gets the file that style 0 has. An east style outside it
    // takes the west's file: 3 with 8 gives CBRD1 twice.
    const Case cases[] = {
        {7, 0, "CBCP1.bmp", "CBBK1.bmp"},   {3, 8, "CBRD1.bmp", "CBRD1.bmp"},
        {3, -1, "CBRD1.bmp", "CBRD1.bmp"},  {8, 4, "CBBK1.bmp", "CBGR1.bmp"},
        {-5, 99, "CBBK1.bmp", "CBBK1.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.west << "/" << c.east);
        std::vector<std::string> names = CounterImageFileNames(c.west, c.east);
        ASSERT_EQ(names.size(), 12u);
        EXPECT_EQ(names[0], c.westBox);
        EXPECT_EQ(names[2], c.eastBox);
    }
}

TEST(CounterImages, AMissingFileIsAnErrorThatLeavesTheImages) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    RecordingLoader good;
    CounterImages images;
    LoadCounterImages(1, 1, images, Forward(good));
    RecordingLoader failing;
    // The last of the twelve files, so eleven have been loaded by the time the error comes.
    failing.failOn = "MBXX2.bmp";
    try {
        LoadCounterImages(2, 5, images, Forward(failing));
        // Reached only if the load returns without throwing.
        ADD_FAILURE() << "no error for a missing image";
    } catch (const ImageLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("MBXX2.bmp"), std::string::npos);
    }
    EXPECT_EQ(images.box[1][1].pixel(0, 0), 1u);
    EXPECT_EQ(images.base[2][2].pixel(0, 0), 10u);
}

TEST(CounterImages, BmpFilesAreReadFromSysImagesByDefault) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    CounterImages images;
    // Without a loader argument the real files are sought, and the temporary program folder has
    // none.
    EXPECT_THROW(LoadCounterImages(0, 0, images), ImageLoadError);
}

}  // namespace
}  // namespace display
