#include "platform/qt/text_1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Text1252, EveryByteComesBackFromItsDisplayedText) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(platform::ToWindows1252(platform::FromWindows1252(all)), all);
}

TEST(Text1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(platform::ToWindows1252(QString::fromUtf8("a\u20ACb\u4E2D")),
              "a\x80"
              "b?");
}

}  // namespace
