#pragma once

#include "battle/state/battle_records.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace yrk {

// A trial on the map that puts back only the hexes it wrote instead of a copy of the whole map.
// While a HexTrial is open, the writers of a hex's search marks, zones of control, occupant and
// line-of-sight mark call NoteHexWrite first; putBack (or the trial's end) writes every noted hex
// back as it was when first noted, and who stood over whom with it. A trial runs only code that
// writes nothing else of the map. Trials nest.
class HexTrial {
public:
    HexTrial();
    ~HexTrial();
    HexTrial(const HexTrial&) = delete;
    HexTrial& operator=(const HexTrial&) = delete;

    void putBack();

    // Notes the hex for every open trial; cheap when none is open or the hex is noted already.
    static void note(int hex) {
        if (s_open != nullptr && !s_open->noted(hex)) {
            s_open->noteHere(hex);
        }
    }
    static bool open() { return s_open != nullptr; }
    // Notes for every open trial that the list of line-of-sight marks changed.
    static void noteLosMarks() {
        for (HexTrial* t = s_open; t != nullptr; t = t->m_previous) {
            t->m_losMarked = true;
        }
    }

private:
    // A hex a trial noted, every trial around it noted too.
    bool noted(int hex) const {
        return hex >= 0 && static_cast<std::size_t>(hex) < m_size &&
               m_noted[static_cast<std::size_t>(hex)] != 0;
    }
    void noteHere(int hex);

    static inline HexTrial* s_open = nullptr;
    HexTrial* m_previous;
    std::size_t m_size;
    std::vector<std::uint8_t> m_noted;  // a byte a hex: cheaper to test than a bit
    std::vector<std::pair<int, hextype_struct>> m_saved;
    std::vector<std::pair<int, int>> m_covers;
    bool m_losMarked = false;
    bool m_open = true;
};

inline void NoteHexWrite(int hex) {
    HexTrial::note(hex);
}

}  // namespace yrk
