/*
 * Compares the block operations on pixel rows with plain per-pixel formulas. Random buffers with
 * rows wider than the block show both wrong pixels inside it and writes beyond its width. A second
 * test moves a block within one buffer so that source and target overlap. Builds with
 * AddressSanitizer add death tests for blocks that leave their buffers.
 */
#include "platform/core/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Colour;
using platform::PixelRows;

// About a quarter of the pixels are black and a quarter have the key colour. With plain random
// 24-bit values either would turn up about once in 16 million, and the transparent branches would
// go untested.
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

// Each block against the loop it stands for, on random blocks of many sizes inside buffers
// with wider rows.
TEST(PixelRows, EachBlockIsThePixelLoopItStandsFor) {
    // The fixed seed gives the same blocks on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (std::size_t width : {0u, 1u, 3u, 8u, 9u, 31u, 64u}) {
        for (std::size_t height : {1u, 2u, 5u}) {
            // Three spare pixels end each row. Even width 0 therefore has real buffers, which must
            // come out unchanged.
            const std::size_t stride = width + 3;
            const std::size_t n = stride * height;
            const std::vector<Colour> s = RandomPixels(random, n);
            const std::vector<Colour> behind = RandomPixels(random, n);
            const std::vector<Colour> start = RandomPixels(random, n);
            std::vector<std::uint8_t> mask(n);
            for (std::uint8_t& m : mask) {
                m = random() % 2 == 0 ? 0 : 0xFF;
            }
            std::vector<int> rows(height);
            std::vector<int> columns(width);
            for (int& r : rows) {
                // Gives -1 up to height - 1; for height 2 that is -1, 0 or 1. An index of -1 tells
                // the gather to leave the target pixel alone.
                r = static_cast<int>(random() % (height + 1)) - 1;
            }
            for (int& c : columns) {
                c = static_cast<int>(random() % (width + 1)) - 1;
            }
            std::vector<Colour> masked = start, keyed = start, over = start, gathered = start,
                                copied = start;
            // Removing the reference but not the const gives a read-only view for the const
            // sources and a writable one for the targets.
            const auto rowsOf = [stride](auto& pixels) {
                return PixelRows<std::remove_reference_t<decltype(pixels[0])>>{pixels.data(),
                                                                               stride};
            };
            platform::MaskPixelRows(rowsOf(masked), rowsOf(s), rowsOf(mask), width, height);
            // The key is passed with a top byte of FF while the pixels carry random ones, so a
            // match has to depend on the lower 24 bits alone.
            platform::KeyPixelRows(rowsOf(keyed), rowsOf(s), width, height, 0xFFFF00FFu);
            platform::OverPixelRows(rowsOf(over), rowsOf(s), rowsOf(behind), width, height);
            platform::GatherPixelRows(rowsOf(gathered), rowsOf(s), rows.data(), columns.data(),
                                      width, height);
            platform::CopyPixelRows(rowsOf(copied), rowsOf(s), width, height);
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t y = i / stride;
                const std::size_t x = i % stride;
                SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", pixel " +
                             std::to_string(x) + ", " + std::to_string(y));
                // These are the spare pixels at the end of the row, which no block may write.
                if (x >= width) {
                    EXPECT_EQ(masked[i], start[i]);
                    EXPECT_EQ(keyed[i], start[i]);
                    EXPECT_EQ(over[i], start[i]);
                    EXPECT_EQ(gathered[i], start[i]);
                    EXPECT_EQ(copied[i], start[i]);
                    continue;
                }
                // A mask byte of FF times 0x010101 is 0x00FFFFFF, which keeps the old colour but
                // clears its top byte; 0 clears everything. The source is then ORed in, so the two
                // mix where a masked source pixel is not black: old 0x00120000 and source
                // 0x00000034 give 0x00120034.
                EXPECT_EQ(masked[i], (start[i] & (mask[i] * 0x010101u)) | s[i]);
                EXPECT_EQ(keyed[i], (s[i] & 0x00FFFFFFu) != 0x00FF00FFu ? s[i] : start[i]);
                // The result comes from the source or from what lies behind; the target's earlier
                // content plays no part.
                EXPECT_EQ(over[i], (s[i] & 0x00FFFFFFu) != 0 ? s[i] : behind[i]);
                EXPECT_EQ(copied[i], s[i]);
                const int r = rows[y];
                const int c = columns[x];
                // The row index comes from y and the column index from x, and a negative value in
                // either one keeps the old pixel.
                EXPECT_EQ(
                    gathered[i],
                    r >= 0 && c >= 0
                        ? s[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(c)]
                        : start[i]);
            }
        }
    }
}

// Within one buffer the copy takes every pixel as it was before, whichever way it moves.
TEST(PixelRows, ACopyWithinOneBufferTakesThePixelsAsTheyWereBefore) {
    constexpr std::size_t stride = 20;
    for (int dy : {-2, -1, 0, 1, 2}) {
        for (int dx : {-3, 0, 3}) {
            std::vector<Colour> buffer(stride * 12);
            // Each pixel holds its own index, so a pixel taken from the wrong place cannot pass by
            // chance.
            for (std::size_t i = 0; i < buffer.size(); ++i) {
                buffer[i] = static_cast<Colour>(i);
            }
            const std::vector<Colour> before = buffer;
            // The block of 10 by 5 starts at row 4, column 5. The largest moves reach rows 2 to 10
            // and columns 2 to 17, inside the 20 by 12 buffer.
            const std::size_t from = 4 * stride + 5;
            // Worked out in signed numbers because the moves may be negative: 85 - 2 * 20 - 3 =
            // 42.
            const std::size_t to = static_cast<std::size_t>(static_cast<long>(from) +
                                                            dy * static_cast<long>(stride) + dx);
            // The blocks overlap. Moving down by one row, a copy from the top would overwrite rows
            // it has still to read; moving sideways, the same holds within a row.
            platform::CopyPixelRows({buffer.data() + to, stride}, {buffer.data() + from, stride},
                                    10, 5);
            for (std::size_t y = 0; y < 5; ++y) {
                for (std::size_t x = 0; x < 10; ++x) {
                    EXPECT_EQ(buffer[to + y * stride + x], before[from + y * stride + x])
                        << "moved " << dx << ", " << dy << ", pixel " << x << ", " << y;
                }
            }
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The checking build checks each block whole: one that runs past its buffer is reported as any
// bad access is.
TEST(PixelRowsDeathTest, TheCheckingBuildReportsABlockPastItsBuffer) {
    // The buffers hold exactly 16 by 4 pixels, so a small shift is enough to leave them.
    const auto pastTheEnd = [](auto copy) {
        std::vector<Colour> d(64), s(64), behind(64);
        std::vector<std::uint8_t> mask(64);
        std::vector<int> rows(4, 0), columns(16, 0);
        // Rows 0 to 3 exist; row 4 starts at pixel 64, the first one past the source.
        rows[2] = 4;
        copy(d, s, behind, mask, rows, columns);
    };
    using Pixels = std::vector<Colour>;
    using Bytes = std::vector<std::uint8_t>;
    using Ints = std::vector<int>;
    // The statement runs in a child process, whose error output must contain the given text.
    // Starting one pixel late, the last write falls on index 1 + 3 * 16 + 15 = 64.
    EXPECT_DEATH(pastTheEnd([](Pixels& d, Pixels& s, Pixels&, Bytes&, Ints&, Ints&) {
                     platform::CopyPixelRows({d.data() + 1, 16}, {s.data(), 16}, 16, 4);
                 }),
                 "heap-buffer-overflow");
    EXPECT_DEATH(
        pastTheEnd([](Pixels& d, Pixels& s, Pixels&, Bytes& mask, Ints&, Ints&) {
            // With a mask stride of 17 the last row starts at 51 and runs to 66, past the 64 mask
            // bytes.
            platform::MaskPixelRows({d.data(), 16}, {s.data(), 16}, {mask.data(), 17}, 16, 4);
        }),
        "heap-buffer-overflow");
    EXPECT_DEATH(
        pastTheEnd([](Pixels& d, Pixels& s, Pixels& behind, Bytes&, Ints&, Ints&) {
            platform::OverPixelRows({d.data(), 16}, {s.data(), 16}, {behind.data() + 2, 16}, 16, 4);
        }),
        "heap-buffer-overflow");
    EXPECT_DEATH(pastTheEnd([](Pixels& d, Pixels& s, Pixels&, Bytes&, Ints& rows, Ints& columns) {
                     platform::GatherPixelRows({d.data(), 16}, {s.data(), 16}, rows.data(),
                                               columns.data(), 16, 4);
                 }),
                 "heap-buffer-overflow");
}
#endif

}  // namespace
