#include "platform/core/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using platform::Colour;

std::vector<Colour> RandomPixels(std::mt19937& random, std::size_t n) {
    std::vector<Colour> pixels(n);
    for (Colour& p : pixels) {
        // Many black and key-coloured pixels, whatever their alpha byte.
        const unsigned pick = random() % 4;
        p = (random() & 0xFF000000u) | (pick == 0   ? 0u
                                        : pick == 1 ? 0x00FF00FFu
                                                    : random() & 0x00FFFFFFu);
    }
    return pixels;
}

// Each row against the loop it stands for, on random rows of many widths.
TEST(PixelRows, EachRowIsThePixelLoopItStandsFor) {
    std::mt19937 random(7);
    for (std::size_t n : {0u, 1u, 3u, 7u, 8u, 9u, 31u, 64u, 257u}) {
        const std::vector<Colour> s = RandomPixels(random, n);
        const std::vector<Colour> behind = RandomPixels(random, n);
        const std::vector<Colour> start = RandomPixels(random, n);
        std::vector<std::uint8_t> mask(n);
        std::vector<int> columns(n);
        for (std::size_t x = 0; x < n; ++x) {
            mask[x] = random() % 2 == 0 ? 0 : 0xFF;
            columns[x] = static_cast<int>(random() % (n + 1)) - 1;
        }
        std::vector<Colour> masked = start, keyed = start, over = start, gathered = start;
        platform::MaskPixelRow(masked.data(), s.data(), mask.data(), n);
        platform::KeyPixelRow(keyed.data(), s.data(), n, 0xFFFF00FFu);
        platform::OverPixelRow(over.data(), s.data(), behind.data(), n);
        platform::GatherPixelRow(gathered.data(), s.data(), n, columns.data(), n);
        for (std::size_t x = 0; x < n; ++x) {
            SCOPED_TRACE("width " + std::to_string(n) + ", pixel " + std::to_string(x));
            EXPECT_EQ(masked[x], (start[x] & (mask[x] * 0x010101u)) | s[x]);
            EXPECT_EQ(keyed[x], (s[x] & 0x00FFFFFFu) != 0x00FF00FFu ? s[x] : start[x]);
            EXPECT_EQ(over[x], (s[x] & 0x00FFFFFFu) != 0 ? s[x] : behind[x]);
            EXPECT_EQ(gathered[x],
                      columns[x] >= 0 ? s[static_cast<std::size_t>(columns[x])] : start[x]);
        }
    }
}

TEST(PixelRows, ACopyWithinOneRowTakesThePixelsAsTheyWereBefore) {
    for (int shift : {-5, -1, 1, 5}) {
        std::vector<Colour> row(40);
        for (std::size_t x = 0; x < row.size(); ++x) {
            row[x] = static_cast<Colour>(x);
        }
        const std::vector<Colour> before = row;
        const std::size_t from = shift < 0 ? 10 : 5;
        const std::size_t to = from + static_cast<std::size_t>(shift);
        platform::CopyPixelRow(row.data() + to, row.data() + from, 20);
        for (std::size_t x = 0; x < 20; ++x) {
            EXPECT_EQ(row[to + x], before[from + x]) << "shift " << shift << ", pixel " << x;
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The checking build checks each row's spans whole: a row that runs past its buffer is reported
// as any bad access is.
TEST(PixelRowsDeathTest, TheCheckingBuildReportsARowPastItsBuffer) {
    const auto pastTheEnd = [](auto row) {
        std::vector<Colour> d(16), s(16), behind(16);
        std::vector<std::uint8_t> mask(16);
        std::vector<int> columns(16, 0);
        columns[3] = 16;
        row(d, s, behind, mask, columns);
    };
    EXPECT_DEATH(pastTheEnd([](auto& d, auto& s, auto&, auto&, auto&) {
                     platform::CopyPixelRow(d.data() + 1, s.data(), 16);
                 }),
                 "heap-buffer-overflow");
    EXPECT_DEATH(pastTheEnd([](auto& d, auto& s, auto&, auto& mask, auto&) {
                     platform::MaskPixelRow(d.data(), s.data() + 4, mask.data(), 16);
                 }),
                 "heap-buffer-overflow");
    EXPECT_DEATH(pastTheEnd([](auto& d, auto& s, auto& behind, auto&, auto&) {
                     platform::OverPixelRow(d.data(), s.data(), behind.data() + 2, 16);
                 }),
                 "heap-buffer-overflow");
    EXPECT_DEATH(pastTheEnd([](auto& d, auto& s, auto&, auto&, auto& columns) {
                     platform::GatherPixelRow(d.data(), s.data(), 16, columns.data(), 16);
                 }),
                 "heap-buffer-overflow");
}
#endif

}  // namespace
