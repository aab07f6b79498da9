/*
 * Checks that units and hexes agree on who stands where, and describes the first disagreement in
 * words. One pass goes from units to hexes and a second from hexes to units, because each finds
 * errors the other cannot. Nothing is repaired or changed.
 */
#include "battle/state/unit_hex_links.h"

namespace yrk {

namespace {

// The check with onMap telling which units stand on the map.
template <typename OnMap>
std::string DescribeMismatch(const std::vector<unit_struct>& units,
                             const std::vector<hextype_struct>& hexes, OnMap onMap) {
    const int unitCount = static_cast<int>(units.size());
    const int hexCount = static_cast<int>(hexes.size());
    for (int u = 0; u < unitCount; ++u) {
        const unit_struct& unit = units[static_cast<std::size_t>(u)];
        if (!onMap(unit))
            continue;
        if (unit.hexIndex < 0 || unit.hexIndex >= hexCount) {
            return "unit " + std::to_string(u) + " (" + unit.name + ") is on the map at hex " +
                   std::to_string(unit.hexIndex) + ", outside the map";
        }
        // A hex names one unit, so two units on the same hex also fail here: if units 3 and 5 both
        // stand on hex 40 and it names 3, unit 5 is reported.
        const int slot = hexes[static_cast<std::size_t>(unit.hexIndex)].unitIndex;
        if (slot != u) {
            return "unit " + std::to_string(u) + " (" + unit.name + ") stands on hex " +
                   std::to_string(unit.hexIndex) + ", which names unit " + std::to_string(slot);
        }
    }
    // Finds leftover links: if hex 41 still names unit 3, which stands correctly on hex 40, only
    // this pass notices.
    for (int h = 0; h < hexCount; ++h) {
        const int slot = hexes[static_cast<std::size_t>(h)].unitIndex;
        if (slot == -1)
            continue;
        // Only -1 means an empty hex; other negative values are reported, and the test keeps the
        // lookup below within the list.
        if (slot < 0 || slot >= unitCount) {
            return "hex " + std::to_string(h) + " names unit " + std::to_string(slot) +
                   ", outside the unit list";
        }
        const unit_struct& unit = units[static_cast<std::size_t>(slot)];
        if (!onMap(unit) || unit.hexIndex != h) {
            return "hex " + std::to_string(h) + " names unit " + std::to_string(slot) + " (" +
                   unit.name + "), which is " +
                   (onMap(unit) ? "at hex " + std::to_string(unit.hexIndex)
                                : "off the map (status " + std::to_string(unit.status) + ")");
        }
    }
    return {};
}

}  // namespace

std::string DescribeUnitHexMismatch(const std::vector<unit_struct>& units,
                                    const std::vector<hextype_struct>& hexes) {
    return DescribeMismatch(units, hexes, [](const unit_struct& u) { return IsOnMap(u); });
}

std::string DescribeUnitHexMismatch() {
    return DescribeUnitHexMismatch(unitList, hexList);
}

}  // namespace yrk
