/*
 * Builds the fixed-size table of stock terrain symbols and answers lookups in it. On the first
 * call StockTerrainSymbols makes a Builder, places the symbols whose index is set, lets the groups
 * fill the gaps in order and pads what remains with unused entries; later calls return the same
 * table. Lookups hand out an entry's index, so the order of the placing calls is part of the data:
 * resizing one group can shift the groups after it. Names carry category, group and variant as
 * digits, which the lookup reads back by position.
 */
#include "data/terrain_catalogue.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace stock {

namespace {

using scenario::tecdefs_struct;

// Fills the struct by position, so the order here must match its member order. Only the shrine and
// the fallen dead pass a morale value.
tecdefs_struct Effects(std::string text, int elevation, int cost, int defence, int los,
                       int morale = 0) {
    return {std::move(text), elevation, cost, defence, los, morale};
}

// Base terrain carries 100 sight points: the editor's palette sets them for every base symbol
// it shows, and the game reads sight points from overlays only.
tecdefs_struct BaseEffects(std::string text, int elevation, int cost, int defence) {
    return Effects(std::move(text), elevation, cost, defence, 100);
}

tecdefs_struct NoEffects(std::string text) {
    return Effects(std::move(text), 0, 0, 0, 0);
}

// Joins a group code, the variant and the text: "0102", 3 and "Hill" give "010203 Hill".
// StockTerrainSymbol cuts names at positions 4 and 7, so the code must have four characters and
// the variant at most two digits; %02d pads a single digit but does not cut a third.
std::string SymbolName(std::string_view group, int variant, std::string_view text) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%02d", variant);
    return std::string(group) + digits + " " + std::string(text);
}

// Clockwise from north, in the order of the side numbers 0 to 5 that sides() stores as the
// variant.
constexpr std::string_view sideNames[6] = {"N", "NE", "SE", "S", "SW", "NW"};

// Builds the table: fixed symbols first, then groups that take the next free slots.
class Builder {
public:
    // The vector keeps this size, so a slot's position is the symbol's final index.
    Builder() : m_slots(stockTerrainSymbolCount) {}

    // Has to run before free() reaches the same index; otherwise the slot is already taken and
    // this call throws.
    void fixed(int index, std::string name, TerrainArt art, int variant, tecdefs_struct effects) {
        // at() throws std::out_of_range past the end. A negative index turns into a huge size_t
        // and is caught the same way.
        auto& slot = m_slots.at(static_cast<std::size_t>(index));
        if (slot) {
            throw std::logic_error("terrain symbol placed twice");
        }
        slot = TerrainSymbolDef{std::move(name), art, variant, std::move(effects)};
    }

    // Takes the lowest empty slot. The cursor stays on the slot just filled, and the next call
    // steps over it because it is now occupied. With 0, 4, 6 and 7 fixed, the three hills land on
    // 1, 2 and 3 and the two high hills on 5 and 8.
    void free(std::string name, TerrainArt art, int variant, tecdefs_struct effects) {
        while (m_next < m_slots.size() && m_slots[m_next]) {
            ++m_next;
        }
        if (m_next >= m_slots.size()) {
            throw std::logic_error("terrain set is full");
        }
        m_slots[m_next] = TerrainSymbolDef{std::move(name), art, variant, std::move(effects)};
    }

    // A group of count variants in free slots.
    void group(std::string_view code, std::string_view text, TerrainArt art, int count,
               const tecdefs_struct& effects) {
        for (int v = 0; v < count; ++v) {
            // Names count variants from 1 and pictures from 0, so v = 0 gives "010201 Hill" with
            // art variant 0.
            free(SymbolName(code, v + 1, text), art, v, effects);
        }
    }

    // Six pieces, one per hexside.
    void sides(std::string_view code, std::string_view text, TerrainArt art,
               const tecdefs_struct& effects) {
        for (int s = 0; s < 6; ++s) {
            // The side is in the text as well as in the variant, so a lookup must give both: "Road
            // (NE)" with variant 2.
            std::string label = std::string(text) + " (" + std::string(sideNames[s]) + ")";
            free(SymbolName(code, s + 1, label), art, s, effects);
        }
    }

    // Makes one entry per slot in index order, so positions are kept. It moves the entries out of
    // m_slots while the optionals stay engaged, so call it once, as the last step.
    std::vector<TerrainSymbolDef> finish() {
        std::vector<TerrainSymbolDef> symbols;
        int unused = 0;
        for (auto& slot : m_slots) {
            if (!slot) {
                ++unused;
                // Numbered from 1 so that the names differ. The symbols placed below come to 155,
                // which leaves 69 of the 224 slots unused, still within two digits.
                slot = TerrainSymbolDef{SymbolName("9901", unused, "Unused"), TerrainArt::Unused, 0,
                                        NoEffects("-")};
            }
            symbols.push_back(std::move(*slot));
        }
        return symbols;
    }

private:
    // An empty optional marks a free slot.
    std::vector<std::optional<TerrainSymbolDef>> m_slots;
    // Every slot below this index is occupied, so a search need not start again from 0.
    std::size_t m_next = 0;
};

// Has to run before PlaceGroups, whose groups would otherwise take these slots.
void PlaceFixedSymbols(Builder& b) {
    const auto open = BaseEffects("Open Ground", 1, 1, 0);
    int v = 0;
    // The position in the list sets the variant: index 51 is third, so it becomes "010103 Open
    // Ground" with art variant 2.
    for (int index : {0, 4, 51, 67, 78}) {
        b.fixed(index, SymbolName("0101", v + 1, "Open Ground"), TerrainArt::OpenGround, v, open);
        ++v;
    }
    b.fixed(6, SymbolName("0104", 1, "Deep Water"), TerrainArt::Water, 0,
            BaseEffects("Deep Water", 1, 0, 0));
    b.fixed(61, SymbolName("0105", 1, "Marsh"), TerrainArt::Marsh, 0,
            BaseEffects("Marsh", 1, 3, -4));
    b.fixed(89, SymbolName("0106", 1, "Bog"), TerrainArt::Bog, 0, BaseEffects("Bog", 1, 4, -7));
    b.fixed(94, SymbolName("0107", 1, "Sand"), TerrainArt::Sand, 0, BaseEffects("Sand", 1, 2, -1));
    b.fixed(110, SymbolName("0108", 1, "Rocky Ground"), TerrainArt::Rocky, 0,
            BaseEffects("Rocky Ground", 1, 2, -3));
    b.fixed(13, SymbolName("0120", 1, "Map Edge"), TerrainArt::MapEdge, 0,
            BaseEffects("Map Edge", 1, 0, 0));

    const auto border = BaseEffects("Map Border", 1, 0, 0);
    const std::pair<int, std::string_view> borders[] = {
        {21, "Map Border W"},
        {162, "Map Border NW Corner"},
        {161, "Map Border SW Corner"},
        {206, "Map Border E"},
        {210, "Map Border NE Corner (even)"},
        {209, "Map Border NE Corner (odd)"},
        {211, "Map Border SE Corner (even)"},
        {208, "Map Border SE Corner (odd)"},
        {205, "Map Border N (even)"},
        {114, "Map Border N (odd)"},
        {204, "Map Border S (even)"},
        {207, "Map Border S (odd)"},
    };
    v = 0;
    for (const auto& [index, text] : borders) {
        // The variant in the name counts up although each text occurs once, so index 162 is
        // "012102 Map Border NW Corner" and a lookup of that text needs variant 2.
        b.fixed(index, SymbolName("0121", ++v, text), TerrainArt::MapBorder, index, border);
    }

    const auto grass = Effects("Grass", 0, 1, 0, 0);
    v = 0;
    for (int index : {143, 152, 153, 154, 155}) {
        b.fixed(index, SymbolName("0201", v + 1, "Grass"), TerrainArt::Grass, v, grass);
        ++v;
    }

    // The variant goes to the picture only. Each mark has a group of its own, so its name gets 01:
    // index 32 is "090601 Rout East" with art variant 2.
    struct Mark {
        int index;
        std::string_view group;
        std::string_view text;
        TerrainArt art;
        int variant;
    };
    const Mark marks[] = {
        {7, "0901", "Hex Grid", TerrainArt::Grid, 0},
        {17, "0902", "Selection", TerrainArt::Selection, 0},
        {18, "0903", "Combat Hex", TerrainArt::CombatHex, 0},
        {19, "0904", "Move Range", TerrainArt::MoveRange, 0},
        {134, "0905", "Rout West", TerrainArt::Rout, 1},
        {32, "0906", "Rout East", TerrainArt::Rout, 2},
        {174, "0907", "Broken West", TerrainArt::Broken, 1},
        {173, "0908", "Broken East", TerrainArt::Broken, 2},
        {69, "0909", "Melee Target", TerrainArt::MeleeTarget, 0},
        {177, "0910", "Charge Target", TerrainArt::ChargeTarget, 0},
        {175, "0911", "Fire Target", TerrainArt::FireTarget, 0},
        {176, "0912", "Charged", TerrainArt::Charged, 2},
        {183, "0913", "Group Charge Target West", TerrainArt::GroupChargeTarget, 1},
        {184, "0914", "Group Fire Target West", TerrainArt::GroupFireTarget, 1},
        {148, "0915", "Group Fire Target East", TerrainArt::GroupFireTarget, 2},
        {178, "0916", "Flash", TerrainArt::Flash, 0},
        {122, "0917", "Stakes West", TerrainArt::Stakes, 1},
        {123, "0918", "Stakes East", TerrainArt::Stakes, 2},
        {129, "0919", "Pavise Right", TerrainArt::Pavise, 0},
        {130, "0920", "Pavise Left", TerrainArt::Pavise, 1},
        {132, "0921", "Group Leader", TerrainArt::LeaderMark, 0},
        {180, "0922", "Middle Column", TerrainArt::MiddleColumn, 0},
    };
    for (const Mark& m : marks) {
        b.fixed(m.index, SymbolName(m.group, 1, m.text), m.art, m.variant,
                NoEffects(std::string(m.text)));
    }

    // The effects text is broader than the palette name: banner, tower and standard share
    // "Objective", so neither string can stand in for the other.
    b.fixed(9, SymbolName("1001", 1, "Objective Banner"), TerrainArt::ObjectiveBanner, 0,
            NoEffects("Objective"));
    b.fixed(29, SymbolName("1002", 1, "West Reinforcements"), TerrainArt::WestReinforcements, 1,
            NoEffects("Reinforcements"));
    b.fixed(28, SymbolName("1003", 1, "East Reinforcements"), TerrainArt::EastReinforcements, 2,
            NoEffects("Reinforcements"));
    b.fixed(20, SymbolName("1201", 1, "Fallen Unit"), TerrainArt::FallenUnit, 0,
            NoEffects("Wreckage"));
    b.fixed(30, SymbolName("1301", 1, "Caltrops"), TerrainArt::Caltrops, 0, NoEffects("Caltrops"));
}

// Takes free slots strictly in call order. A symbol added at the end leaves the earlier indexes
// alone, while one added higher up moves those after it.
void PlaceGroups(Builder& b) {
    b.group("0102", "Hill", TerrainArt::Hill, 3, BaseEffects("Hill", 2, 1, 0));
    b.group("0103", "High Hill", TerrainArt::HighHill, 2, BaseEffects("High Hill", 3, 1, 0));

    b.group("0202", "Woods", TerrainArt::Woods, 3, Effects("Woods", 3, 3, -3, 50));
    b.group("0203", "Forest", TerrainArt::Forest, 2, Effects("Forest", 4, 4, -5, 70));
    b.group("0204", "Orchard", TerrainArt::Orchard, 2, Effects("Orchard", 2, 2, -1, 25));
    b.group("0205", "Brush", TerrainArt::Brush, 2, Effects("Brush", 1, 2, -1, 15));
    b.group("0206", "Fields", TerrainArt::Fields, 3, Effects("Fields", 1, 1, 0, 10));
    b.group("0207", "Village", TerrainArt::Village, 3, Effects("Village", 3, 2, 3, 50));
    b.group("0208", "Boulders", TerrainArt::Boulders, 2, Effects("Boulders", 1, 2, -3, 10));
    b.group("0209", "Ruins", TerrainArt::Ruins, 1, Effects("Ruins", 2, 2, 2, 30));

    b.sides("0301", "Road", TerrainArt::Road, Effects("Road", 0, 1, 0, 0));
    b.sides("0302", "Track", TerrainArt::Track, Effects("Track", 0, 1, 0, 0));
    b.sides("0303", "River", TerrainArt::River, Effects("River", -1, 4, -3, 0));
    b.sides("0304", "Stream", TerrainArt::Stream, Effects("Stream", -1, 2, -1, 0));
    b.sides("0305", "Stone Wall", TerrainArt::Wall, Effects("Stone Wall", 1, 2, 3, 10));
    b.sides("0306", "Hedge", TerrainArt::Hedge, Effects("Hedge", 1, 2, 1, 20));

    b.sides("0701", "Shore", TerrainArt::Shore, NoEffects("Shore"));
    b.sides("0702", "Slope", TerrainArt::Slope, NoEffects("Slope"));
    b.sides("0703", "Woods Edge", TerrainArt::WoodsEdge, NoEffects("Woods Edge"));

    b.group("0801", "Mud", TerrainArt::Mud, 1, Effects("Mud", 0, 1, -1, 0));
    b.group("0802", "Earthworks", TerrainArt::Earthworks, 1, Effects("Earthworks", 1, 1, 2, 10));
    b.group("0803", "Shrine", TerrainArt::Shrine, 1, Effects("Shrine", 1, 0, 0, 0, 2));
    b.group("0804", "Fallen Dead", TerrainArt::FallenDead, 1,
            Effects("Fallen Dead", 0, 0, 0, 0, -2));

    b.group("1004", "Objective Tower", TerrainArt::ObjectiveTower, 1, NoEffects("Objective"));
    b.group("1005", "Objective Standard", TerrainArt::ObjectiveStandard, 1, NoEffects("Objective"));
    b.group("1006", "Reinforcements", TerrainArt::Reinforcements, 1, NoEffects("Reinforcements"));

    const std::pair<std::string_view, TerrainArt> structures[] = {
        {"Castle", TerrainArt::Castle},
        {"Keep", TerrainArt::Keep},
        {"Church", TerrainArt::Church},
        {"Manor", TerrainArt::Manor},
        {"Farmstead", TerrainArt::Farmstead},
        {"Mill", TerrainArt::Mill},
        {"Supply Depot", TerrainArt::SupplyDepot},
        {"Camp", TerrainArt::Camp},
        {"Palisade Fort", TerrainArt::PalisadeFort},
        {"Bridge", TerrainArt::Bridge},
        {"Watchtower", TerrainArt::Watchtower},
        {"Town Gate", TerrainArt::TownGate},
    };
    int s = 0;
    for (const auto& [text, art] : structures) {
        char code[12];
        // Makes the codes "1101" to "1112", one group per structure, so the first name is "110101
        // Castle". The buffer lasts for one pass, which is enough because SymbolName copies it.
        std::snprintf(code, sizeof code, "11%02d", ++s);
        b.group(code, text, art, 1, NoEffects(std::string(text)));
    }

    b.group("1202", "Broken Wagon", TerrainArt::BrokenWagon, 1, NoEffects("Wreckage"));
    b.group("1203", "Dead Horse", TerrainArt::DeadHorse, 1, NoEffects("Wreckage"));
    b.group("1204", "Shattered Gun", TerrainArt::ShatteredGun, 1, NoEffects("Wreckage"));
    // Second variant of the caltrops fixed at index 30. group() counts from 01 and would repeat
    // that name, so the variant is given by hand.
    b.free(SymbolName("1301", 2, "Caltrops"), TerrainArt::Caltrops, 1, NoEffects("Caltrops"));
}

}  // namespace

const std::vector<TerrainSymbolDef>& StockTerrainSymbols() {
    // Set up on the first call, while other threads wait for it. If a placing error throws, the
    // static stays unset and the next call tries again.
    static const std::vector<TerrainSymbolDef> symbols = [] {
        Builder b;
        PlaceFixedSymbols(b);
        PlaceGroups(b);
        return b.finish();
    }();
    return symbols;
}

// Scans in index order and returns the first entry whose text and variant both match. The whole
// text is compared, so "Road" finds nothing, while "Road (N)" with variant 1 does.
int StockTerrainSymbol(std::string_view text, int variant) {
    const auto& symbols = StockTerrainSymbols();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const std::string& name = symbols[i].name;
        // Position 7 is just past the six digits and the space: "030102 Road (NE)" splits into
        // variant "02" and text "Road (NE)". The size test comes first because substr(7) throws on
        // a name shorter than that, and std::stoi runs only once the text has matched.
        if (name.size() > 7 && std::string_view(name).substr(7) == text &&
            std::stoi(name.substr(4, 2)) == variant) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument("no stock terrain symbol " + std::string(text));
}

// "030102 Road (NE)" gives "03". A shorter name comes back whole, and an empty one gives an empty
// string without a throw.
std::string CategoryOf(const std::string& name) {
    return name.substr(0, 2);
}

}  // namespace stock
