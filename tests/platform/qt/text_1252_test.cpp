#include "platform/qt/text_1252.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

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

// Pasted into the middle of a box's text, the letters the code page lacks are left out, the
// rest of the paste and of the box's text kept and the cursor put after what was taken.
TEST(Text1252, ABoxTakesOnlyTheLettersOfThePasteTheCodePageHolds) {
    const QString paste = QString::fromUtf8(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xF0\x9F\x8F\xB0\xE2\x82\xAC");
    const QString kept = QString::fromUtf8(
        "Ab\xC3\xB3"
        "d \xE2\x82\xAC"
        "cd");
    QLineEdit line("Abcd");
    platform::TakeOnlyWindows1252(&line);
    line.setCursorPosition(2);
    QApplication::clipboard()->setText(paste);
    QTest::keyClick(&line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line.text(), kept);
    EXPECT_EQ(line.cursorPosition(), 6);
    EXPECT_FALSE(line.toolTip().isEmpty());
    line.undo();
    EXPECT_EQ(line.text(), "Abcd");
    // Whatever road the text takes.
    line.insert(paste);
    EXPECT_EQ(line.text(), kept);

    platform::Windows1252TextEdit text;
    text.setPlainText("Ab\ncd");
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(2);
    text.setTextCursor(cursor);
    text.paste();
    EXPECT_EQ(text.toPlainText(), QString::fromUtf8("Ab\xC3\xB3"
                                                    "d \xE2\x82\xAC\ncd"));
    EXPECT_EQ(text.textCursor().position(), 6);
    text.undo();
    EXPECT_EQ(text.toPlainText(), "Ab\ncd");
}

}  // namespace
