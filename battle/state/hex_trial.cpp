/*
 * Links open trials into a stack from s_open through m_previous, each holding its own first copies
 * of the hexes written. Notes travel outward, so every trial can be undone by itself.
 */
#include "battle/state/hex_trial.h"

#include "battle/state/hex_occupancy.h"
#include "battle/state/los_marks.h"

namespace yrk {

HexTrial::HexTrial()
    : m_previous(s_open), m_size(hexList.size()), m_noted(m_size, 0), m_covers(TakeCovers()) {
    s_open = this;
}

HexTrial::~HexTrial() {
    putBack();
}

void HexTrial::noteHere(int hex) {
    if (hex >= 0 && static_cast<std::size_t>(hex) < m_size &&
        m_noted[static_cast<std::size_t>(hex)] == 0) {
        m_noted[static_cast<std::size_t>(hex)] = 1;
        m_saved.emplace_back(hex, hexList[static_cast<std::size_t>(hex)]);
    }
    // An outer trial may have noted this hex earlier; its own m_noted test keeps that older copy.
    if (m_previous != nullptr) {
        m_previous->noteHere(hex);
    }
}

void HexTrial::putBack() {
    if (!m_open) {
        return;
    }
    // Closed first, so the destructor does nothing after an explicit putBack.
    m_open = false;
    s_open = m_previous;
    for (const auto& [hex, saved] : m_saved) {
        hexList[static_cast<std::size_t>(hex)] = saved;
    }
    PutBackCovers(m_covers);
    if (m_losMarked) {
        RescanLosMarks();  // a mark set or cleared in the trial: the list is learnt again
    }
}

}  // namespace yrk
