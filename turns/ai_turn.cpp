#include "turns/ai_turn.h"

#include <stdexcept>

namespace yrk {

void RunAITurn(WindowServices&) {
    throw std::logic_error("RunAITurn: the computer opponent is not built yet.");
}

}  // namespace yrk
