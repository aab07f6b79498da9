/*
 * Installs the font substitutes and asks Qt which family each form font name is really drawn with.
 * The first test holds for whatever fonts are installed; the other two expect particular families
 * and skip themselves where those are missing.
 */
#include "platform/qt/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(FontSubstitutes, FormFontNamesDrawWithTheInstalledFamilyTheyAreMappedTo) {
    platform::InstallFontSubstitutes();
    const QStringList installed = QFontDatabase::families();
    // Qt keeps substitute names in lower case.
    for (const char* name :
         {"Kelt", "Galant", "Viking", "MS Sans Serif", "Arial", "Arial Narrow", "Tahoma"}) {
        const QStringList substitutes = QFont::substitutes(name);
        ASSERT_FALSE(substitutes.isEmpty()) << name;
        // Each entry must be installed, not just the first, so a substitute list may not carry
        // families this machine lacks.
        for (const QString& family : substitutes) {
            EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive))
                << name << " -> " << family.toStdString();
        }
        // QFontInfo gives the family that was matched, while QFont::family() would only hand back
        // the name asked for.
        const QString drawn = QFontInfo(QFont(name)).family();
        EXPECT_EQ(drawn.compare(substitutes.first(), Qt::CaseInsensitive), 0)
            << name << " draws with " << drawn.toStdString();
    }
}

TEST(FontSubstitutes, DecorativeNamesDrawWithASerifAndTheNarrowOneCondensed) {
    platform::InstallFontSubstitutes();
    if (!QFontDatabase::families().contains("DejaVu Serif")) {
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    }
    for (const char* name : {"Kelt", "Galant", "Viking"}) {
        const QString family = QFontInfo(QFont(name)).family();
        // Sans is ruled out as well, because a name such as "Sans Serif" contains the word Serif
        // without being one.
        EXPECT_TRUE(family.contains("Serif") && !family.contains("Sans"))
            << name << " -> " << family.toStdString();
    }
    const QString narrow = QFontInfo(QFont("Arial Narrow")).family();
    EXPECT_TRUE(narrow.contains("Condensed") || narrow.contains("Narrow")) << narrow.toStdString();
}

// Names with a metric-compatible family draw with it, so texts measured for the described fonts
// fit their boxes; the others take the narrowest family that reads alike.
TEST(FontSubstitutes, NamesDrawWithTheirMetricCompatibleFamilyWhenInstalled) {
    platform::InstallFontSubstitutes();
    const QStringList installed = QFontDatabase::families();
    // The table below expects all three families, so one missing is enough to skip.
    if (!installed.contains("Liberation Sans") || !installed.contains("Liberation Serif") ||
        !installed.contains("Liberation Sans Narrow")) {
        GTEST_SKIP() << "the Liberation fonts are not installed";
    }
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Arial", "Liberation Sans"},         {"Arial Narrow", "Liberation Sans Narrow"},
        {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "Liberation Sans"},
        {"Kelt", "Liberation Serif"},         {"Galant", "Liberation Serif"},
        {"Viking", "Liberation Serif"},
    };
    for (const auto& [name, family] : cases) {
        // Converted to std::string so that the texts are compared, not pointers.
        EXPECT_EQ(QFontInfo(QFont(name)).family().toStdString(), family) << name;
    }
}

}  // namespace
