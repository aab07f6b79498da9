/*
 * Checks what the editor reads out of terrain symbol names: the category, the display name, the
 * display order, the variants of a terrain and the caltrops list. The names go into the global
 * terrainSymbolSet, and SortTerrainDisplayOrder must then run before variants are looked up,
 * because they are found and returned through terrainDisplayOrder. Random choices run against a
 * script, which checks the number of draws as well as the result.
 */
#include "scenario/terrain_categories.h"

#include "scenario/editor_data.h"
#include "scenario/symbol_names.h"
#include "scenario/symbol_sets.h"
#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cwr {
namespace {

// Installs a terrain set of the given names (cells unused) and clears it afterwards.
class TerrainNamesTest : public ::testing::Test {
protected:
    void TearDown() override {
        terrainSymbolSet = scenario::SymbolSet();
        terrainDisplayOrder.clear();
        caltropsSymbolList.clear();
        terrainDefList.clear();
    }

    static void useNames(const std::vector<std::string>& names) {
        terrainSymbolSet = scenario::SymbolSet();
        for (const std::string& n : names) {
            scenario::symDataType_struct s;
            s.name = n;
            terrainSymbolSet.symbols.push_back(s);
        }
    }
};

TEST_F(TerrainNamesTest, CategoriesComeFromTheFirstTwoCharacters) {
    useNames({"010102 Grass", "020101 Wood", "030101 Road", "070101 Edge", "080101 Mud",
              "130101 Spikes", "9901", "0", "", "010101", "01020"});
    struct Case {
        int symbol;
        std::string categories;
    };
    auto categoriesOf = [](int s) {
        std::string c;
        c += IsPrimaryTerrainSymbol(s) ? "P" : "";
        c += IsSecondaryTerrainSymbol(s) ? "S" : "";
        c += IsLinearTerrainSymbol(s) ? "L" : "";
        c += IsTransitionSymbol(s) ? "T" : "";
        c += IsSpecializedTerrainSymbol(s) ? "X" : "";
        c += IsCaltropsSymbol(s) ? "C" : "";
        c += IsUnusedSymbolSlot(s) ? "U" : "";
        c += IsFirstVariantSymbol(s) ? "1" : "";
        return c;
    };
    // A first variant has 01 as its fifth and sixth characters: 010101 counts, 010102 does not,
    // and the five characters of 01020 are too short without being an error. The one-character and
    // empty names fall in no category.
    const Case cases[] = {{0, "P"}, {1, "S1"}, {2, "L1"}, {3, "T1"}, {4, "X1"}, {5, "C1"},
                          {6, "U"}, {7, ""},   {8, ""},   {9, "P1"}, {10, "P"}};
    for (const Case& c : cases) {
        EXPECT_EQ(categoriesOf(c.symbol), c.categories) << c.symbol;
    }
}

TEST_F(TerrainNamesTest, IndexesOutsideTheSetAreRangeErrorsExceptOnAnEmptySet) {
    const struct {
        const char* category;
        bool (*test)(int);
    } cases[] = {{"01", IsPrimaryTerrainSymbol},     {"02", IsSecondaryTerrainSymbol},
                 {"03", IsLinearTerrainSymbol},      {"07", IsTransitionSymbol},
                 {"08", IsSpecializedTerrainSymbol}, {"13", IsCaltropsSymbol},
                 {"99", IsUnusedSymbolSlot}};
    // No names are installed yet, so index 0 is already outside the set and still must give false
    // instead of throwing.
    for (const auto& c : cases) {
        EXPECT_NO_THROW(EXPECT_FALSE(c.test(0)) << c.category) << c.category;
    }
    useNames({"0101 Grass"});
    EXPECT_THROW(IsTransitionSymbol(1), std::out_of_range);
    EXPECT_THROW(IsUnusedSymbolSlot(-1), std::out_of_range);
}

TEST_F(TerrainNamesTest, DisplayNamesDropTheCategory) {
    EXPECT_EQ(scenario::SymbolDisplayName("1101 Barn"), "01 Barn");
    EXPECT_EQ(scenario::SymbolDisplayName("10x"), "x");
    EXPECT_EQ(scenario::SymbolDisplayName("10"), "");
    EXPECT_EQ(scenario::SymbolDisplayName(""), "");
}

TEST_F(TerrainNamesTest, DisplayOrderIsTheDescribedSelectionSort) {
    struct Case {
        std::vector<std::string> names;
        std::vector<int> order;
    };
    // The second case tells this sort from a stable one: B A B A swaps 0 with 1, then 0 with 3,
    // giving 1, 3, 2, 0, where a stable sort would end in 0, 2. The third shows that case decides
    // only between equal letters, capital first: A, a, B, b.
    const Case cases[] = {
        {{"0102 Hill", "0101 Grass", "0101 Grass"}, {1, 2, 0}},
        {{"B", "A", "B", "A"}, {1, 3, 2, 0}},
        {{"b", "A", "a", "B"}, {1, 2, 3, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        useNames(c.names);
        // A stale count, which the sort must replace with the number of symbols.
        terrainSymbolSet.symbolCount = 99;
        SortTerrainDisplayOrder();
        EXPECT_EQ(terrainDisplayOrder, c.order);
        EXPECT_EQ(terrainSymbolSet.symbolCount, static_cast<int>(c.names.size()));
    }
}

class VariantsTest : public TerrainNamesTest {
protected:
    void SetUp() override {
        useNames(
            {"010103 Grass C", "020101 Wood", "010101 Grass A", "010102 Grass B", "030101 Road"});
        SortTerrainDisplayOrder();
    }
};

TEST_F(VariantsTest, VariantsComeInDisplayOrderWithTheSymbolItself) {
    // The 42 must vanish: the search replaces the list, and a negative symbol leaves it empty.
    std::vector<int> list{42};
    FindTerrainVariants(0, list);
    EXPECT_EQ(list, (std::vector<int>{2, 3, 0}));
    FindTerrainVariants(4, list);
    EXPECT_EQ(list, (std::vector<int>{4}));
    FindTerrainVariants(-1, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(FirstTerrainVariant(0), 2);
    EXPECT_EQ(FirstTerrainVariant(1), 1);
    EXPECT_EQ(FirstTerrainVariant(-3), -1);
}

TEST_F(VariantsTest, FirstVariantOfASymbolOutsideTheDisplayOrderIsItself) {
    terrainDisplayOrder = {4};
    EXPECT_EQ(FirstTerrainVariant(0), 0);
}

TEST_F(VariantsTest, RandomVariantNeverDrawsTheLastInDisplayOrder) {
    {
        // Each pair is the bound asked for and the value drawn. Grass has the variants 2, 3, 0,
        // but the bound is 2, so draws 0 and 1 give symbols 2 and 3 and never the last, 0.
        support::ScriptedRandom random(platform::RandomStream::Crt, {{2, 0}, {2, 1}});
        EXPECT_EQ(RandomTerrainVariant(0), 2);
        EXPECT_EQ(RandomTerrainVariant(3), 3);
        random.expectAllUsed();
    }
    useNames({"010101 A", "010102 B", "020101 Wood"});
    SortTerrainDisplayOrder();
    {
        // Two variants leave a bound of 1, so both calls give symbol 0. Wood is alone and is
        // returned without a draw, which the script of two pairs for three calls proves.
        support::ScriptedRandom random(platform::RandomStream::Crt, {{1, 0}, {1, 0}});
        EXPECT_EQ(RandomTerrainVariant(1), 0);
        EXPECT_EQ(RandomTerrainVariant(0), 0);
        EXPECT_EQ(RandomTerrainVariant(2), 2);
        random.expectAllUsed();
    }
    terrainDisplayOrder.clear();
    support::ScriptedRandom none(platform::RandomStream::Crt, {});
    // With no display order there are no variants to choose from, and the result is symbol 0
    // without a draw.
    EXPECT_EQ(RandomTerrainVariant(2), 0);
}

TEST_F(TerrainNamesTest, CaltropsListIsBoundByTheChartAndTheSet) {
    useNames({"1301 A", "0101 Grass", "1302 B", "1303 C"});
    terrainDefList.resize(3);
    BuildCaltropsSymbolList();
    // Symbol 3 is caltrops too, but the chart ends before it; with ten entries the set of four
    // becomes the limit.
    EXPECT_EQ(caltropsSymbolList, (std::vector<int>{0, 2}));
    terrainDefList.resize(10);
    BuildCaltropsSymbolList();
    EXPECT_EQ(caltropsSymbolList, (std::vector<int>{0, 2, 3}));
}

}  // namespace
}  // namespace cwr
