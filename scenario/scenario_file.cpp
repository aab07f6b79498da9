#include "scenario/scenario_file.h"

#include "scenario/binary_io.h"
#include "scenario/editor_services.h"
#include "scenario/record_operations.h"

namespace cwr {

int SaveScenarioFile() {
    SortUnits();
    EditorServices& services = Services();
    services.setBusyCursor(true);
    ++saveCount;
    scenario::BinaryWriter out;
    WriteScenario(currentBattle, out);
    const bool saved = out.saveTo(scenarioPath);
    services.setBusyCursor(false);
    if (!saved) {
        --saveCount;
        services.showMessageBox("Warning", "Could not open file for save.", 1);
        return 0;
    }
    for (scenario::tecdefs_struct& entry : terrainDefList) {
        if (entry.moveCost > 8) {
            entry.moveCost = 0;
        }
    }
    return 1;
}

}  // namespace cwr
