/*
 * Checks how sound ids become wave files and play modes, and how the message box uses the same
 * sounds. Nothing is heard: the fixture puts a few wave files in a program folder and records what
 * would be played, so a test triggers a sound and then reads the recorded path and mode. Sound
 * switch, message delay and last played id are globals in yrk that the tests set directly, so
 * their values carry from one call to the next. Unit sounds also depend on the battle's unit list
 * and on scripted random draws.
 */
#include "game_window/sounds.h"

#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/files/preferences.h"
#include "game_window/message_box.h"
#include "game_window/unit_sounds.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/qt/wave_bytes.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace {

using support::FileNameOf;

TEST(SoundFileName, PadsTheIdToThreeDigits) {
    // Three digits is a minimum width, not a limit: 6 gains two zeros, 130 stays as it is and 1000
    // keeps its four digits.
    const std::pair<int, const char*> cases[] = {
        {6, "Sounds/yrk006.wav"},   {7, "Sounds/yrk007.wav"},   {45, "Sounds/yrk045.wav"},
        {130, "Sounds/yrk130.wav"}, {205, "Sounds/yrk205.wav"}, {1000, "Sounds/yrk1000.wav"}};
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(yrk::SoundFileName(id), name) << id;
    }
}

// A program folder with a few sound files and the sound back-end recorded, the preferences as
// the program starts them.
class SoundEffects : public ::testing::Test {
protected:
    SoundEffects() {
        for (int id : {6, 45, 130, 1000}) {
            folder.addSound(id);
        }
        // Preferences are globals that outlive a test, so they are reset before each one and again
        // in the destructor, because tests here switch the sound off.
        yrk::SetDefaultPreferences();
    }
    ~SoundEffects() override { yrk::SetDefaultPreferences(); }

    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
};

TEST_F(SoundEffects, PlayTheirFileInTheAskedModeAndTheMarchAlwaysWithoutStopping) {
    struct Case {
        int id;
        int mode;
        const char* file;
        int playedMode;
    };
    // Modes 1 to 3 pass through unchanged, except for sound 130, which is played in mode 3 whether
    // 1 or 2 was asked for.
    for (const Case& c : {Case{6, 1, "yrk006.wav", 1}, Case{45, 2, "yrk045.wav", 2},
                          Case{1000, 3, "yrk1000.wav", 3}, Case{130, 2, "yrk130.wav", 3},
                          Case{130, 1, "yrk130.wav", 3}}) {
        sounds.waves.clear();
        yrk::PlaySoundEffect(c.id, c.mode);
        ASSERT_EQ(sounds.waves.size(), 1u) << c.id;
        EXPECT_EQ(FileNameOf(sounds.waves[0].path), c.file);
        EXPECT_EQ(sounds.waves[0].path, folder.folder().file(std::string("Sounds/") + c.file));
        EXPECT_EQ(sounds.waves[0].mode, c.playedMode) << c.id;
    }
}

TEST_F(SoundEffects, AtNoMessageDelayNoSoundIsWaitedFor) {
    const int kept = yrk::messageDelay;
    // With delay 0 a request for mode 2 is played as mode 1; with delay 1 it stays 2.
    for (const auto& [delay, playedMode] : {std::pair{0, 1}, std::pair{1, 2}}) {
        yrk::messageDelay = delay;
        sounds.waves.clear();
        yrk::PlaySoundEffect(45, 2);
        ASSERT_EQ(sounds.waves.size(), 1u);
        EXPECT_EQ(sounds.waves[0].mode, playedMode) << "message delay " << delay;
    }
    yrk::messageDelay = kept;
}

TEST_F(SoundEffects, PlayNothingWithSoundOffAMissingFileOrAnUnknownMode) {
    // Sound 6 has a file and the modes are valid, so only the switch can silence these calls.
    yrk::soundOn = 0;
    for (int mode : {1, 2, 3}) {
        yrk::PlaySoundEffect(6, mode);
    }
    yrk::soundOn = 1;
    // With sound on again, 7 fails for want of a file, while 0 and 4 lie just outside the valid
    // modes 1 to 3.
    yrk::PlaySoundEffect(7, 1);
    yrk::PlaySoundEffect(6, 0);
    yrk::PlaySoundEffect(6, 4);
    EXPECT_TRUE(sounds.waves.empty());
}

TEST_F(SoundEffects, TheLastPlayedIdIsKept) {
    yrk::lastSoundId = -1;
    yrk::PlaySoundEffect(45, 1);
    EXPECT_EQ(yrk::lastSoundId, 45);
    yrk::PlaySoundEffect(130, 2);
    EXPECT_EQ(yrk::lastSoundId, 130);
    // Each row breaks a single condition, and the id must stay at 130 from the last sound that did
    // play.
    const struct {
        const char* why;
        int id;
        int mode;
        int soundOn;
    } unplayed[] = {{"missing file", 7, 1, 1}, {"unknown mode", 6, 4, 1}, {"sound off", 6, 1, 0}};
    for (const auto& c : unplayed) {
        yrk::soundOn = c.soundOn;
        yrk::PlaySoundEffect(c.id, c.mode);
        EXPECT_EQ(yrk::lastSoundId, 130) << c.why;
    }
}

TEST_F(SoundEffects, AreFoundWhateverTheCaseOfTheSoundsFolder) {
    // This second folder is created after the fixture's and is the one searched. Sound 11 is not
    // among the fixture's files, and here the folder name is in lower case, the file name in
    // capitals.
    support::GameProgramFolder lowerCase;
    lowerCase.folder().write("sounds/YRK011.WAV", support::PcmWave(20));
    yrk::PlaySoundEffect(11, 1);
    ASSERT_EQ(sounds.waves.size(), 1u);
    EXPECT_EQ(sounds.waves[0].path, lowerCase.folder().file("sounds/YRK011.WAV"));
}

TEST_F(SoundEffects, AmbientMusicStartsOnceWhileItPlays) {
    yrk::PlayAmbientMusic();
    yrk::PlayAmbientMusic();
    ASSERT_EQ(sounds.musicStarts.size(), 1u);
    EXPECT_EQ(FileNameOf(sounds.musicStarts[0]), "yrk202.wav");
    yrk::StopAmbientMusic();
    EXPECT_EQ(sounds.musicStops, 1);
}

TEST_F(SoundEffects, MoveSoundIsTheWagonsRumbleOrADrawnStepOfTheUnitsKind) {
    support::BattleFixture battle(16, 9);
    folder.addSound(37);
    const int foot = battle.addUnit(1, battle.hex(2, 2));
    const int horse = battle.addUnit(1, battle.hex(2, 4));
    // Unit type 2 selects the horse steps 100 and 101, while the unit left as created gets the
    // foot steps 110 and 111.
    yrk::unitList[horse].unitType = 2;
    const int wagon = battle.addUnit(1, battle.hex(2, 6));
    yrk::unitList[wagon].unitType = 3;
    const int gun = battle.addUnit(1, battle.hex(4, 6));
    // The search starts at row 1, so a match is never 0 and the check below can read 0 as no heavy
    // gun found.
    for (int row = 1; row < int(yrk::missileWeaponList.size()); ++row) {
        if (yrk::missileWeaponList[row].missileWeaponKind == yrk::missileKindHeavyGun) {
            yrk::unitList[gun].missileWeapon = row;
            break;
        }
    }
    ASSERT_NE(yrk::unitList[gun].missileWeapon, 0) << "the tables have a heavy gun";

    // Four draws serve the four foot and horse calls; wagon and gun use none. A draw up to 50
    // gives the odd id and a higher one the even id: for foot, 50 gives 111 and 51 gives 110.
    support::ScriptedRandom draws(platform::RandomStream::Cosmetic,
                                  {{100, 50}, {100, 51}, {100, 0}, {100, 99}});
    EXPECT_EQ(yrk::GetUnitMoveSoundId(wagon), 37);
    EXPECT_EQ(yrk::GetUnitMoveSoundId(gun), 37);
    EXPECT_EQ(yrk::GetUnitMoveSoundId(foot), 111);
    EXPECT_EQ(yrk::GetUnitMoveSoundId(foot), 110);
    EXPECT_EQ(yrk::GetUnitMoveSoundId(horse), 101);
    // The id is returned even though its file is missing and nothing is played.
    EXPECT_EQ(yrk::PlayUnitMoveSound(horse), 100);
    draws.expectAllUsed();
    EXPECT_TRUE(sounds.waves.empty()) << "yrk100.wav is missing";
    EXPECT_EQ(yrk::PlayUnitMoveSound(wagon), 37);
    ASSERT_EQ(sounds.waves.size(), 1u);
    EXPECT_EQ(sounds.waves[0].mode, 3);
}

TEST_F(SoundEffects, MessageBoxShowsOneButtonPerCaptionAndAnswersWithItsNumber) {
    // Without this file the set-ups would leave no recorded wave, since a missing sound is
    // skipped.
    folder.addSound(13);
    yrk::TYrkMsgBox box;
    box.SetupMessage("Reinforcements?", "Yarrowick", "Ok", "", "");
    EXPECT_FALSE(box.btnYes->isHidden());
    EXPECT_TRUE(box.btnNo->isHidden());
    EXPECT_TRUE(box.btnCan->isHidden());
    EXPECT_EQ(box.btnYes->text().toStdString(), "Ok");
    EXPECT_EQ(box.windowTitle().toStdString(), "Yarrowick");
    EXPECT_EQ(box.lblMsg->text().toStdString(), "Reinforcements?");
    // exec() blocks until the box is answered, so the click is queued beforehand and runs once the
    // box's own event loop starts.
    QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.btnYes, Qt::LeftButton); });
    EXPECT_EQ(box.exec(), 1);

    box.SetupMessage("Save battle in progress?", "Save Battle?", "Ok", "No", "Cancel");
    QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.btnNo, Qt::LeftButton); });
    EXPECT_EQ(box.exec(), 2);
    box.SetupMessage("Save battle in progress?", "Save Battle?", "Ok", "No", "Cancel");
    // Escape is sent first, while the box is open, and the answer must still be the third button's
    // number.
    QTimer::singleShot(0, &box, [&box] {
        QTest::keyClick(&box, Qt::Key_Escape);
        QTest::mouseClick(box.btnCan, Qt::LeftButton);
    });
    EXPECT_EQ(box.exec(), 3) << "escape is no answer";

    // Here the first caption is the empty one, so a button's visibility follows its own caption,
    // not the number of captions. Plain text format shows the tags as typed instead of as bold
    // text.
    box.SetupMessage("<b>chat</b>", "Net", "", "No", "");
    EXPECT_TRUE(box.btnYes->isHidden()) << "a second use hides the buttons of the first";
    EXPECT_FALSE(box.btnNo->isHidden());
    EXPECT_TRUE(box.btnCan->isHidden());
    EXPECT_EQ(box.lblMsg->textFormat(), Qt::PlainText);

    // Four set-ups give four waves, so neither exec() nor the clicks add a sound.
    ASSERT_EQ(sounds.waves.size(), 4u) << "sound 13 on every set-up";
    for (const auto& wave : sounds.waves) {
        EXPECT_EQ(FileNameOf(wave.path), "yrk013.wav");
        EXPECT_EQ(wave.mode, 1);
    }
}

}  // namespace
