/*
 * Keeps presetList, whose entries are unit records used as templates. One shared field copy
 * carries a unit's template fields into a new preset and a preset's fields back into a unit, so
 * both directions always agree. Swapping and removing work by copying records between places, and
 * each place keeps its own activationTurn and side.
 */
#include "scenario/preset_records.h"

#include "scenario/editor_data.h"

#include <string>

namespace cwr {

namespace {

// A negative index turns into a huge one in the cast, so at() throws for it too.
unit_struct& Preset(int index) {
    return presetList.at(static_cast<std::size_t>(index));
}

// The fields a preset carries from a unit and gives back to one.
void CopyTemplateFields(const unit_struct& from, unit_struct& to) {
    to.name = from.name;
    to.symbolIndex = from.symbolIndex;
    to.unitType = from.unitType;
    to.troopClass = from.troopClass;
    to.strength = from.strength;
    to.morale = from.morale;
    to.combatWeapon = from.combatWeapon;
    to.missileWeapon = from.missileWeapon;
    to.missileAmmo = from.missileAmmo;
    to.armour = from.armour;
    to.shield = from.shield;
    to.actionPoints = from.actionPoints;
    to.victoryValue = from.victoryValue;
    to.supplyLevel = from.supplyLevel;
    to.ferociousAttack = from.ferociousAttack;
    to.missileProtection = from.missileProtection;
    to.startsDisrupted = from.startsDisrupted;
    to.barding = from.barding;
}

}  // namespace

void AddUnitAsPreset(int unit) {
    const unit_struct& source = unitList.at(static_cast<std::size_t>(unit));
    unit_struct preset;
    CopyTemplateFields(source, preset);
    preset.hexIndex = -1;
    preset.battleGroup = -1;
    preset.personalitySymbol = -1;
    // Side 1 takes the first faction name, any other value the second.
    preset.nation = factionName[source.side == 1 ? 0 : 1];
    preset.description = "New Preset";
    if (preset.name.empty()) {
        // With two presets in the list, an unnamed unit becomes "Preset3".
        preset.name = "Preset" + std::to_string(presetList.size() + 1);
    }
    presetList.push_back(std::move(preset));
}

void ApplyPresetToUnit(int preset, int unit) {
    if (unit < 0) {
        return;
    }
    CopyTemplateFields(Preset(preset), unitList.at(static_cast<std::size_t>(unit)));
}

void CopyPresetRecord(int from, int to) {
    const unit_struct source = Preset(from);
    unit_struct& target = Preset(to);
    const int activationTurn = target.activationTurn;
    const int side = target.side;
    target = source;
    target.activationTurn = activationTurn;
    target.side = side;
}

int SwapPresets(int a, int b) {
    if (b < 0 || b >= static_cast<int>(presetList.size())) {
        return -1;
    }
    // Checks a before the list grows; afterwards an a equal to the old size would name the
    // temporary record.
    Preset(a);
    presetList.emplace_back();
    const int temporary = static_cast<int>(presetList.size()) - 1;
    CopyPresetRecord(b, temporary);
    CopyPresetRecord(a, b);
    CopyPresetRecord(temporary, a);
    presetList.pop_back();
    return b;
}

void RemovePreset(int index) {
    // Throws on a bad index before anything moves, which also keeps pop_back off an empty list.
    Preset(index);
    const int count = static_cast<int>(presetList.size());
    for (int i = index; i + 1 < count; ++i) {
        CopyPresetRecord(i + 1, i);
    }
    presetList.pop_back();
}

}  // namespace cwr
