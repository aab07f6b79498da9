/*
 * Checks what the map window really shows, by reading pixels of its picture and comparing them
 * with the colours the fixture gives to terrain, units and marks. BattleWindow loads a battle;
 * MissileFire, ChargeOnScreen and GroupMarksOnScreen add the units for their own scenes.
 * Animations are watched through DelayScope: its callback runs at each pause, when the test can
 * count pixels or note the view origin while the order is still under way. Random numbers are
 * scripted, so that sounds, pause lengths and combat repeat. Terrain changed behind the window's
 * back shows up after zoomBitmapsValid is cleared and the map redrawn.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/equipment_tables.h"
#include "battle/orders/fire_orders.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/rules/movement_range.h"
#include "battle/files/preferences.h"
#include "battle/orders/unit_selection.h"
#include "game_window/delay.h"
#include "game_window/game_globals.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "platform/core/clock.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/map_fixture.h"
#include "tests/support/game_window/recording_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

using support::MapFixture;

// Masks off the top eight bits of a pixel, so that colours are compared by red, green and blue
// alone.
constexpr unsigned kRgb = 0xFFFFFF;

// The main window showing a battle of columns x rows at zoom 0.
class BattleWindow : public ::testing::Test {
protected:
    // Called by each test or derived SetUp, as map size and zoom differ. The window comes first,
    // then the battle, and the zoom is set before the battle is reported as loaded.
    void load(int columns, int rows, int zoom = 0) {
        main = std::make_unique<yrk::TMainForm>();
        map = std::make_unique<MapFixture>(columns, rows);
        yrk::ZoomLevel = zoom;
        main->SetBattleLoaded(1);
    }
    // The map goes before the window, the reverse of load(). Derived fixtures that override this
    // have to call it after their own clean-up.
    void TearDown() override {
        map.reset();
        main.reset();
    }
    platform::Colour windowPixel(int x, int y) const {
        return main->MapWin->picture().pixel(x, y) & kRgb;
    }

    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
    std::unique_ptr<MapFixture> map;
};

TEST_F(BattleWindow, BlackInTheFrameShowsTheParchmentAndTheCornersAreAdded) {
    load(16, 9);
    // With a terrain of -1 the cell is left undrawn. Clearing zoomBitmapsValid makes the redraw
    // build the map layer again; otherwise the cached layer would still hold the old cell.
    yrk::hexList[map->hex(4, 4)].baseTerrain = -1;
    yrk::mapDisplay.zoomBitmapsValid = 0;
    main->RedrawMap();
    const int w = main->MapWin->width();
    const int h = main->MapWin->height();
    // Sixteen columns of 19 pixels end at x = 304. The window has to be wider than 344 for the
    // probe at x = 334 to lie beyond the map and still inside the frame.
    ASSERT_GT(w, 16 * 19 + 40);
    EXPECT_EQ(windowPixel(16 * 19 + 30, 60), support::kParchmentColour) << "beyond the map";
    int x = 0;
    int y = 0;
    yrk::HexToPixel(map->hex(4, 4), x, y);
    // At zoom 0 the offset (12, 11) from the cell's corner falls inside the hex and clear of its
    // edges.
    EXPECT_EQ(windowPixel(x + 12, y + 11), support::kParchmentColour) << "an undrawn cell";
    yrk::HexToPixel(map->hex(4, 6), x, y);
    EXPECT_EQ(windowPixel(x + 12, y + 11), MapFixture::TerrainColour(0, 0)) << "a drawn cell";
    EXPECT_EQ(windowPixel(0, 0), support::kCornerColour);
    EXPECT_EQ(windowPixel(w - 1, 0), support::kCornerColour);
    EXPECT_EQ(windowPixel(0, h - 1), support::kCornerColour);
    EXPECT_EQ(windowPixel(w - 1, h - 1), support::kCornerColour);
    EXPECT_NE(windowPixel(3, 3), platform::MakeColour(255, 255, 255)) << "white is transparent";
}

TEST_F(BattleWindow, ScrollingRedrawsTheFrameFromTheCachedLayer) {
    load(40, 24, 1);
    const int x = 200;
    const int y = 150;
    main->ScrollMapView(2);
    main->ScrollMapView(4);
    // One step right and one step down on a map 40 hexes wide: 1 + 40 = 41.
    EXPECT_EQ(yrk::ViewOrigin, 40 + 1);
    int hx = 0;
    int hy = 0;
    // The hex is looked up after the scrolling, so the pixel tested belongs to whatever the new
    // origin brought to that place.
    const int hex = yrk::PixelToHex(x, y);
    ASSERT_GE(hex, 0);
    yrk::HexToPixel(hex, hx, hy);
    EXPECT_EQ(yrk::offscreenMapBitmap.pixel(hx + 20, hy + 20) & kRgb,
              MapFixture::TerrainColour(0, 1));
}

// The selection mark is on the window from the selection on, through redraws, until another unit
// is selected.
TEST_F(BattleWindow, TheSelectionMarkStaysOnScreenUntilAnotherUnitIsSelected) {
    load(40, 24, 1);
    yrk::gameSettings.BattleState = 1;
    yrk::ActiveSide = 1;
    const int first = map->addShownUnit(1, map->hex(6, 6));
    const int second = map->addShownUnit(1, map->hex(6, 9));
    const platform::Colour mark = MapFixture::TerrainColour(yrk::selectionMarkerSymbol(), 1);
    // Counts the pixels of the mark's colour in the unit's cell, one column pitch wide and one row
    // pitch high. The position is worked out at each call, so it follows the unit and the view.
    const auto markPixelsAt = [&](int unit) {
        int x = 0;
        int y = 0;
        yrk::HexToPixel(yrk::unitList[unit].hexIndex, x, y);
        int n = 0;
        for (int py = y; py < y + yrk::RowPitch(); ++py) {
            for (int px = x; px < x + yrk::ColPitch(); ++px) {
                n += windowPixel(px, py) == mark ? 1 : 0;
            }
        }
        return n;
    };
    yrk::SelectUnit(*main, first, 1);
    // More than 20 pixels is the threshold for a visible mark; the exact number depends on the
    // shape of the symbol and is left open.
    EXPECT_GT(markPixelsAt(first), 20);
    main->RedrawMap();
    EXPECT_GT(markPixelsAt(first), 20) << "a redraw keeps the mark";
    yrk::SelectUnit(*main, second, 1);
    EXPECT_EQ(markPixelsAt(first), 0);
    EXPECT_GT(markPixelsAt(second), 20);
    // Settings and selection are globals that TearDown of this fixture leaves alone.
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::SelectedUnit = -1;
}

TEST_F(BattleWindow, AtNoMessageDelayTheComputersStepsAreDrawnAtMostOnceAFrame) {
    load(16, 9);
    const int keptDelay = yrk::messageDelay;
    yrk::messageDelay = 0;
    const int hex = map->hex(4, 6);
    int x = 0;
    int y = 0;
    yrk::HexToPixel(hex, x, y);
    // Changes the terrain, marks the cached layer as stale, redraws and returns the colour then on
    // the window. If the redraw was put off, the old colour comes back, and that is how the test
    // tells the two cases apart.
    const auto repaintHex = [&](int terrain) {
        yrk::hexList[hex].baseTerrain = terrain;
        yrk::mapDisplay.zoomBitmapsValid = 0;
        main->RedrawMap();
        return windowPixel(x + 12, y + 11);
    };
    main->RedrawMap();  // as the segment begins
    // The frame is kept on the program's clock, which stands still here but as the test moves it.
    platform::DrivenClockScope clock;
    // From here on redraws count as the computer's steps and are held to one frame per 40 ms,
    // provided the message delay is 0.
    yrk::aiTurnState.aiRunning = 1;
    // At 0 ms the first step is drawn. The changes at 0 and 39 ms are held back, the one at 40 ms
    // is drawn, and another at 40 ms waits again because a new frame has just begun.
    const platform::Colour first = repaintHex(0);
    const platform::Colour sameFrame = repaintHex(-1);
    clock.advanceBy(39);
    const platform::Colour lastMillisecond = repaintHex(-1);
    clock.advanceBy(1);
    const platform::Colour nextFrame = repaintHex(-1);
    const platform::Colour inThatFrame = repaintHex(0);
    yrk::aiTurnState.aiRunning = 0;
    // The clock has not moved since the last drawn frame. That the change appears at once shows
    // that the limit ends with the computer's turn.
    const platform::Colour after = repaintHex(0);
    yrk::messageDelay = keptDelay;
    EXPECT_EQ(first, MapFixture::TerrainColour(0, 0)) << "the first step is drawn";
    EXPECT_EQ(sameFrame, first) << "a step right after another waits for the next frame";
    EXPECT_EQ(lastMillisecond, first) << "a step 39 ms after the frame's waits for the next";
    EXPECT_NE(nextFrame, first) << "a step 40 ms after it is drawn";
    EXPECT_EQ(inThatFrame, nextFrame) << "and starts a frame of its own";
    EXPECT_EQ(after, first) << "the redraw after the computer's segment shows the change";
}

// The missile animation's steps as seen by the waits: the view origin at each wait and its length.
struct Wait {
    int origin;
    int ms;
    // Lets EXPECT_EQ compare whole lists of waits, origin and length together.
    bool operator==(const Wait&) const = default;
};

class MissileFire : public BattleWindow {
protected:
    void SetUp() override {
        load(80, 45, 1);
        archer = map->addShownUnit(1, map->hex(20, 10));
        // Arms the archer with the first bow in the weapon table, starting at row 1.
        for (int row = 1; row < int(yrk::missileWeaponList.size()); ++row) {
            if (yrk::missileWeaponList[row].missileWeaponKind == yrk::missileKindBow) {
                yrk::unitList[archer].missileWeapon = row;
                break;
            }
        }
        // The two sounds a shot may use; the first random draw decides between them.
        folder.addSound(120);
        folder.addSound(121);
    }
    // Fires at a hex and returns one entry per pause. The origin is read inside the callback, so
    // it is the view as it was during that pause and not the one left at the end.
    std::vector<Wait> fire(int targetHex) {
        std::vector<Wait> waits;
        yrk::DelayScope delays([&waits](int ms) { waits.push_back({yrk::ViewOrigin, ms}); });
        main->AnimateMissileFire(archer, -1, yrk::unitList[archer].hexIndex, targetHex);
        return waits;
    }
    int archer = -1;
};

TEST_F(MissileFire, ATargetInViewFlashesTheLineTwiceWithDrawnPauses) {
    yrk::CenterViewOnHex(map->hex(20, 12));
    main->RedrawMap();
    const int origin = yrk::ViewOrigin;
    // Each pair is the range asked for and the value given. The first draw picks the sound, here
    // 121; the other two set the pauses as 100 ms plus the draw, so 37 gives 137 and 250 gives
    // 350.
    support::ScriptedRandom draws(platform::RandomStream::Cosmetic,
                                  {{100, 50}, {300, 37}, {300, 250}});
    EXPECT_EQ(fire(map->hex(21, 14)), (std::vector<Wait>{{origin, 137}, {origin, 350}}));
    draws.expectAllUsed();
    ASSERT_EQ(sounds.waves.size(), 1u);
    EXPECT_EQ(support::FileNameOf(sounds.waves[0].path), "yrk121.wav");
    EXPECT_EQ(sounds.waves[0].mode, 1);
}

TEST_F(MissileFire, TheLineIsOnScreenThroughEveryPauseAndGoneAfter) {
    yrk::CenterViewOnHex(map->hex(20, 12));
    main->RedrawMap();
    const int firerHex = yrk::unitList[archer].hexIndex;
    const int targetHex = map->hex(24, 16);
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    yrk::HexToPixel(firerHex, x1, y1);
    yrk::HexToPixel(targetHex, x2, y2);
    const platform::Colour shot = platform::MakeColour(128, 128, 128);
    // Line-coloured pixels between the two hexes as the window shows them.
    const auto linePixels = [&] {
        int n = 0;
        // HexToPixel gives a cell's upper left corner, so the searched rectangle reaches two
        // pitches further to take in the lower right cell whole.
        for (int y = std::min(y1, y2); y <= std::max(y1, y2) + 2 * yrk::RowPitch(); ++y) {
            for (int x = std::min(x1, x2); x <= std::max(x1, x2) + 2 * yrk::ColPitch(); ++x) {
                n += windowPixel(x, y) == shot ? 1 : 0;
            }
        }
        return n;
    };
    // The map may have pixels of the line's grey already. The later counts are measured against
    // this one, both while the line is shown and after it is gone.
    const int before = linePixels();
    std::vector<int> during;
    {
        yrk::DelayScope delays([&](int) { during.push_back(linePixels()); });
        main->AnimateMissileFire(archer, -1, firerHex, targetHex);
    }
    // One pause for each of the two flashes; without this check an empty list would pass the loop
    // below.
    ASSERT_EQ(during.size(), 2u);
    for (int seen : during) {
        EXPECT_GT(seen, before + 20) << "the line is shown while the animation pauses";
    }
    EXPECT_EQ(linePixels(), before) << "the line is gone afterwards";
}

// Each pause of a shot, the line's and the message's, and of a misfire, shows the target marked as
// under fire.
TEST_F(MissileFire, TheTargetIsMarkedOnScreenThroughEveryPauseOfTheShot) {
    const int target = map->addShownUnit(2, map->hex(22, 12));
    const int hex = yrk::unitList[target].hexIndex;
    int x = 0;
    int y = 0;
    const platform::Colour mark = MapFixture::TerrainColour(yrk::MarkerSymbolTable[2], 1);
    const auto markPixels = [&] {
        int n = 0;
        for (int py = y; py < y + yrk::RowPitch() * 2; ++py) {
            for (int px = x; px < x + yrk::ColPitch() * 2; ++px) {
                n += windowPixel(px, py) == mark ? 1 : 0;
            }
        }
        return n;
    };
    // A delay other than 0 makes the messages pause as well, so the callback gets to see them. The
    // old value is kept and put back at the end.
    const int messageDelay = std::exchange(yrk::messageDelay, 1);
    // A reference into the weapon table, so the assignments below change the archer's weapon
    // itself; the old percentage has to be restored, as the table outlives the test.
    int& misfirePercent =
        yrk::missileWeaponList[static_cast<std::size_t>(yrk::unitList[archer].missileWeapon)]
            .misfirePercent;
    const int misfireBefore = misfirePercent;
    // With 0 percent the weapon does not misfire, and there are three pauses: two flashes and the
    // message. With 101 it misfires for certain, and the misfire's message is the single pause.
    const std::pair<int, std::size_t> cases[] = {{0, 3}, {101, 1}};
    for (const auto& [misfire, pauses] : cases) {
        SCOPED_TRACE(misfire);
        misfirePercent = misfire;
        // The first shot spends action points and marks the target. Both are undone so that the
        // second case can fire and begins without a mark.
        yrk::unitList[archer].actionPointsLeft = yrk::unitList[archer].actionPoints;
        yrk::unitList[target].underFire = 0;
        yrk::CenterViewOnHex(map->hex(20, 12));
        main->RedrawMap();
        // The lambda holds x and y by reference, so they have to be set again once the view has
        // been centred and before pixels are counted.
        yrk::HexToPixel(hex, x, y);
        ASSERT_EQ(markPixels(), 0);
        std::vector<int> during;
        {
            yrk::DelayScope delays([&](int) { during.push_back(markPixels()); });
            yrk::FireMissile(*main, archer, target);
        }
        EXPECT_EQ(during.size(), pauses) << "the line's two flashes and the message, or the "
                                            "misfire's message";
        for (int seen : during) {
            EXPECT_GT(seen, 20) << "the target's mark is on screen while the shot pauses: "
                                << ::testing::PrintToString(during);
        }
    }
    misfirePercent = misfireBefore;
    yrk::messageDelay = messageDelay;
}

// What the window shows at one pause of a charge, and what the battle says should be shown.
struct ChargePause {
    int chargerPixels;  // the charger's colour, or of a mark drawn over it, in its hex
    int markPixels;     // the target's charge or defender mark
    bool marked;        // the target is on the map with its charge or defender mark set
};

// A West cavalry leader four hexes from an East unit along its row, at zoom 1.
class ChargeOnScreen : public BattleWindow {
protected:
    // Builds the scene and sets what the charge depends on: open visibility, a spotted target, a
    // mounted leader with a lance, and standing orders for both sides. The message delay is 1 so
    // that the charge's messages pause and can be observed.
    void SetUp() override {
        load(40, 24, 1);
        yrk::gameSettings.BattleState = 1;
        yrk::gameSettings.visibilityAlways = 1;
        yrk::ActiveSide = 1;
        const int group = map->addGroup(1);
        charger = map->addShownUnit(1, map->hex(6, 10), group);
        target = map->addShownUnit(2, map->hex(6, 14));
        map->makeLeader(charger);
        yrk::unit_struct& c = yrk::unitList[static_cast<std::size_t>(charger)];
        c.unitType = 2;
        c.combatWeapon = kHvyLance;
        c.symbolIndex = 2;
        yrk::unitList[static_cast<std::size_t>(target)].spotted = 1;
        yrk::StandingOrders[1][0] = 3;
        yrk::StandingOrders[2][0] = 3;
        yrk::StandingOrders[2][1] = 3;  // no counter-attack on the way
        keptDelay = std::exchange(yrk::messageDelay, 1);
    }
    // The globals are put back first; the base class then releases the map and the window.
    void TearDown() override {
        yrk::messageDelay = keptDelay;
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::SelectedUnit = -1;
        BattleWindow::TearDown();
    }
    // Pixels of the colours in the middle of the hex's cell, where no neighbour's cell reaches.
    int pixelsIn(int hex, std::initializer_list<platform::Colour> colours) const {
        int x = 0;
        int y = 0;
        yrk::HexToPixel(hex, x, y);
        int n = 0;
        // A block of 21 x 20 pixels, 420 in all, in the middle of the cell at zoom 1. The
        // threshold of 20 in the tests is a small part of it.
        for (int py = y + 10; py < y + 30; ++py) {
            for (int px = x + 12; px < x + 33; ++px) {
                const platform::Colour c = windowPixel(px, py);
                n += std::find(colours.begin(), colours.end(), c) != colours.end() ? 1 : 0;
            }
        }
        return n;
    }
    // Compares picture and battle at the same moment. Both units' hexes are read anew at each
    // call, since the charger moves and the target may be pushed back.
    ChargePause seen() const {
        const yrk::unit_struct& c = yrk::unitList[static_cast<std::size_t>(charger)];
        const yrk::unit_struct& t = yrk::unitList[static_cast<std::size_t>(target)];
        const platform::Colour defender = MapFixture::TerrainColour(yrk::MarkerSymbolTable[2], 1);
        // The marks are opaque in the fixture, so one drawn over the charger hides its colour. The
        // selection and defender marks therefore count as the charger being shown.
        return {pixelsIn(c.hexIndex, {MapFixture::UnitColour(2, 1), defender,
                                      MapFixture::TerrainColour(yrk::selectionMarkerSymbol(), 1)}),
                pixelsIn(t.hexIndex, {MapFixture::TerrainColour(176, 1), defender}),
                t.status > 0 && (t.chargeTarget != 0 || t.defenderMark != 0)};
    }
    static constexpr int kHvyLance = 13;
    int charger = -1;
    int target = -1;
    int keptDelay = 0;
};

// Through every pause of a charge the charger is drawn where it stands and the target shows its
// mark whenever the battle marks it.
TEST_F(ChargeOnScreen, EveryPauseShowsTheChargerWhereItIsAndTheTargetsMark) {
    // Column 12 lies halfway between the charger at 10 and the target at 14, so the whole charge
    // stays in view.
    yrk::CenterViewOnHex(map->hex(6, 12));
    main->RedrawMap();
    // With a single value in the cycle each draw from this stream gives 5, and the charge runs the
    // same way each time.
    support::CyclingRandom random(platform::RandomStream::Crt, {5});
    std::vector<ChargePause> during;
    {
        yrk::DelayScope delays([&](int) { during.push_back(seen()); });
        yrk::ChargeTarget(*main, charger, target, 1);
    }
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_GE(during.size(), 2u) << "the announcement and the combat result pause";
    int markedPauses = 0;
    for (std::size_t i = 0; i < during.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(during[i].chargerPixels, 20) << "the charger is drawn where it stands";
        if (during[i].marked) {
            ++markedPauses;
            EXPECT_GT(during[i].markPixels, 20) << "the target's mark is on screen";
        }
    }
    // Without this the test would also pass if the battle had not marked the target at any pause,
    // as the check of the mark would then be skipped.
    EXPECT_GE(markedPauses, 1);
}

// A target that meets the charge with a counter-attack as the charger comes next to it keeps
// its charge mark while the charge goes on to its own fight.
TEST_F(ChargeOnScreen, ATargetThatCounterAttacksOnTheWayKeepsItsChargeMark) {
    yrk::StandingOrders[2][1] = 0;  // the target counter-attacks
    yrk::CenterViewOnHex(map->hex(6, 12));
    int chargeFights = 0;
    // Whether the charge goes on after the counter-attack depends on the draws, so ten sequences
    // are tried, such as 2, 7, 3 for value 2. One that reaches the charge's own fight is enough.
    for (int value = 0; value < 10; ++value) {
        SCOPED_TRACE(value);
        const std::vector<yrk::unit_struct> units = yrk::unitList;
        const std::vector<yrk::hextype_struct> hexes = yrk::hexList;
        main->RedrawMap();
        support::CyclingRandom random(platform::RandomStream::Crt, {value, 9 - value, 3});
        bool counterAttacked = false;
        std::vector<int> chargeMarks;  // at each pause of the charge's own fight
        {
            yrk::DelayScope delays([&](int) {
                const yrk::unit_struct& t = yrk::unitList[static_cast<std::size_t>(target)];
                // The selected unit tells whose fight is on: while the target is selected it is
                // counter-attacking, and once the charger is selected again with the target marked
                // as defender, the charge's own fight has begun.
                if (yrk::SelectedUnit == target) {
                    counterAttacked = true;
                } else if (counterAttacked && yrk::SelectedUnit == charger && t.defenderMark != 0) {
                    chargeMarks.push_back(t.chargeTarget);
                }
            });
            yrk::ChargeTarget(*main, charger, target, 1);
        }
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        if (counterAttacked && !chargeMarks.empty()) {
            ++chargeFights;
            EXPECT_EQ(chargeMarks, std::vector<int>(chargeMarks.size(), 1));
        }
        // Undoes the charge, so that the next sequence starts from the same position. The hexes
        // marked by searches are forgotten too, as they belong to the hex list that has just been
        // replaced.
        yrk::unitList = units;
        yrk::hexList = hexes;
        yrk::ForgetMarkedSearchHexes();
    }
    EXPECT_GE(chargeFights, 1) << "a charge that went on after the counter-attack";
}

// A West group (a cavalry leader with a lance, a foot unit, a long bow behind a pavise) and two
// East units: one next to the foot and in the bow's range, one in the leader's charge reach. The
// fixture's marks are opaque: the last one drawn is seen.
class GroupMarksOnScreen : public ChargeOnScreen {
protected:
    // Extends the charge scene: its charger becomes the leader of a group of three. The group's
    // figures are updated after the members have joined, and the view is centred last, before the
    // redraw.
    void SetUp() override {
        ChargeOnScreen::SetUp();
        leader = charger;
        // Its own reach covers the charge target only.
        yrk::unitList[static_cast<std::size_t>(leader)].actionPoints = 6;
        yrk::unitList[static_cast<std::size_t>(leader)].actionPointsLeft = 6;
        const int group = yrk::unitList[static_cast<std::size_t>(leader)].battleGroup;
        foot = map->addShownUnit(1, map->hex(10, 3), group);
        bow = map->addShownUnit(1, map->hex(12, 8), group);
        yrk::unit_struct& b = yrk::unitList[static_cast<std::size_t>(bow)];
        b.missileWeapon = kLongBow;
        b.missileAmmo = 4;
        b.missileProtection = 2;  // it fires but does not attack
        nextToFoot = map->addShownUnit(2, map->hex(10, 2));
        // The members name their leader here, in addition to sharing the group number given when
        // they were added.
        for (int u : {foot, bow}) {
            yrk::unitList[static_cast<std::size_t>(u)].commandingLeader = leader;
        }
        yrk::unitList[static_cast<std::size_t>(nextToFoot)].spotted = 1;
        yrk::UpdateBattleGroupStats(group, false, true);
        yrk::CenterViewOnHex(map->hex(10, 12));
        main->RedrawMap();
    }
    // The offset (22, 20) is near the middle of a cell at zoom 1, inside the block that pixelsIn()
    // counts. The unit's hex must be in view.
    void click(int unit) {
        int x = 0;
        int y = 0;
        yrk::HexToPixel(yrk::unitList[static_cast<std::size_t>(unit)].hexIndex, x, y);
        main->MapWinMouseMove(x + 22, y + 20);
        main->MapWinMouseDown(Qt::LeftButton, x + 22, y + 20);
    }
    void hover(int unit) {
        int x = 0;
        int y = 0;
        yrk::HexToPixel(yrk::unitList[static_cast<std::size_t>(unit)].hexIndex, x, y);
        main->MapWinMouseMove(x + 22, y + 20);
    }
    // The pixels of the terrain symbol in the middle of the unit's hex.
    int symbolPixels(int unit, int symbol) const {
        return pixelsIn(yrk::unitList[static_cast<std::size_t>(unit)].hexIndex,
                        {MapFixture::TerrainColour(symbol, 1)});
    }
    static constexpr int kLongBow = 8;
    int leader = -1;
    int foot = -1;
    int bow = -1;
    int nextToFoot = -1;
};

// The group's marks are on the window while its leader is selected, through redraws and hovers,
// and give way to the member's own marks when a member is selected.
TEST_F(GroupMarksOnScreen, TheLeadersGroupMarksStayOnScreenWhileTheLeaderIsSelected) {
    struct Mark {
        const char* what;
        int unit;
        // The numbers are terrain symbols. As marks are opaque, a unit that earns several of them
        // shows the last one drawn, and that is the one named here.
        int withLeader;  // the topmost mark while the leader is selected
        // A value of -1 means that no mark is looked for while the bow is selected; that the
        // leader's mark is gone is still checked.
        int withBow;     // ... and while the bow is
    };
    const Mark marks[] = {{"in contact with the foot and in the bow's range", nextToFoot, 148, 175},
                          {"in the leader's charge reach", target, 177, -1}};
    // With the leader selected, its marks must be there. With the bow selected, the bow's marks
    // must be there and the leader's must have no pixel left.
    const auto expectMarks = [&](bool leaderSelected, const char* when) {
        for (const Mark& m : marks) {
            const int symbol = leaderSelected ? m.withLeader : m.withBow;
            if (symbol >= 0) {
                EXPECT_GT(symbolPixels(m.unit, symbol), 20) << m.what << " " << when;
            }
            if (!leaderSelected) {
                EXPECT_EQ(symbolPixels(m.unit, m.withLeader), 0) << m.what << " " << when;
            }
        }
    };
    click(leader);
    ASSERT_EQ(yrk::SelectedUnit, leader);
    expectMarks(true, "after the leader is selected");
    main->RedrawMap();
    expectMarks(true, "after a redraw");
    // Hovering over an enemy may draw marks of its own. Passing over both and ending on a friendly
    // unit must leave the group's marks as they were.
    for (const Mark& m : marks) {
        hover(m.unit);
    }
    hover(bow);
    expectMarks(true, "after the pointer passed over the units");
    click(bow);
    ASSERT_EQ(yrk::SelectedUnit, bow);
    expectMarks(false, "after the bow is selected");
    click(leader);
    expectMarks(true, "after the leader is selected again");
}

TEST_F(MissileFire, ATargetOutOfViewRecentresOnTheFirerAndFiresWhenItIsThenInView) {
    yrk::ViewOrigin = 0;
    main->RedrawMap();
    // The draw of 90 picks sound 120, where 50 picked 121. The draws 0 and 299 are the ends of
    // their range and give the shortest and the longest pause, 100 and 399 ms.
    support::ScriptedRandom draws(platform::RandomStream::Cosmetic,
                                  {{100, 90}, {300, 0}, {300, 299}});
    const std::vector<Wait> waits = fire(map->hex(22, 13));
    // Run after the shot to work out the origin that centring on the firer gives. Both waits must
    // carry it, which shows that the view moved before the first flash.
    yrk::CenterViewOnHex(map->hex(20, 10));
    EXPECT_EQ(waits, (std::vector<Wait>{{yrk::ViewOrigin, 100}, {yrk::ViewOrigin, 399}}));
    EXPECT_NE(yrk::ViewOrigin, 0);
    draws.expectAllUsed();
    EXPECT_EQ(support::FileNameOf(sounds.waves.at(0).path), "yrk120.wav");
}

TEST_F(MissileFire, AtNoMessageDelayNoStepWaits) {
    const int keptDelay = yrk::messageDelay;
    yrk::messageDelay = 0;
    yrk::ViewOrigin = 0;
    main->RedrawMap();
    // A single draw, for the sound: a target this far away gets no flashing line, so no pause
    // lengths are drawn.
    support::ScriptedRandom draws(platform::RandomStream::Cosmetic, {{100, 10}});
    const int target = map->hex(40, 70);
    const std::vector<Wait> waits = fire(target);
    // The expected origins are worked out afterwards with the same centring function, first for
    // the firer and then for the target, in the order in which the view shows them.
    yrk::CenterViewOnHex(map->hex(20, 10));
    const int onFirer = yrk::ViewOrigin;
    yrk::CenterViewOnHex(target);
    EXPECT_EQ(waits, (std::vector<Wait>{{onFirer, 0}, {yrk::ViewOrigin, 0}}))
        << "the far target is shown without pauses";
    draws.expectAllUsed();
    yrk::CenterViewOnHex(map->hex(20, 12));
    main->RedrawMap();
    const int origin = yrk::ViewOrigin;
    // For a target in view the pause lengths are still drawn, though each wait is then 0. The
    // sequence of random numbers thus does not depend on the message delay.
    support::ScriptedRandom flashes(platform::RandomStream::Cosmetic,
                                    {{100, 50}, {300, 37}, {300, 250}});
    EXPECT_EQ(fire(map->hex(21, 14)), (std::vector<Wait>{{origin, 0}, {origin, 0}}));
    flashes.expectAllUsed();
    yrk::messageDelay = keptDelay;
}

TEST_F(MissileFire, ATargetFarAwayIsShownWithoutALine) {
    yrk::ViewOrigin = 0;
    main->RedrawMap();
    support::ScriptedRandom draws(platform::RandomStream::Cosmetic, {{100, 10}});
    // Twenty rows and sixty columns from the archer, too far for one view to hold both. The view
    // shows the firer for 500 ms and then the target for 500 ms.
    const int target = map->hex(40, 70);
    const std::vector<Wait> waits = fire(target);
    yrk::CenterViewOnHex(map->hex(20, 10));
    const int onFirer = yrk::ViewOrigin;
    yrk::CenterViewOnHex(target);
    EXPECT_EQ(waits, (std::vector<Wait>{{onFirer, 500}, {yrk::ViewOrigin, 500}}));
    draws.expectAllUsed();
}

TEST_F(MissileFire, NoWaitTakesTimeInTheFastMode) {
    // In this mode DelayMs returns without calling the DelayScope callback, so the list stays
    // empty. That differs from a message delay of 0, where the callback still runs with 0 ms.
    yrk::developerMode = 2;
    std::vector<int> waits;
    {
        yrk::DelayScope delays([&waits](int ms) { waits.push_back(ms); });
        yrk::DelayMs(500);
    }
    yrk::developerMode = 0;
    EXPECT_TRUE(waits.empty());
}

}  // namespace
