#pragma once

#include "data/canvas.h"

#include <string>
#include <vector>

namespace stock {

// What a unit symbol shows at a glance; the name of every main symbol begins with its kind.
enum class UnitKind { Foot, Missile, Horse, Gun, Wagon, Leader, Personality };

enum class Arm {
    None,
    Spear,
    Pike,
    Sword,
    Axe,
    GreatAxe,
    Mace,
    Flail,
    Maul,
    Halberd,
    Bill,
    Pitchfork,
    Lance,
    Bow,
    LongBow,
    Crossbow,
    Sling,
    StaffSling,
    Javelin,
    ThrowingAxe,
    HandCannon,
    Arquebus,
    LightGun,
    Bombard,
    HeavyGun,
    Ribauldequin,
    SupplyWagon,
    Baggage,
    Ammunition,
    WarWagon,
};

enum class Guard { None, Round, Kite, Heater, Large, Pavise };
enum class Harness { Cloth, Leather, Mail, Plate };
enum class Charge { Lion, Eagle, Tower, Cross, Stag, Boar, Crown, Star };

// How the figure is drawn.
struct UnitLook {
    UnitKind kind = UnitKind::Foot;
    Arm arm = Arm::None;
    Guard guard = Guard::None;
    Harness harness = Harness::Cloth;
    Colour tabard = MakeColour(160, 40, 36);
    // Horses only: barded with a cloth of the tabard colour.
    bool barded = false;
    // Leaders only: mounted.
    bool mounted = false;
    // Personalities: the heraldic charge.
    Charge charge = Charge::Lion;
};

// The record values of a troop kind, as presets and sample units use them (rows of the
// editor's equipment catalogue).
struct TroopProfile {
    int unitType = 1;
    int troopClass = 2;
    int morale = 75;
    int combatWeapon = 3;
    int missileWeapon = 0;
    int missileAmmo = 0;
    int armour = 1;
    int shield = 1;
    int actionPoints = 8;
    int victoryValue = 2;
    int supplyLevel = 0;
    int missileProtection = 0;
    int commandRange = 0;
    int commandRating = 0;
};

struct UnitSymbolDef {
    // "Foot Spearmen", "Horse Knights", ... ; "!" + a name for personalities.
    std::string name;
    UnitLook look;
    TroopProfile profile;
};

// The main symbols of "yrkSym" in index order (each stands at index 2k, its mirror at 2k + 1).
const std::vector<UnitSymbolDef>& StockUnitSymbols();

// The unit symbol index of a main symbol by name; -1 when there is none.
int StockUnitSymbolIndex(const std::string& name);

// The kind word a name begins with ("Foot", "Missile", ...), "" for another name.
std::string UnitKindWord(UnitKind kind);

}  // namespace stock
