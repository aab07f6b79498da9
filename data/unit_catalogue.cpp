/*
 * Builds the fixed table of stock unit symbols, pairing for each one a name, a description of its
 * picture and the record values of its troops. Small builder functions fill the values: the foot
 * builder sets the common fields, and the others start from its result and overwrite what differs.
 * The table is built once, on first use, and shared read-only afterwards. A symbol's position in
 * it decides its unit symbol index, so the order of the entries is part of the data and not just a
 * matter of layout.
 */
#include "data/unit_catalogue.h"

namespace stock {

namespace {

// Melee weapon rows of the editor's catalogue.
enum Melee {
    // The values are stored as plain row numbers, counted from 0 here to 13 for HeavyLance.
    // Inserting or moving a name shifts every later row and so changes the weapon of the units
    // that use it.
    PeasantWeapon,
    SecondaryWeapon,
    Shortsword,
    AxeRow,
    MaceRow,
    MaulRow,
    LongSword,
    SpearRow,
    PikeRow,
    LongMaul,
    PoleArm,
    FlailRow,
    LightLance,
    HeavyLance
};
// Missile weapon rows.
enum Missile {
    // Must stay 0: it equals the default of TroopProfile::missileWeapon, which foot units without
    // a missile weapon keep. The rows after it count up to 13 for LateHeavyGun.
    NoMissile,
    ThrowingAxeRow,
    JavelinRow,
    SlingRow,
    StaffSlingRow,
    BowRow,
    CompositeBow,
    CrossBowRow,
    LongBowRow,
    HandCannonRow,
    ArquebusRow,
    LightGunRow,
    EarlyHeavyGun,
    LateHeavyGun
};

const Colour red = MakeColour(164, 44, 38);
const Colour blue = MakeColour(52, 84, 160);
const Colour green = MakeColour(58, 110, 52);
const Colour yellow = MakeColour(200, 166, 58);
const Colour white = MakeColour(214, 208, 190);
const Colour brown = MakeColour(122, 88, 54);
const Colour grey = MakeColour(128, 126, 120);
const Colour purple = MakeColour(112, 62, 124);
// Kept apart from green so that bow-armed riders can share the colour of the missile troops, while
// other green units keep their own shade.
const Colour hood = MakeColour(60, 118, 54);

// Base for all the other profile builders. Fields not set here keep the TroopProfile defaults: 8
// action points, no missile weapon, no supply and no command values.
TroopProfile Foot(int troopClass, int morale, int weapon, int armour, int shield, int value = 2) {
    TroopProfile p;
    p.unitType = 1;
    p.troopClass = troopClass;
    p.morale = morale;
    p.combatWeapon = weapon;
    p.armour = armour;
    p.shield = shield;
    p.victoryValue = value;
    return p;
}

// The victory value is fixed at 2 and the action points stay at the default 8. The protection
// argument is separate from the shield, so a unit can have one without the other.
TroopProfile Shooter(int troopClass, int morale, int missile, int ammo, int weapon, int armour,
                     int shield, int protection = 0) {
    TroopProfile p = Foot(troopClass, morale, weapon, armour, shield, 2);
    p.missileWeapon = missile;
    p.missileAmmo = ammo;
    p.missileProtection = protection;
    return p;
}

// The missile weapon comes before the value in the argument list, so a rider without one must
// still pass NoMissile to set its own value.
TroopProfile Rider(int troopClass, int morale, int weapon, int armour, int shield, int ap,
                   int missile = NoMissile, int value = 4) {
    TroopProfile p = Foot(troopClass, morale, weapon, armour, shield, value);
    // Replaces the type 1 that Foot has just set, so it must come after that call.
    p.unitType = 2;
    p.actionPoints = ap;
    p.missileWeapon = missile;
    // Ammunition follows from the weapon: CompositeBow gives 3, NoMissile gives 0, so the two
    // fields cannot disagree.
    p.missileAmmo = missile == NoMissile ? 0 : 3;
    return p;
}

// Guns share one crew profile and differ only in weapon row and action points. The unit type stays
// at the 1 set by Foot.
TroopProfile Battery(int missile, int ap) {
    TroopProfile p = Foot(2, 70, SecondaryWeapon, 1, 0, 5);
    p.missileWeapon = missile;
    p.missileAmmo = 3;
    p.actionPoints = ap;
    return p;
}

// Sets type 3 over the foot type; the weak melee values and the victory value of 3 are the same
// for every wagon.
TroopProfile Train(int supply, int ap) {
    TroopProfile p = Foot(1, 50, PeasantWeapon, 0, 0, 3);
    p.unitType = 3;
    p.supplyLevel = supply;
    p.actionPoints = ap;
    return p;
}

// A mounted leader gets 14 action points and a victory value of 15; one on foot keeps the default
// 8 and is worth 12. Range and rating are added afterwards because neither base builder knows
// them.
TroopProfile Command(bool mounted, int troopClass, int range, int rating) {
    TroopProfile p = mounted ? Rider(troopClass, 95, LongSword, 4, 3, 14, NoMissile, 15)
                             : Foot(troopClass, 90, LongSword, 3, 3, 12);
    p.commandRange = range;
    p.commandRating = rating;
    return p;
}

// Covers only the fields that most entries need. Barding, mounting and the heraldic charge keep
// their defaults, and callers that want them set them on the returned copy.
UnitLook Look(UnitKind kind, Arm arm, Guard guard, Harness harness, Colour tabard) {
    UnitLook look;
    look.kind = kind;
    look.arm = arm;
    look.guard = guard;
    look.harness = harness;
    look.tabard = tabard;
    return look;
}

std::vector<UnitSymbolDef> BuildCatalogue() {
    using K = UnitKind;
    std::vector<UnitSymbolDef> u;
    // Each call appends, so the order of the calls below is the index order. Inserting an entry
    // moves the indexes of all entries after it by two, since each takes a pair.
    auto add = [&](std::string name, UnitLook look, TroopProfile profile) {
        u.push_back({std::move(name), look, profile});
    };

    // Foot: the 24th of them in name order is a new unit's default in the unit dialog.
    add("Foot Axemen", Look(K::Foot, Arm::Axe, Guard::Round, Harness::Leather, red),
        Foot(2, 75, AxeRow, 1, 1));
    add("Foot Axemen (Mail)", Look(K::Foot, Arm::Axe, Guard::Round, Harness::Mail, blue),
        Foot(2, 80, AxeRow, 2, 2));
    add("Foot Billmen", Look(K::Foot, Arm::Bill, Guard::None, Harness::Leather, brown),
        Foot(1, 65, PoleArm, 1, 0));
    add("Foot Clansmen", Look(K::Foot, Arm::Sword, Guard::Round, Harness::Cloth, green),
        Foot(2, 80, LongSword, 0, 1));
    add("Foot Dismounted Knights", Look(K::Foot, Arm::Sword, Guard::Heater, Harness::Plate, blue),
        Foot(3, 95, LongSword, 4, 3, 5));
    add("Foot Flailmen", Look(K::Foot, Arm::Flail, Guard::Round, Harness::Leather, purple),
        Foot(2, 75, FlailRow, 1, 1));
    add("Foot Guardsmen", Look(K::Foot, Arm::Halberd, Guard::None, Harness::Plate, yellow),
        Foot(4, 100, PoleArm, 3, 0, 5));
    add("Foot Halberdiers", Look(K::Foot, Arm::Halberd, Guard::None, Harness::Mail, red),
        Foot(2, 80, PoleArm, 2, 0));
    add("Foot Heavy Axemen", Look(K::Foot, Arm::GreatAxe, Guard::None, Harness::Mail, grey),
        Foot(3, 90, AxeRow, 2, 0, 3));
    add("Foot Heavy Spearmen", Look(K::Foot, Arm::Spear, Guard::Kite, Harness::Mail, white),
        Foot(2, 85, SpearRow, 2, 3, 3));
    add("Foot Huscarls", Look(K::Foot, Arm::GreatAxe, Guard::Round, Harness::Mail, red),
        Foot(4, 100, AxeRow, 2, 2, 5));
    add("Foot Levy", Look(K::Foot, Arm::Spear, Guard::None, Harness::Cloth, brown),
        Foot(0, 50, SpearRow, 0, 0, 1));
    add("Foot Light Infantry", Look(K::Foot, Arm::Sword, Guard::Round, Harness::Cloth, green),
        Foot(1, 65, Shortsword, 0, 1));
    add("Foot Macemen", Look(K::Foot, Arm::Mace, Guard::Heater, Harness::Mail, yellow),
        Foot(2, 80, MaceRow, 2, 2));
    add("Foot Maulers", Look(K::Foot, Arm::Maul, Guard::None, Harness::Leather, brown),
        Foot(2, 75, LongMaul, 1, 0));
    add("Foot Men at Arms", Look(K::Foot, Arm::Sword, Guard::Heater, Harness::Plate, red),
        Foot(3, 90, LongSword, 3, 2, 4));
    add("Foot Militia", Look(K::Foot, Arm::Spear, Guard::Round, Harness::Cloth, white),
        Foot(1, 60, SpearRow, 0, 1));
    add("Foot Peasants", Look(K::Foot, Arm::Pitchfork, Guard::None, Harness::Cloth, brown),
        Foot(0, 45, PeasantWeapon, 0, 0, 1));
    add("Foot Pikemen", Look(K::Foot, Arm::Pike, Guard::None, Harness::Leather, blue),
        Foot(2, 80, PikeRow, 1, 0));
    add("Foot Pikemen (Mail)", Look(K::Foot, Arm::Pike, Guard::None, Harness::Mail, yellow),
        Foot(3, 85, PikeRow, 2, 0, 3));
    add("Foot Retainers", Look(K::Foot, Arm::Sword, Guard::Kite, Harness::Mail, purple),
        Foot(3, 85, LongSword, 2, 3, 3));
    add("Foot Sergeants", Look(K::Foot, Arm::Spear, Guard::Heater, Harness::Mail, blue),
        Foot(2, 80, SpearRow, 2, 2));
    add("Foot Shieldwall", Look(K::Foot, Arm::Spear, Guard::Large, Harness::Mail, green),
        Foot(2, 85, SpearRow, 2, 4, 3));
    // This is the 24th of the 27 foot names, both in name order and in this list. Adding, removing
    // or renaming a foot unit that sorts before it would give the unit dialog another default.
    // With 23 entries ahead of it, its symbol index is 46.
    add("Foot Soldiers", Look(K::Foot, Arm::Axe, Guard::Round, Harness::Leather, grey),
        Foot(2, 80, AxeRow, 1, 1));
    add("Foot Spearmen", Look(K::Foot, Arm::Spear, Guard::Round, Harness::Leather, red),
        Foot(2, 75, SpearRow, 1, 1));
    add("Foot Swordsmen", Look(K::Foot, Arm::Sword, Guard::Round, Harness::Mail, blue),
        Foot(2, 80, Shortsword, 2, 2));
    add("Foot Warriors", Look(K::Foot, Arm::Axe, Guard::Round, Harness::Cloth, yellow),
        Foot(1, 70, AxeRow, 0, 1));

    // Missile troops wear green hoods.
    add("Missile Archers", Look(K::Missile, Arm::Bow, Guard::None, Harness::Cloth, hood),
        Shooter(1, 65, BowRow, 3, SecondaryWeapon, 0, 0));
    add("Missile Arquebusiers",
        Look(K::Missile, Arm::Arquebus, Guard::None, Harness::Leather, hood),
        Shooter(2, 70, ArquebusRow, 3, Shortsword, 1, 0));
    // Foot troops that throw axes or javelins carry 2 rounds, the other shooters here 3. Riders
    // with javelins still get 3, because Rider sets the amount itself.
    add("Missile Axe Throwers",
        Look(K::Missile, Arm::ThrowingAxe, Guard::Round, Harness::Cloth, hood),
        Shooter(2, 75, ThrowingAxeRow, 2, AxeRow, 0, 1));
    add("Missile Bowmen", Look(K::Missile, Arm::Bow, Guard::None, Harness::Leather, hood),
        Shooter(2, 70, BowRow, 3, Shortsword, 1, 0));
    add("Missile Composite Bowmen", Look(K::Missile, Arm::Bow, Guard::None, Harness::Mail, hood),
        Shooter(3, 80, CompositeBow, 3, Shortsword, 2, 0));
    add("Missile Crossbowmen", Look(K::Missile, Arm::Crossbow, Guard::None, Harness::Mail, hood),
        Shooter(2, 70, CrossBowRow, 3, Shortsword, 2, 0));
    add("Missile Handgunners",
        Look(K::Missile, Arm::HandCannon, Guard::None, Harness::Leather, hood),
        Shooter(1, 65, HandCannonRow, 3, SecondaryWeapon, 1, 0));
    add("Missile Javelinmen", Look(K::Missile, Arm::Javelin, Guard::Round, Harness::Cloth, hood),
        Shooter(1, 65, JavelinRow, 2, SpearRow, 0, 1));
    // The last argument is missile protection, here 1; shooters that leave it out get 0.
    add("Missile Long Bowmen", Look(K::Missile, Arm::LongBow, Guard::None, Harness::Leather, hood),
        Shooter(2, 80, LongBowRow, 3, Shortsword, 1, 0, 1));
    // The pavise counts through a missile protection of 2, not as a shield: the shield value stays
    // 0 although the picture shows one.
    add("Missile Pavise Crossbowmen",
        Look(K::Missile, Arm::Crossbow, Guard::Pavise, Harness::Mail, hood),
        Shooter(2, 75, CrossBowRow, 3, Shortsword, 2, 0, 2));
    add("Missile Skirmishers", Look(K::Missile, Arm::Javelin, Guard::None, Harness::Cloth, hood),
        Shooter(1, 60, JavelinRow, 2, Shortsword, 0, 0));
    add("Missile Slingers", Look(K::Missile, Arm::Sling, Guard::None, Harness::Cloth, hood),
        Shooter(1, 60, SlingRow, 3, SecondaryWeapon, 0, 0));
    add("Missile Staff Slingers",
        Look(K::Missile, Arm::StaffSling, Guard::None, Harness::Cloth, hood),
        Shooter(1, 60, StaffSlingRow, 3, SecondaryWeapon, 0, 0));

    // Look has no parameter for barding, so a lambda called on the spot sets it and hands back the
    // finished look within the argument list. Horse Knights below does the same.
    add(
        "Horse Heavy Knights",
        [] {
            UnitLook l = Look(K::Horse, Arm::Lance, Guard::Heater, Harness::Plate, blue);
            l.barded = true;
            return l;
        }(),
        Rider(3, 100, HeavyLance, 5, 3, 12, NoMissile, 8));
    add("Horse Hobilars", Look(K::Horse, Arm::Spear, Guard::Round, Harness::Leather, brown),
        Rider(1, 65, SpearRow, 1, 1, 16));
    // The first word is the kind prefix and the rest is the unit's own name, hence the doubled
    // word. The trailing CompositeBow also brings 3 rounds of ammunition.
    add("Horse Horse Archers", Look(K::Horse, Arm::Bow, Guard::None, Harness::Leather, hood),
        Rider(2, 75, Shortsword, 1, 0, 18, CompositeBow));
    add("Horse Javelin Riders", Look(K::Horse, Arm::Javelin, Guard::Round, Harness::Cloth, green),
        Rider(2, 70, Shortsword, 0, 1, 18, JavelinRow));
    add(
        "Horse Knights",
        [] {
            UnitLook l = Look(K::Horse, Arm::Lance, Guard::Heater, Harness::Mail, red);
            l.barded = true;
            return l;
        }(),
        Rider(3, 95, HeavyLance, 3, 3, 14, NoMissile, 6));
    add("Horse Lancers", Look(K::Horse, Arm::Lance, Guard::Kite, Harness::Mail, yellow),
        Rider(2, 85, LightLance, 2, 3, 14, NoMissile, 5));
    add("Horse Light Horse", Look(K::Horse, Arm::Sword, Guard::Round, Harness::Leather, green),
        Rider(2, 75, Shortsword, 1, 1, 18));
    add("Horse Men at Arms", Look(K::Horse, Arm::Sword, Guard::Heater, Harness::Plate, purple),
        Rider(3, 90, LongSword, 4, 2, 14, NoMissile, 6));
    add("Horse Mounted Bowmen", Look(K::Horse, Arm::Bow, Guard::None, Harness::Mail, hood),
        Rider(2, 75, Shortsword, 2, 0, 16, BowRow));
    // The fastest rider at 20 action points, with an explicit value of 2 in place of the usual 4
    // for horse.
    add("Horse Scouts", Look(K::Horse, Arm::Sword, Guard::None, Harness::Cloth, white),
        Rider(1, 60, Shortsword, 0, 0, 20, NoMissile, 2));
    add("Horse Sergeants", Look(K::Horse, Arm::Mace, Guard::Kite, Harness::Mail, white),
        Rider(2, 80, MaceRow, 2, 3, 16));

    // The two heavy pieces move at 4 action points, the two light ones at 6; each light gun uses
    // the same weapon row.
    add("Gun Bombard", Look(K::Gun, Arm::Bombard, Guard::None, Harness::Cloth, brown),
        Battery(EarlyHeavyGun, 4));
    add("Gun Heavy Gun", Look(K::Gun, Arm::HeavyGun, Guard::None, Harness::Cloth, brown),
        Battery(LateHeavyGun, 4));
    add("Gun Light Gun", Look(K::Gun, Arm::LightGun, Guard::None, Harness::Cloth, brown),
        Battery(LightGunRow, 6));
    add("Gun Ribauldequin", Look(K::Gun, Arm::Ribauldequin, Guard::None, Harness::Cloth, brown),
        Battery(LightGunRow, 6));

    // Train takes the supply level first and the action points second, so this cart has supply 1
    // and moves at 8.
    add("Wagon Ammunition Cart",
        Look(K::Wagon, Arm::Ammunition, Guard::None, Harness::Cloth, brown), Train(1, 8));
    add("Wagon Baggage Train", Look(K::Wagon, Arm::Baggage, Guard::None, Harness::Cloth, white),
        Train(2, 6));
    add("Wagon Supply Wagon", Look(K::Wagon, Arm::SupplyWagon, Guard::None, Harness::Cloth, white),
        Train(2, 8));
    add("Wagon War Wagon", Look(K::Wagon, Arm::WarWagon, Guard::None, Harness::Cloth, brown),
        Train(1, 6));

    // One flag drives both the picture and the profile, so a leader drawn on horseback also moves
    // like a rider. The two captains show the difference: same class, range and rating, but 8
    // action points on foot and 14 mounted.
    auto leader = [&](std::string name, bool mounted, Colour tabard, int cls, int range,
                      int rating) {
        UnitLook l = Look(K::Leader, Arm::Sword, Guard::Heater, Harness::Plate, tabard);
        l.mounted = mounted;
        add(std::move(name), l, Command(mounted, cls, range, rating));
    };
    leader("Leader Bishop", false, white, 3, 6, 1);
    leader("Leader Captain", false, red, 2, 6, 1);
    leader("Leader Commander", false, blue, 3, 8, 2);
    leader("Leader General", true, red, 4, 10, 3);
    leader("Leader King", true, purple, 5, 12, 4);
    leader("Leader Lord", true, blue, 3, 8, 2);
    leader("Leader Marshal", true, yellow, 4, 10, 3);
    leader("Leader Mounted Captain", true, green, 2, 6, 1);

    // Starts from a plain UnitLook, so arm, guard and harness keep their defaults and only the
    // charge and its field colour tell the pictures apart. All share the command values of a
    // general: class 4, range 10, rating 3.
    auto personality = [&](std::string name, Charge charge, Colour field) {
        UnitLook l;
        l.kind = K::Personality;
        l.charge = charge;
        l.tabard = field;
        // The mark becomes part of the stored name, so a lookup must include it.
        add("!" + std::move(name), l, Command(true, 4, 10, 3));
    };
    personality("Aldric the Bold", Charge::Lion, red);
    personality("Baron Holt", Charge::Tower, blue);
    personality("Bishop Anselm", Charge::Cross, white);
    personality("Duke Corvin", Charge::Eagle, yellow);
    personality("Earl Wystan", Charge::Stag, green);
    personality("Lady Isolde", Charge::Star, purple);
    personality("Sir Gareth", Charge::Boar, blue);
    personality("Warlord Brannoc", Charge::Crown, red);
    return u;
}

}  // namespace

// The static local is filled on the first call and never changed, so the returned reference and
// the indexes derived from it stay valid while the program runs.
const std::vector<UnitSymbolDef>& StockUnitSymbols() {
    static const std::vector<UnitSymbolDef> symbols = BuildCatalogue();
    return symbols;
}

// Compares whole names, case included, and returns the first match. The position is doubled
// because a mirror image follows each main symbol: "Foot Axemen (Mail)" is at position 1 and
// returns 2. Callers must check for -1 before using the result as an index.
int StockUnitSymbolIndex(const std::string& name) {
    const auto& symbols = StockUnitSymbols();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (symbols[i].name == name) {
            return static_cast<int>(2 * i);
        }
    }
    return -1;
}

// The words must match the name prefixes in the catalogue exactly. With no default label, a
// compiler can warn when a new kind is added but not handled here.
std::string UnitKindWord(UnitKind kind) {
    switch (kind) {
        case UnitKind::Foot:
            return "Foot";
        case UnitKind::Missile:
            return "Missile";
        case UnitKind::Horse:
            return "Horse";
        case UnitKind::Gun:
            return "Gun";
        case UnitKind::Wagon:
            return "Wagon";
        case UnitKind::Leader:
            return "Leader";
        // Personality names start with "!" instead of a kind word, so there is no word to return.
        case UnitKind::Personality:
            return "";
    }
    // Reached only by a value outside the listed kinds, such as one cast from an integer.
    return "";
}

}  // namespace stock
