/*
 * Fixes the colours that several kinds of picture share, as inline constants with one definition
 * across the program. Some materials come in lighter and darker versions, so a shape and its
 * shading can be drawn from one set. A change here reaches each picture that uses the constant.
 */
#pragma once

#include "data/canvas.h"

namespace stock::palette {

// Colours several kinds of picture share, so that a material looks the same everywhere.
inline constexpr Colour gold = MakeColour(224, 186, 70);
inline constexpr Colour goldDark = MakeColour(150, 114, 36);
inline constexpr Colour wood = MakeColour(122, 88, 50);
inline constexpr Colour woodDark = MakeColour(88, 62, 36);
inline constexpr Colour woodLight = MakeColour(160, 122, 76);
inline constexpr Colour pole = MakeColour(108, 78, 47);
inline constexpr Colour steel = MakeColour(198, 200, 206);
inline constexpr Colour iron = MakeColour(84, 86, 92);
inline constexpr Colour ironLight = MakeColour(132, 134, 142);
inline constexpr Colour leather = MakeColour(142, 98, 58);
inline constexpr Colour mail = MakeColour(150, 152, 158);
inline constexpr Colour plate = MakeColour(200, 202, 208);
inline constexpr Colour cream = MakeColour(236, 232, 220);
inline constexpr Colour blood = MakeColour(140, 36, 30);
inline constexpr Colour roofRed = MakeColour(166, 70, 46);
inline constexpr Colour roofRedShade = MakeColour(124, 48, 34);
// Runs from the dark grey to the light one. It is const but not constexpr, so it cannot stand in a
// constant expression as the single colours can.
inline const Ramp stone = Ramp::Between(MakeColour(92, 90, 86), MakeColour(204, 202, 194), 5);

}  // namespace stock::palette
