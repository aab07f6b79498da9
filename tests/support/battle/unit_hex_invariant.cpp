/*
 * Turns two consistency rules of the battle state into test results that name what disagrees. The
 * first asks the rules for a description of a mismatch; the second recomputes the zones and
 * compares them with a copy of the stored ones. That second check leaves the fresh zones in
 * hexList, so repeating it straight away no longer shows the stale values.
 */
#include "tests/support/battle/unit_hex_invariant.h"

#include "battle/rules/sight.h"
#include "battle/state/battle_records.h"
#include "battle/state/unit_hex_links.h"

#include <array>
#include <string>
#include <vector>

namespace support {

::testing::AssertionResult UnitsAndHexesAgree() {
    const std::string mismatch = yrk::DescribeUnitHexMismatch();
    if (mismatch.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatch;
}

::testing::AssertionResult ZonesOfControlAreFresh() {
    // Copied first, because the recomputation overwrites zocUnit in place.
    std::vector<std::array<int, 2>> shown;
    for (const yrk::hextype_struct& h : yrk::hexList) {
        shown.push_back(h.zocUnit);
    }
    yrk::ComputeZonesOfControl();
    std::string stale;
    int named = 0;
    // Stops after six differing hexes to keep the failure message short.
    for (std::size_t hex = 0; hex < shown.size() && named < 6; ++hex) {
        const std::array<int, 2>& fresh = yrk::hexList[hex].zocUnit;
        if (shown[hex] != fresh) {
            ++named;
            // Reads like " hex 12 held 3/7 for 3/9;", the stored pair before the fresh one.
            stale += " hex " + std::to_string(hex) + " held " + std::to_string(shown[hex][0]) +
                     "/" + std::to_string(shown[hex][1]) + " for " + std::to_string(fresh[0]) +
                     "/" + std::to_string(fresh[1]) + ";";
        }
    }
    if (named == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stale zones of control (west/east unit):" << stale;
}

}  // namespace support
