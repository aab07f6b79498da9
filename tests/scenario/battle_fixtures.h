#pragma once

#include "scenario/editor_data.h"

#include <gtest/gtest.h>

namespace support {

// Every test of the editor's data starts from an empty battle, empty clipboard and presets, and
// the combat tables and the equipment catalogue (without icons) built.
class EditorDataTest : public ::testing::Test {
protected:
    void SetUp() override;
};

// A 16 x 9 battle whose fields all differ from their defaults: three units (sorted, with a
// West reinforcement on a marked hex), two structures, an objective, a map text, three terrain
// entries and two groups; the army break points are the lowest group values.
cwr::EditorBattle SmallBattle();

// A unit of side and group with the given combat weapon and strength, standing on hex.
cwr::unit_struct UnitOn(int hex, int side, int group, int combatWeapon = 3, int strength = 10);

// Compares every field of two battles, naming the first that differs.
void ExpectSameBattle(const cwr::EditorBattle& expected, const cwr::EditorBattle& actual);

// Puts a battle in place as the open one.
void OpenBattle(const cwr::EditorBattle& battle);

}  // namespace support
