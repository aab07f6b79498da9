#include "tests/support/battle/unit_hex_invariant.h"

#include "battle/state/unit_hex_links.h"

namespace support {

::testing::AssertionResult UnitsAndHexesAgree() {
    const std::string mismatch = yrk::DescribeUnitHexMismatch();
    if (mismatch.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatch;
}

}  // namespace support
