/*
 * Holds the per-hex records; a reset also fits their number to hexList.
 */
#include "battle/state/segment_snapshot.h"

#include "battle/state/battle_records.h"

namespace yrk {

std::vector<hexSnapshot_struct> segmentSnapshot;

void ResetSegmentSnapshot() {
    segmentSnapshot.assign(hexList.size(), hexSnapshot_struct{-1, 0, 0, 0, 0, 0, 0, 0, 0});
}

}  // namespace yrk
