/*
 * Checks the default symbol numbers written into two caller-owned tables: which entries are set,
 * which are left as they were, and that a table too small to hold them is refused with an
 * exception.
 */
#include "display/marker_symbols.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace display {
namespace {

TEST(MarkerSymbols, DefaultsFillBothColumnsAndLeaveTheRest) {
    std::array<int, 25> table;
    // -7 is not among the defaults, so an entry that still holds it was not written.
    table.fill(-7);
    std::array<int, 13> words;
    words.fill(-7);
    markerSymbolDefaults(table, words);
    EXPECT_EQ((std::array<int, 12>{table[0], table[1], table[2], table[3], table[4], table[5],
                                   table[6], table[7], table[8], table[9], table[10], table[11]}),
              (std::array<int, 12>{0, 17, 18, 19, 20, 29, 28, 9, 7, 30, 122, 123}));
    for (std::size_t i = 12; i < table.size(); ++i) {
        EXPECT_EQ(table[i], -7) << i;
    }
    // The words are numbered from 1, so entry 0 is left alone.
    EXPECT_EQ(words[0], -7);
    EXPECT_EQ((std::array<int, 12>{words[1], words[2], words[3], words[4], words[5], words[6],
                                   words[7], words[8], words[9], words[10], words[11], words[12]}),
              (std::array<int, 12>{17, 7, 18, 19, 20, 30, 29, 28, 122, 123, 129, 130}));
}

TEST(MarkerSymbols, ShortTablesAreRefused) {
    // Each is one entry too short: the defaults need 12 entries in the first table and 13 in the
    // second. Every call pairs one short table with a good one, so each limit is tested alone.
    std::array<int, 11> shortTable{};
    std::array<int, 12> shortWords{};
    std::array<int, 25> table{};
    std::array<int, 13> words{};
    EXPECT_THROW(markerSymbolDefaults(shortTable, words), std::length_error);
    EXPECT_THROW(markerSymbolDefaults(table, shortWords), std::length_error);
}

}  // namespace
}  // namespace display
