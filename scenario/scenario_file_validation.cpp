/*
 * Applies the shared scenario checks to the editor's battle, with HasCatalogueRows deciding
 * whether a unit's equipment rows exist, and adds the bounds tests for counts and map sizes.
 */
#include "scenario/scenario_file_validation.h"

#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue.h"

namespace cwr {

bool CountFits(const scenario::BinaryReader& in, int count, std::size_t smallestRecord) {
    if (in.failed() || count < 0) {
        return false;
    }
    // An exact fit passes: 10 records of 20 bytes need 200 bytes left.
    return static_cast<std::size_t>(count) * smallestRecord <= in.remaining();
}

bool MapSizeInRange(int columns, int rows) {
    return validation::InRange(columns, 16, 160) && validation::InRange(rows, 9, 90);
}

std::string BattleFault(const EditorBattle& b) {
    return ScenarioFault(b, HasCatalogueRows);
}

std::string LateArrivalFault(const EditorBattle& b, int lastTurn) {
    // Without a usable last turn from either source, no unit is reported. Arrival in the last turn
    // itself is still in time.
    const int last = lastTurn >= 1 ? lastTurn : b.maxTurns;
    if (last < 1) {
        return {};
    }
    for (std::size_t i = 0; i < b.unitList.size(); ++i) {
        const unit_struct& unit = b.unitList[i];
        if (unit.activationTurn > last) {
            return "Unit " + std::to_string(i) + " \"" + unit.name + "\" arrives in turn " +
                   std::to_string(unit.activationTurn) + ", after the last turn " +
                   std::to_string(last) + ".";
        }
    }
    return {};
}

bool BattleReferencesValid(const EditorBattle& b, std::string* fault) {
    return ScenarioReferencesValid(b, HasCatalogueRows, fault);
}

}  // namespace cwr
