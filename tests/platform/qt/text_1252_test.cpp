#include "platform/qt/text_1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Windows1252Text, EveryByteRoundTripsAndOtherCharactersBecomeQuestionMarks) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(platform::ToWindows1252(platform::FromWindows1252(all)), all);
    EXPECT_EQ(platform::ToWindows1252(QString::fromUtf8("K\u20ACn \u4E2D")), "K\x80n ?");
}

}  // namespace
