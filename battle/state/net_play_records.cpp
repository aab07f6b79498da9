#include "battle/state/net_play_records.h"

namespace yrk {

net_play_struct netPlay;

}  // namespace yrk
