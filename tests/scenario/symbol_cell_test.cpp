/*
 * Checks that a cell's width and height count both edges and stop at the limits of int instead of
 * wrapping when the edges lie far apart.
 */
#include "scenario/symbol_set.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SymbolCell, SizesOfExtremeEdgesDoNotOverflow) {
    struct Case {
        int first;
        int last;
        int span;
    };
    // Edges 0 and 24 span 25 pixels, while -1 to INT_MAX would give INT_MAX + 2, so INT_MAX is
    // expected.
    const Case cases[] = {
        {0, 24, 25},
        {5, 4, 0},
        {INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, INT_MIN},
        {-1, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        scenario::symDataType_struct::Cell cell;
        cell.left = c.first;
        cell.right = c.last;
        cell.top = c.first;
        cell.bottom = c.last;
        EXPECT_EQ(cell.width(), c.span);
        EXPECT_EQ(cell.height(), c.span);
    }
}

}  // namespace
