#pragma once

#include <array>
#include <string_view>

namespace support {

// The combat tables as first generated, one row a line: "M<row>" melee strengths, "F<row>" fire
// strengths (armour columns 0..5), "R<row>" fire results (one character a column), "C<row>"
// close-combat results (odds columns 0..7).
inline constexpr std::array<std::string_view, 48> combatTableReference{
    "M0 30 26 20 16 13 10",
    "M1 40 30 26 23 20 10",
    "M2 50 43 40 30 20 16",
    "M3 60 56 50 46 40 30",
    "M4 60 55 50 45 40 30",
    "M5 60 55 50 45 40 30",
    "M6 70 65 60 50 40 35",
    "M7 70 65 60 40 30 20",
    "M8 80 75 60 55 50 40",
    "M9 70 65 60 55 50 40",
    "M10 80 70 65 60 55 50",
    "M11 70 65 60 55 50 40",
    "M12 80 70 60 50 45 40",
    "M13 95 90 85 80 70 60",
    "F0 0 0 0 0 0 0",
    "F1 43 33 30 26 20 16",
    "F2 70 60 50 20 15 5",
    "F3 50 46 40 36 30 20",
    "F4 80 76 70 60 40 30",
    "F5 70 50 40 26 20 10",
    "F6 80 76 60 40 30 20",
    "F7 70 60 56 50 46 40",
    "F8 80 76 70 60 40 30",
    "F9 40 40 40 40 40 40",
    "F10 50 50 50 50 50 50",
    "F11 60 60 60 60 60 60",
    "F12 70 70 70 70 70 70",
    "F13 90 90 90 90 90 90",
    "R0 ----------",
    "R1 ------M--M",
    "R2 -----MMMMD",
    "R3 ----MMDMM1",
    "R4 ---MMDDDD1",
    "R5 --MDDDDD11",
    "R6 -MMDDDD111",
    "R7 MMMDDD1111",
    "R8 MDDD111111",
    "R9 M111111111",
    "C0 AE AE 1-/-- 1-/-- 1-/-- 1-/-- 1-/1- --/-R",
    "C1 AE 3-/-- 1-/-- 1-/-- 1-/-- -R/-- --/-R --/1-",
    "C2 3-/-- 2-/-- 1-/-- -R/-- -R/-- 1-/1- --/1- --/1-",
    "C3 3-/-- 2-/-- -R/-- NE NE --/-R --/1- --/2-",
    "C4 2-/-- 1-/-- NE NE 1-/1- --/1- --/2- --/3-",
    "C5 2-/-- 1-/-- NE 1-/1- --/-R --/1- --/2- --/3-",
    "C6 1-/-- -R/-- 1-/1- --/-R --/1- --/2- --/3- DE",
    "C7 1-/-- 1-/1- --/-R --/1- --/2- --/2- --/3- DE",
    "C8 -R/-- --/-R --/1- --/1- --/3- --/3- DE DE",
    "C9 1-/1- --/1- --/1- --/2- --/3- DE DE DE",
};

}  // namespace support
