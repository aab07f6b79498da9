#pragma once

#include <string>

namespace yrk {

// Faction name, one blank and the unit's name.
std::string UnitTitle(int unit);
// A hex as its row number followed directly by its column number ("512").
std::string HexRowColText(int hex);
// Faction name, one blank and the group's name.
std::string BattleGroupTitle(int group);
// "None" .. "UnLimbered" for formation codes 0..8, the empty text otherwise.
std::string FormationName(int code);
// Remaining strength as a whole percentage of the starting strength, with "%".
std::string StrengthPercentText(int unit);
// "?" for no such unit, "None" for melee weapon row 0, else the weapon's name.
std::string MeleeWeaponName(int unit);
// "-" without a missile weapon, else its name.
std::string MissileWeaponName(int unit);
// "-" without a missile weapon; "X", "1 Shot", "Low", "Hi", "+Hi" for ammunition 0..4, "?".
std::string AmmoStateText(int unit);
// The armour's name ("No Armor" for row 0), then the shield (a deployed pavise shown as the
// "Pavise" row) with " Shield".
std::string ArmourAndShieldText(int unit);
// "-" for no structure; "None", "Low" or "Hi" by its supply level.
std::string StructureLevelName(int structure);
// The display text of the hex's top terrain; returns its defenceModifier (0 and "" for none).
int HexTerrainName(int hex, std::string& text);

}  // namespace yrk
