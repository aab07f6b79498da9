/*
 * Describes three invented battles as plain data, from a small first game to one that fills a
 * large map. Each function fills one BattlePlan with map, objective, two armies and introduction,
 * and SampleBattlePlans returns them for the caller to build and save. Places are fractions of the
 * map, across and then down, so they do not depend on the number of columns and rows. Names tie
 * parts of a plan together, and roads repeat the places of villages, so such values have to be
 * changed together.
 */
#include "data/sample_battles.h"

namespace stock {

namespace {

// Values for a group's disposition. They are plain ints, like the break point that follows them in
// Group, so the compiler does not notice if the two are swapped.
constexpr int attack = 1;
constexpr int defend = 2;
constexpr int reserve = 3;

// Builds a group from one argument list, moving the strings and troops in. Only the last two
// arguments have defaults, so a group with a personality must also state its arrival turn, which
// is why a 1 stands before such names. The personality is separate from the leader's name: Lord
// Edric has "!Aldric the Bold".
GroupPlan Group(std::string name, int disposition, int breakPoint, std::string icon,
                std::string leaderName, std::string leaderSymbol, double row, int depth,
                std::vector<Troop> troops, int arrivalTurn = 1, std::string personality = "") {
    GroupPlan g;
    g.name = std::move(name);
    g.disposition = disposition;
    g.breakPoint = breakPoint;
    g.icon = std::move(icon);
    g.leaderName = std::move(leaderName);
    g.leaderSymbol = std::move(leaderSymbol);
    g.row = row;
    g.depth = depth;
    g.troops = std::move(troops);
    g.arrivalTurn = arrivalTurn;
    g.personality = std::move(personality);
    return g;
}

// The smallest battle. Settings not assigned here, such as weather, copses and farms, keep the
// defaults of their plan types.
BattlePlan AshfordCrossing() {
    BattlePlan p;
    p.fileName = "Ashford Crossing 1327.yrk";
    p.battleName = "Ashford Crossing";
    p.icon = "banner.bmp";
    p.columns = 40;
    p.rows = 24;
    p.maxTurns = 20;
    // In these plans this is 1 where the western army comes to take the objective and 2 where the
    // eastern one does.
    p.initiativeSide = 1;
    // The year in the file name serves as the seed. Being fixed, it is the same on each run.
    p.seed = 1327;
    TerrainPlan& t = p.terrain;
    t.riverName = "Ashford";
    t.hills = {{{0.22, 0.28}, 2}, {{0.2, 0.72}, 3}, {{0.8, 0.2}, 2}};
    t.woods = {{{0.42, 0.15}, 2}, {{0.78, 0.8}, 2}, {{0.9, 0.45}, 1}, {{0.1, 0.5}, 1}};
    t.marshes = {{{0.52, 0.86}, 1}};
    t.rocks = {{{0.3, 0.9}, 1}};
    t.villages = {{{0.6, 0.48}, "Ashford", "Church"}, {{0.14, 0.3}, "Wrenby", ""}};
    // Runs from the top edge to the bottom between the two fronts. The main road crosses it at
    // about 0.55 across and 0.48 down, which on 40 columns is two columns west of Ashford at 0.6.
    // That crossing is what the objective's name and the introduction speak of, so river, road and
    // village belong together.
    t.rivers = {{{0.55, 0.0}, {0.56, 0.35}, {0.54, 0.65}, {0.5, 1.0}}};
    // The second road starts at Wrenby and ends on a point of the first, {0.3, 0.5}. Moving that
    // point in one road alone would part them.
    t.roads = {{{0.0, 0.5}, {0.3, 0.5}, {0.6, 0.48}, {1.0, 0.42}}, {{0.14, 0.3}, {0.3, 0.5}}};
    // Just ahead of the eastern front at 0.64, less than one column away on this map.
    t.caltrops = {{Place{0.62, 0.3}, Place{0.62, 0.4}}};
    // Must be spelled as in the village list above.
    p.objectiveVillage = "Ashford";
    p.objectiveName = "Ashford Bridge";
    p.objectivePoints = 50;

    // A reference, so the assignments below fill the plan itself. In all three plans index 0 holds
    // the western army and index 1 the eastern.
    ArmyPlan& west = p.armies[0];
    west.faction = "Westmarch";
    west.colourStyle = 2;
    // A fraction of the map's width: 0.36 of 40 columns is about column 14, and the eastern 0.64
    // about column 26, which leaves some 11 columns between the armies.
    west.front = 0.36;
    // The counts add up to 19 units besides the leaders, and 20 for Eastholt, which the
    // introduction calls about twenty a side. The relief's 3 units arrive on turn 4, so 16 are
    // there at the start.
    west.groups = {
        Group("Household", attack, 35, "lion.bmp", "Lord Edric", "Leader General", 0.5, 4,
              {{"Foot Men at Arms", 2}, {"Horse Heavy Knights", 1}, {"Wagon Supply Wagon", 1}}, 1,
              "!Aldric the Bold"),
        Group("Vanguard", attack, 30, "eagle.bmp", "Sir Osric", "Leader Captain", 0.32, 0,
              {{"Foot Spearmen", 3}, {"Missile Long Bowmen", 2}}),
        Group("Levies", defend, 25, "default.bmp", "Sir Wace", "Leader Captain", 0.68, 0,
              {{"Foot Militia", 2}, {"Foot Levy", 1}, {"Missile Archers", 2}}),
        Group("Outriders", attack, 30, "stag.bmp", "Sir Brand", "Leader Mounted Captain", 0.15, 2,
              {{"Horse Light Horse", 2}}),
        Group("Relief from Harrow", attack, 30, "tower.bmp", "Sir Hale", "Leader Lord", 0.5, 0,
              {{"Horse Knights", 2}, {"Horse Hobilars", 1}}, 4),
    };
    ArmyPlan& east = p.armies[1];
    east.faction = "Eastholt";
    east.colourStyle = 3;
    east.front = 0.64;
    // The first word of a troop name gives its kind and the rest its type, so "Horse Horse
    // Archers" is the kind "Horse" with the type "Horse Archers" and the doubled word is intended.
    east.groups = {
        Group(
            "Garrison of Ashford", defend, 35, "tower.bmp", "Baron Holt", "Leader Commander", 0.48,
            0,
            {{"Foot Sergeants", 2}, {"Missile Crossbowmen", 2}, {"Missile Pavise Crossbowmen", 1}},
            1, "!Baron Holt"),
        Group("Village Garrison", defend, 30, "cross.bmp", "Sir Gerard", "Leader Captain", 0.28, 0,
              {{"Foot Halberdiers", 2}, {"Foot Spearmen", 2}, {"Missile Slingers", 1}}),
        Group("Border Horse", attack, 30, "boar.bmp", "Sir Ulf", "Leader Mounted Captain", 0.75, 2,
              {{"Horse Lancers", 2}, {"Horse Horse Archers", 1}}),
        Group("Reserve", reserve, 30, "default.bmp", "Sir Piers", "Leader Captain", 0.5, 5,
              {{"Foot Swordsmen", 2}, {"Foot Axemen", 1}, {"Wagon Supply Wagon", 1}}),
        Group("Duke's Riders", attack, 30, "eagle.bmp", "Lord Corvin", "Leader Lord", 0.4, 0,
              {{"Horse Knights", 2}, {"Horse Light Horse", 1}}, 5),
    };
    // One string for each line of text. The riders and the relief it promises are the groups with
    // arrival turns 5 and 4.
    p.history = {
        "Spring, in the year 1327.",
        "",
        "The lords of Westmarch have crossed the downs to take the bridge at Ashford.",
        "It is the one crossing of the river for a day's march.",
        "Baron Holt holds the village for Eastholt with his garrison and the border horse.",
        "He has sent word to the Duke for riders.",
        "",
        "Westmarch must take and hold Ashford Bridge before the Duke's riders come down the road.",
        "Relief from Harrow is on its way to Lord Edric as well.",
        "",
        "A small battle for a first game: about twenty units a side.",
    };
    return p;
}

// Here the west stands and the east attacks, on a map twice as wide as the first.
BattlePlan HarrowField() {
    BattlePlan p;
    p.fileName = "Harrow Field 1415.yrk";
    p.battleName = "Harrow Field";
    p.icon = "crown.bmp";
    p.columns = 80;
    p.rows = 45;
    p.maxTurns = 30;
    p.initiativeSide = 2;
    p.seed = 1415;
    TerrainPlan& t = p.terrain;
    t.riverName = "Harrow";
    t.copses = 6;
    t.farms = 4;
    t.hills = {{{0.5, 0.5}, 2}, {{0.15, 0.2}, 2}, {{0.85, 0.78}, 2}, {{0.3, 0.85}, 1}};
    // The first two woods, centred near rows 5 and 40 of 45, are the pair the introduction
    // mentions. They leave the middle of the field open around Harrow.
    t.woods = {
        {{0.5, 0.12}, 3}, {{0.5, 0.88}, 3}, {{0.12, 0.6}, 2}, {{0.88, 0.3}, 2}, {{0.7, 0.6}, 1}};
    t.lakes = {{{0.25, 0.12}, 1}};
    t.marshes = {{{0.32, 0.7}, 1}};
    t.villages = {{{0.5, 0.48}, "Harrow", "Manor"},
                  {{0.2, 0.45}, "Lesser Harrow", "Farmstead"},
                  {{0.8, 0.5}, "Vell Cross", "Church"}};
    t.streams = {{{0.62, 0.0}, {0.64, 0.4}, {0.6, 0.7}, {0.66, 1.0}}};
    // The first road passes through all three villages by repeating their places, and the second
    // joins it at Harrow.
    t.roads = {{{0.0, 0.45}, {0.2, 0.45}, {0.5, 0.48}, {0.8, 0.5}, {1.0, 0.55}},
               {{0.5, 0.0}, {0.5, 0.48}}};
    // In front of the western line this time, at 0.38 against a front of 0.36, or 1.6 columns on
    // this map. These are the stakes of the introduction.
    t.caltrops = {{Place{0.38, 0.4}, Place{0.38, 0.56}}};
    p.objectiveVillage = "Harrow";
    p.objectiveName = "Harrow Manor";
    p.objectivePoints = 60;

    ArmyPlan& west = p.armies[0];
    west.faction = "Kingdom of Arlen";
    west.colourStyle = 0;
    west.front = 0.36;
    // Depth sets groups apart from the front. The mounted reserve has the largest, 7, while the
    // archers have -1. The army comes to 50 units besides its leaders, 8 of them arriving on turn
    // 6.
    west.groups = {
        Group("King's Battle", defend, 40, "lion.bmp", "King Aldric", "Leader King", 0.5, 2,
              {{"Foot Dismounted Knights", 3},
               {"Foot Men at Arms", 3},
               {"Missile Long Bowmen", 4},
               {"Wagon Supply Wagon", 1}},
              1, "!Aldric the Bold"),
        Group("Vaward", defend, 35, "eagle.bmp", "Duke of Orme", "Leader Commander", 0.26, 1,
              {{"Foot Men at Arms", 2}, {"Foot Billmen", 3}, {"Missile Long Bowmen", 4}}),
        Group("Rearward", defend, 35, "cross.bmp", "Earl Wystan", "Leader Commander", 0.74, 1,
              {{"Foot Men at Arms", 2}, {"Foot Billmen", 3}, {"Missile Long Bowmen", 4}}, 1,
              "!Earl Wystan"),
        Group("Archers of the Wold", defend, 30, "stag.bmp", "Sir Robin", "Leader Captain", 0.4, -1,
              {{"Missile Bowmen", 4}, {"Missile Archers", 3}}),
        Group("Mounted Reserve", reserve, 30, "tower.bmp", "Sir Gareth", "Leader Lord", 0.5, 7,
              {{"Horse Men at Arms", 3}, {"Horse Knights", 3}}, 1, "!Sir Gareth"),
        Group("Welsh Marchers", attack, 30, "boar.bmp", "Lord Rhun", "Leader Lord", 0.2, 0,
              {{"Foot Spearmen", 3}, {"Missile Javelinmen", 3}, {"Horse Light Horse", 2}}, 6),
    };
    ArmyPlan& east = p.armies[1];
    east.faction = "Duchy of Vell";
    east.colourStyle = 5;
    east.front = 0.66;
    // The mounted wings stand at 0.14 and 0.86, level with the two woods, and the foot between
    // them. With the late group of 7, this army has 52 units besides its leaders.
    east.groups = {
        Group("Constable's Battle", attack, 35, "eagle.bmp", "Constable Corvin", "Leader General",
              0.5, 2,
              {{"Foot Dismounted Knights", 4},
               {"Foot Men at Arms", 3},
               {"Missile Crossbowmen", 3},
               {"Wagon Baggage Train", 1}},
              1, "!Duke Corvin"),
        Group("First Battle", attack, 30, "crown.bmp", "Count of Brey", "Leader Commander", 0.3, 0,
              {{"Foot Men at Arms", 3}, {"Foot Halberdiers", 2}, {"Missile Crossbowmen", 3}}),
        Group("Second Battle", attack, 30, "cross.bmp", "Count of Auld", "Leader Commander", 0.7, 0,
              {{"Foot Men at Arms", 3}, {"Foot Macemen", 2}, {"Missile Pavise Crossbowmen", 3}}),
        Group("Mounted Wing North", attack, 35, "boar.bmp", "Sir Aymer", "Leader Mounted Captain",
              0.14, 2, {{"Horse Heavy Knights", 3}, {"Horse Knights", 3}}),
        Group("Mounted Wing South", attack, 35, "lion.bmp", "Sir Bertin", "Leader Mounted Captain",
              0.86, 2, {{"Horse Knights", 4}, {"Horse Sergeants", 2}}),
        Group("Genoese Companies", attack, 25, "default.bmp", "Captain Doria", "Leader Captain",
              0.5, -1, {{"Missile Crossbowmen", 4}, {"Missile Handgunners", 2}}),
        Group("Count of Marle", attack, 30, "tower.bmp", "Count of Marle", "Leader Lord", 0.6, 0,
              {{"Horse Men at Arms", 3}, {"Foot Men at Arms", 4}}, 5),
    };
    p.history = {
        "Autumn, in the year 1415.",
        "",
        "The King of Arlen, marching home with a tired army, finds the road at Harrow barred.",
        "The host of the Duchy of Vell stands across it.",
        "He sets his archers behind stakes between the two woods and waits.",
        "The manor of Harrow stands on its low rise before his line.",
        "",
        "The Constable of Vell has more men and horse but a narrow field to use them in.",
        "The Count of Marle is a day behind him.",
        "Whoever holds Harrow Manor at the end holds the road.",
        "",
        "A field battle of about sixty units a side.",
    };
    return p;
}

// A battle group of the large battle: a leader and a mix of the given troops.
GroupPlan Division(std::string name, int disposition, std::string icon, std::string leader,
                   std::string leaderSymbol, double row, int depth, std::vector<Troop> troops,
                   int arrival = 1, std::string personality = "") {
    // Fixes the break point at 30 for each group of the large battle, where the smaller ones
    // choose it group by group. The other arguments pass straight through, and the defaults match
    // those of Group.
    return Group(std::move(name), disposition, 30, std::move(icon), std::move(leader),
                 std::move(leaderSymbol), row, depth, std::move(troops), arrival,
                 std::move(personality));
}

// Twice the columns and twice the rows of Harrow Field, so four times the area. Copses and farms
// are raised to 30 and 18 from 6 and 4.
BattlePlan ValeOfCarrow() {
    BattlePlan p;
    p.fileName = "Vale of Carrow 1461.yrk";
    p.battleName = "Vale of Carrow";
    p.icon = "castle.bmp";
    p.columns = 160;
    p.rows = 90;
    p.maxTurns = 40;
    p.initiativeSide = 1;
    p.weather = 0;
    p.seed = 1461;
    TerrainPlan& t = p.terrain;
    t.riverName = "Carrow";
    t.copses = 30;
    t.farms = 18;
    t.hills = {{{0.12, 0.2}, 2}, {{0.1, 0.75}, 2}, {{0.5, 0.5}, 2},  {{0.86, 0.22}, 2},
               {{0.88, 0.8}, 2}, {{0.35, 0.1}, 1}, {{0.65, 0.9}, 1}, {{0.3, 0.6}, 1}};
    t.woods = {{{0.25, 0.32}, 2}, {{0.72, 0.35}, 2}, {{0.4, 0.8}, 2}, {{0.6, 0.15}, 2},
               {{0.05, 0.45}, 1}, {{0.95, 0.55}, 1}, {{0.2, 0.9}, 1}, {{0.78, 0.62}, 1}};
    t.lakes = {{{0.46, 0.86}, 1}, {{0.7, 0.08}, 1}};
    t.marshes = {{{0.56, 0.66}, 1}, {{0.44, 0.3}, 1}};
    t.rocks = {{{0.9, 0.4}, 1}, {{0.15, 0.55}, 1}};
    t.villages = {{{0.52, 0.48}, "Carrow", "Castle"},  {{0.22, 0.5}, "Millbrook", "Mill"},
                  {{0.8, 0.45}, "Stanwick", "Church"}, {{0.35, 0.22}, "Ostry", "Farmstead"},
                  {{0.66, 0.78}, "Dunmere", "Manor"},  {{0.1, 0.88}, "Ferrin", "Watchtower"}};
    t.rivers = {{{0.5, 0.0}, {0.48, 0.3}, {0.55, 0.6}, {0.52, 1.0}}};
    t.streams = {{{0.0, 0.62}, {0.22, 0.55}, {0.5, 0.45}}};
    // Each of the six villages lies on a road. The first two roads meet at Carrow, {0.52, 0.48},
    // and the third joins the first at Millbrook, {0.22, 0.5}, so moving either village means
    // changing two roads.
    t.roads = {{{0.0, 0.5}, {0.22, 0.5}, {0.52, 0.48}, {0.8, 0.45}, {1.0, 0.4}},
               {{0.35, 0.0}, {0.35, 0.22}, {0.52, 0.48}, {0.66, 0.78}, {0.66, 1.0}},
               {{0.1, 0.88}, {0.22, 0.5}}};
    // One line for each side, both 0.06 of the width ahead of their own front, which is 9.6
    // columns here.
    t.caltrops = {{Place{0.58, 0.4}, Place{0.58, 0.56}}, {Place{0.42, 0.6}, Place{0.42, 0.7}}};
    p.objectiveVillage = "Carrow";
    p.objectiveName = "Carrow Castle";
    p.objectivePoints = 100;

    ArmyPlan& west = p.armies[0];
    west.faction = "House of Lenhart";
    west.colourStyle = 6;
    west.front = 0.36;
    // These groups add up to 185 units besides the ten leaders. The levies' 20 come on turn 6, so
    // 165 start on the map. The guns stand at depth -2 and the household horse at 9.
    west.groups = {
        Division("Duke's Battle", attack, "lion.bmp", "Duke Lenhart", "Leader King", 0.5, 3,
                 {{"Foot Men at Arms", 8},
                  {"Foot Dismounted Knights", 4},
                  {"Missile Long Bowmen", 6},
                  {"Wagon Supply Wagon", 2}},
                 1, "!Warlord Brannoc"),
        Division("North Battle", attack, "eagle.bmp", "Earl of Skarn", "Leader General", 0.22, 1,
                 {{"Foot Billmen", 8},
                  {"Foot Men at Arms", 4},
                  {"Missile Bowmen", 6},
                  {"Missile Handgunners", 2}}),
        Division("South Battle", attack, "cross.bmp", "Lord Tamsin", "Leader General", 0.78, 1,
                 {{"Foot Billmen", 8},
                  {"Foot Halberdiers", 4},
                  {"Missile Bowmen", 6},
                  {"Missile Arquebusiers", 2}},
                 1, "!Lady Isolde"),
        Division("Centre Foot", defend, "default.bmp", "Sir Harlan", "Leader Commander", 0.38, 0,
                 {{"Foot Pikemen", 8}, {"Foot Spearmen", 8}, {"Missile Crossbowmen", 4}}),
        Division("Centre Archers", defend, "stag.bmp", "Sir Wynn", "Leader Commander", 0.62, 0,
                 {{"Missile Long Bowmen", 8}, {"Foot Sergeants", 6}, {"Missile Slingers", 4}}),
        Division("Great Guns", defend, "tower.bmp", "Master Gunner Pell", "Leader Captain", 0.5, -2,
                 {{"Gun Bombard", 3},
                  {"Gun Light Gun", 4},
                  {"Gun Ribauldequin", 2},
                  {"Wagon Ammunition Cart", 2},
                  {"Foot Militia", 6}}),
        Division("Northern Horse", attack, "boar.bmp", "Sir Cadoc", "Leader Mounted Captain", 0.08,
                 3, {{"Horse Knights", 10}, {"Horse Light Horse", 6}, {"Horse Hobilars", 4}}),
        Division("Southern Horse", attack, "lion.bmp", "Sir Emeric", "Leader Mounted Captain", 0.92,
                 3,
                 {{"Horse Heavy Knights", 6}, {"Horse Lancers", 6}, {"Horse Mounted Bowmen", 4}}),
        Division("Household Horse", reserve, "eagle.bmp", "Sir Gareth", "Leader Lord", 0.5, 9,
                 {{"Horse Men at Arms", 8}, {"Horse Heavy Knights", 6}}, 1, "!Sir Gareth"),
        Division(
            "Levies of Ferrin", attack, "default.bmp", "Reeve Odo", "Leader Captain", 0.8, 0,
            {{"Foot Levy", 8}, {"Foot Peasants", 4}, {"Missile Archers", 6}, {"Horse Scouts", 2}},
            6),
    };
    ArmyPlan& east = p.armies[1];
    east.faction = "House of Moray";
    east.colourStyle = 1;
    east.front = 0.64;
    // Also 185 units besides the leaders, so a change to one army's counts upsets an even match.
    // The Earl of Kell brings 18 of them on turn 8.
    east.groups = {
        Division("Lord Marshal's Battle", defend, "crown.bmp", "Marshal Moray", "Leader Marshal",
                 0.5, 3,
                 {{"Foot Men at Arms", 8},
                  {"Foot Guardsmen", 4},
                  {"Missile Crossbowmen", 6},
                  {"Wagon Baggage Train", 2}},
                 1, "!Duke Corvin"),
        Division("Northern Battle", defend, "tower.bmp", "Earl Dunstan", "Leader General", 0.22, 1,
                 {{"Foot Halberdiers", 8},
                  {"Foot Men at Arms", 4},
                  {"Missile Pavise Crossbowmen", 6},
                  {"Missile Handgunners", 2}}),
        Division("Southern Battle", defend, "cross.bmp", "Bishop Anselm", "Leader Bishop", 0.78, 1,
                 {{"Foot Macemen", 8},
                  {"Foot Sergeants", 4},
                  {"Missile Crossbowmen", 6},
                  {"Missile Arquebusiers", 2}},
                 1, "!Bishop Anselm"),
        Division("Highland Foot", attack, "stag.bmp", "Chief Alasdair", "Leader Commander", 0.38, 0,
                 {{"Foot Clansmen", 10}, {"Foot Heavy Axemen", 6}, {"Missile Javelinmen", 4}}),
        Division("Shieldwall", defend, "boar.bmp", "Thane Oswy", "Leader Commander", 0.62, 0,
                 {{"Foot Shieldwall", 10},
                  {"Foot Huscarls", 4},
                  {"Missile Axe Throwers", 4},
                  {"Missile Staff Slingers", 2}}),
        Division("Castle Guns", defend, "tower.bmp", "Master Gunner Voss", "Leader Captain", 0.5,
                 -2,
                 {{"Gun Heavy Gun", 3},
                  {"Gun Light Gun", 4},
                  {"Gun Bombard", 2},
                  {"Wagon War Wagon", 2},
                  {"Foot Militia", 6}}),
        Division("Highland Lances", attack, "lion.bmp", "Sir Kenric", "Leader Mounted Captain",
                 0.08, 3,
                 {{"Horse Knights", 8}, {"Horse Sergeants", 6}, {"Horse Javelin Riders", 4}}),
        Division("Border Riders", attack, "boar.bmp", "Sir Ranald", "Leader Mounted Captain", 0.92,
                 3, {{"Horse Light Horse", 8}, {"Horse Horse Archers", 6}, {"Horse Scouts", 4}}),
        Division("Marshal's Reserve", reserve, "eagle.bmp", "Lord Fergal", "Leader Lord", 0.5, 9,
                 {{"Horse Heavy Knights", 8}, {"Horse Men at Arms", 6}}),
        Division("Earl of Kell", attack, "crown.bmp", "Earl of Kell", "Leader Lord", 0.25, 0,
                 {{"Foot Men at Arms", 6},
                  {"Foot Warriors", 4},
                  {"Missile Bowmen", 6},
                  {"Horse Lancers", 2}},
                 8, "!Warlord Brannoc"),
    };
    p.history = {
        "Summer, in the year 1461.",
        "",
        "Two great houses meet in the Vale of Carrow, where the road runs under Carrow Castle.",
        "Both have brought their guns.",
        "Both have called out every knight, archer and levy of their lands.",
        "",
        "The House of Lenhart comes down from the west to take the castle.",
        "The House of Moray holds the east bank and the bridges.",
        "It waits for the Earl of Kell and his men.",
        "",
        "The largest battle: the whole map and about two hundred units a side.",
    };
    return p;
}

}  // namespace

// Builds the plans afresh on each call, smallest battle first. A new battle has to be added here
// to be written, with a file name of its own, because all of them are saved in one folder.
std::vector<BattlePlan> SampleBattlePlans() {
    return {AshfordCrossing(), HarrowField(), ValeOfCarrow()};
}

}  // namespace stock
