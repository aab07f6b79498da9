/*
 * Turns a terrain plan into a battle map by writing to the shared cwr::hexList, structureList and
 * mapTextList. PaintTerrain runs the steps in a fixed order: hills, water, flattened routes,
 * villages, woods, copses and farms, then linear features, bridges, village structures, labels and
 * caltrops, and last border, shores and grass. Later steps read what earlier ones left through
 * IsWet, HasAnyOverlay and structureIndex, so the order shapes the result. One generator feeds the
 * random choices, so an added or removed draw changes what follows.
 */
#include "data/battle_steps.h"

#include "data/terrain_catalogue.h"
#include "scenario/editor_data.h"

#include <algorithm>
#include <cmath>

namespace stock {

namespace {

constexpr int deepWater = 6;
constexpr int marsh = 61;
constexpr int bog = 89;
constexpr int rockyGround = 110;
// Flatten picks an entry with hex % 5, so the number of entries and that divisor must change
// together.
constexpr int openGround[] = {0, 4, 51, 67, 78};

cwr::hextype_struct& Hex(int hex) {
    return cwr::hexList.at(static_cast<std::size_t>(hex));
}

// Gives 0 to count - 1, so count must be at least 1; callers add 1 to get a symbol variant such as
// Hill 1 to 3.
int Pick(MapRandom& random, int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

double Chance(MapRandom& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

// Looks at base terrain alone, so a hex that Flatten has turned into open ground counts as dry
// even on a river path.
bool IsWet(int hex) {
    int base = Hex(hex).baseTerrain;
    return base == deepWater || base == marsh || base == bog;
}

// The factor is the square root of the area ratio, so features keep about the same share of the
// map: on 80 x 48 hexes k is 2 and a radius of 3 becomes 6.
int Scaled(const Feature& f) {
    // Radii are given for a map of 40 x 24 and grow with the map.
    double k = std::sqrt(cwr::mapColumns * cwr::mapRows / (40.0 * 24.0));
    return std::max(1, static_cast<int>(std::lround(f.radius * k)));
}

void PaintHills(const TerrainPlan& plan, MapRandom& random) {
    for (const Feature& f : plan.hills) {
        int radius = Scaled(f);
        ForEachWithin(HexOfPlace(f.at), radius, [&](int hex, int d) {
            if (IsWet(hex)) {
                return;
            }
            // With radius 4, distances 0 to 2 become high hill, 3 becomes hill, and 4 does so in
            // about 60% of cases. A radius below 3 gives no high hill.
            if (radius >= 3 && d <= radius - 2) {
                Hex(hex).baseTerrain = StockTerrainSymbol("High Hill", 1 + Pick(random, 2));
            } else if (d < radius || Chance(random) < 0.6) {
                // Where hills overlap, the lower slope of a later one must not replace high
                // ground; both variants Pick can give are checked.
                int level = Hex(hex).baseTerrain;
                if (level != StockTerrainSymbol("High Hill", 1) &&
                    level != StockTerrainSymbol("High Hill", 2)) {
                    Hex(hex).baseTerrain = StockTerrainSymbol("Hill", 1 + Pick(random, 3));
                }
            }
        });
    }
}

void PaintWater(const TerrainPlan& plan, MapRandom& random) {
    for (const Feature& f : plan.lakes) {
        int radius = Scaled(f);
        // The walk goes one ring past the lake for a marshy shore. At d == radius about 70% of
        // hexes become water and half of the rest marsh. Existing deep water is never turned into
        // marsh, so overlapping lakes stay whole.
        ForEachWithin(HexOfPlace(f.at), radius + 1, [&](int hex, int d) {
            if (d <= radius - 1 || (d == radius && Chance(random) < 0.7)) {
                Hex(hex).baseTerrain = deepWater;
            } else if (Hex(hex).baseTerrain != deepWater && Chance(random) < 0.5) {
                Hex(hex).baseTerrain = marsh;
            }
        });
    }
    for (const Feature& f : plan.marshes) {
        ForEachWithin(HexOfPlace(f.at), Scaled(f), [&](int hex, int d) {
            if (Hex(hex).baseTerrain != deepWater && (d == 0 || Chance(random) < 0.75)) {
                Hex(hex).baseTerrain = d == 0 ? bog : marsh;
            }
        });
    }
    for (const Feature& f : plan.rocks) {
        ForEachWithin(HexOfPlace(f.at), Scaled(f), [&](int hex, int) {
            // Rock replaces hills but not water. About 60% of dry hexes turn rocky and 40% of
            // those get boulders, roughly 24% in all.
            if (!IsWet(hex) && Chance(random) < 0.6) {
                Hex(hex).baseTerrain = rockyGround;
                if (Chance(random) < 0.4) {
                    AddOverlay(hex, StockTerrainSymbol("Boulders", 1 + Pick(random, 2)));
                }
            }
        });
    }
}

void PaintWoods(const TerrainPlan& plan, MapRandom& random) {
    for (const Feature& f : plan.woods) {
        int radius = Scaled(f);
        ForEachWithin(HexOfPlace(f.at), radius, [&](int hex, int d) {
            if (IsWet(hex) || HasAnyOverlay(hex)) {
                return;
            }
            // With radius 3 only the centre is forest, and distances 1 and 2 are woods. On the rim
            // about half the hexes get woods, a quarter brush and a quarter nothing.
            if (radius >= 3 && d <= radius - 3) {
                AddOverlay(hex, StockTerrainSymbol("Forest", 1 + Pick(random, 2)));
            } else if (d < radius || Chance(random) < 0.5) {
                AddOverlay(hex, StockTerrainSymbol("Woods", 1 + Pick(random, 3)));
            } else if (Chance(random) < 0.5) {
                AddOverlay(hex, StockTerrainSymbol("Brush", 1 + Pick(random, 2)));
            }
        });
    }
}

// A path through the places in turn; its first and last places are moved onto the map edge.
std::vector<int> PathThrough(const std::vector<Place>& places, double wander, MapRandom& random) {
    std::vector<int> path;
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        // The two ends bypass the inset of HexOfPlace, so a fraction of 0 or 1 reaches the
        // outermost column or row, while places in between stay at least one hex inside.
        int from = i == 0 ? HexAt(static_cast<int>(places[i].column * (cwr::mapColumns - 1)),
                                  static_cast<int>(places[i].row * (cwr::mapRows - 1)))
                          : path.back();
        const Place& p = places[i + 1];
        int to = i + 2 == places.size() ? HexAt(static_cast<int>(p.column * (cwr::mapColumns - 1)),
                                                static_cast<int>(p.row * (cwr::mapRows - 1)))
                                        : HexOfPlace(p);
        std::vector<int> leg = WanderingPath(from, to, wander, random);
        // A later leg begins on the hex where the path already ends, so its first entry is dropped
        // to avoid a duplicate.
        path.insert(path.end(), leg.begin() + (path.empty() ? 0 : 1), leg.end());
    }
    return path;
}

// Replaces hills and water under a path. The variety comes from the hex number, not the generator:
// hex 7 gives 7 % 5 = 2, thus 51, and a hex shared by two paths gets the same ground twice.
void Flatten(const std::vector<int>& path) {
    for (int hex : path) {
        Hex(hex).baseTerrain = openGround[hex % 5];
    }
}

}  // namespace

// Turns fractions of the map into a hex at least one away from the edge: on 40 columns 0.5 gives
// 19.5, rounded to 20, and 0 is raised to 1. The clamp needs at least three columns and rows.
int HexOfPlace(Place p) {
    int c = std::clamp(static_cast<int>(std::lround(p.column * (cwr::mapColumns - 1))), 1,
                       cwr::mapColumns - 2);
    int r =
        std::clamp(static_cast<int>(std::lround(p.row * (cwr::mapRows - 1))), 1, cwr::mapRows - 2);
    return HexAt(c, r);
}

// Links the hex to the new list entry by index. An index already there is overwritten, so callers
// here first check that structureIndex is below 0.
int AddStructure(int hex, const std::string& symbolText, const std::string& name, int side,
                 int supplyLevel, int moveCost, int defence, int elevation) {
    cwr::base_struct s;
    s.name = name;
    s.symbolIndex = StockTerrainSymbol(symbolText);
    s.side = side;
    s.supplyLevel = supplyLevel;
    s.hexIndex = hex;
    s.moveCost = moveCost;
    s.defenceModifier = defence;
    s.elevation = elevation;
    cwr::structureList.push_back(s);
    int index = static_cast<int>(cwr::structureList.size()) - 1;
    Hex(hex).structureIndex = index;
    return index;
}

std::map<std::string, int> PaintTerrain(const TerrainPlan& plan, MapRandom& random) {
    PaintHills(plan, random);
    PaintWater(plan, random);

    std::vector<std::vector<int>> rivers;
    for (const auto& places : plan.rivers) {
        rivers.push_back(PathThrough(places, 0.35, random));
        Flatten(rivers.back());
    }
    std::vector<std::vector<int>> streams;
    for (const auto& places : plan.streams) {
        streams.push_back(PathThrough(places, 0.4, random));
        Flatten(streams.back());
    }
    std::vector<std::vector<int>> roads;
    for (const auto& places : plan.roads) {
        roads.push_back(PathThrough(places, 0.2, random));
        Flatten(roads.back());
    }

    // Villages first claim their hexes, then the woods grow around them.
    std::map<std::string, int> villages;
    for (const Village& v : plan.villages) {
        int centre = HexOfPlace(v.at);
        // The later pass finds this centre again by name, so village names must be unique within a
        // plan.
        villages[v.name] = centre;
        ForEachWithin(centre, 2, [&](int hex, int d) {
            if (IsWet(hex) || HasAnyOverlay(hex)) {
                return;
            }
            // Of the free hexes in ring 1 about 60% become village and 18% fields; in ring 2 about
            // 45% become fields and 11% orchard. The rest stay open for the woods.
            if (d == 0 || (d == 1 && Chance(random) < 0.6)) {
                AddOverlay(hex, StockTerrainSymbol("Village", 1 + Pick(random, 3)));
            } else if (Chance(random) < 0.45) {
                AddOverlay(hex, StockTerrainSymbol("Fields", 1 + Pick(random, 3)));
            } else if (d == 2 && Chance(random) < 0.2) {
                AddOverlay(hex, StockTerrainSymbol("Orchard", 1 + Pick(random, 2)));
            }
        });
    }
    PaintWoods(plan, random);
    for (int i = 0; i < plan.copses + plan.farms; ++i) {
        std::uniform_int_distribution<int> column(2, cwr::mapColumns - 3);
        std::uniform_int_distribution<int> row(2, cwr::mapRows - 3);
        int centre = HexAt(column(random), row(random));
        bool copse = i < plan.copses;
        ForEachWithin(centre, 1, [&](int hex, int d) {
            if (IsWet(hex) || HasAnyOverlay(hex) || (d == 1 && Chance(random) < 0.4)) {
                return;
            }
            AddOverlay(hex, copse ? StockTerrainSymbol("Woods", 1 + Pick(random, 3))
                                  : StockTerrainSymbol("Fields", 1 + Pick(random, 3)));
        });
    }

    for (const auto& path : rivers) {
        LayLinear("River", path);
    }
    for (const auto& path : streams) {
        LayLinear("Stream", path);
    }
    for (const auto& path : roads) {
        LayLinear("Road", path);
        // Where a road crosses a river it does so by a bridge.
        for (int hex : path) {
            bool river = std::any_of(rivers.begin(), rivers.end(), [&](const auto& r) {
                return std::find(r.begin(), r.end(), hex) != r.end();
            });
            // A road may follow a river for several hexes, so a bridge within two hexes rules out
            // another: on a straight shared run of four, the first gets a bridge, the next two do
            // not, and the fourth may again. Bridges of earlier roads count too.
            bool bridged = false;
            ForEachWithin(hex, 2, [&](int near, int) {
                int st = Hex(near).structureIndex;
                bridged =
                    bridged ||
                    (st >= 0 && cwr::structureList[static_cast<std::size_t>(st)].symbolIndex ==
                                    StockTerrainSymbol("Bridge"));
            });
            if (river && !bridged && Hex(hex).structureIndex < 0 && !IsEdge(hex)) {
                AddStructure(hex, "Bridge",
                             plan.riverName.empty() ? "Bridge" : plan.riverName + " Bridge", 3, 0,
                             1, 0, 0);
            }
        }
    }
    for (const Village& v : plan.villages) {
        int centre = villages[v.name];
        // A bridge placed above may already hold this hex and then stays; the label is added
        // either way.
        if (!v.structure.empty() && Hex(centre).structureIndex < 0) {
            AddStructure(centre, v.structure, v.name, 3, 0, 2, 3, 2);
        }
        cwr::mapText_struct text;
        int labelHex = Neighbour(centre, 0) >= 0 ? Neighbour(centre, 0) : centre;
        text.hexIndex = labelHex;
        text.text = v.name;
        text.fontName = "Arial";
        text.colour = 0x00202830;
        text.fontSize = {6, 8, 10};
        text.levelFlags = {1, 1, 1};
        text.style = 0x10;
        cwr::mapTextList.push_back(text);
        Hex(labelHex).mapTextIndex = static_cast<int>(cwr::mapTextList.size()) - 1;
    }
    for (const auto& line : plan.caltrops) {
        std::vector<int> hexes = WanderingPath(HexOfPlace(line[0]), HexOfPlace(line[1]), 0, random);
        for (int hex : hexes) {
            if (!IsWet(hex) && Hex(hex).structureIndex < 0) {
                Hex(hex).caltropsSymbol = StockTerrainSymbol("Caltrops", 1 + Pick(random, 2));
            }
        }
    }

    PlaceMapBorder();
    PlaceShores();
    PlaceGrass(random);
    return villages;
}

}  // namespace stock
