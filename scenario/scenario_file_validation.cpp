#include "scenario/scenario_file_validation.h"

#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue.h"

#include <utility>

namespace cwr {

bool CountFits(const scenario::BinaryReader& in, int count, std::size_t smallestRecord) {
    if (in.failed() || count < 0) {
        return false;
    }
    return static_cast<std::size_t>(count) * smallestRecord <= in.remaining();
}

bool MapSizeInRange(int columns, int rows) {
    return validation::InRange(columns, 16, 160) && validation::InRange(rows, 9, 90);
}

std::string BattleFault(const EditorBattle& b) {
    return ScenarioFault(b, [](const unit_struct& unit) { return HasCatalogueRows(unit); });
}

bool BattleReferencesValid(const EditorBattle& b, std::string* fault) {
    std::string found = BattleFault(b);
    if (found.empty()) {
        return true;
    }
    if (fault != nullptr) {
        *fault = std::move(found);
    }
    return false;
}

}  // namespace cwr
