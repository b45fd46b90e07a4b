/*
 * Checks the schedule's chime rules. Quiet hours (TRuhezeit) are tested on their own, and so is
 * the spoken time text (ZeitansageText). Reading and saving the chime settings through TMemIniFile
 * is tested too. On top of TTriggerFixture with real players, the tests cover how the chime, plan
 * entries and queued speech texts work together. The fixture's clock FClock is set, and then Tick,
 * TickAt or TimerPlanTick runs the plan against FRules. Speech is a lambda that records each text
 * and can refuse it through FSpeechThere. A text queued to follow a sound is handed over only when
 * FAnsagen.Poll runs, so the tests render audio and poll in turn, mostly through
 * RenderUntilSpoken.
 */
#include "ScheduleTestSupport.h"
#include "TriggerFixture.h"

#include "audio/LxPlayer.h"
#include "schedule/AnsageFolge.h"
#include "schedule/ChimeSettings.h"
#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"
#include "schedule/Ruhezeit.h"
#include "schedule/Zeitansage.h"

#include <QFile>

#include <gtest/gtest.h>

using ScheduleTestSupport::At;

namespace {

// Turns "HH:MM" into a minute of the day, e.g. "22:00" gives 22 * 60 = 1320. A text that does not
// parse is reported as a test failure naming that text.
int Minute(const char* AHHMM)
{
    TDateTime time = 0;
    EXPECT_TRUE(TryParseTimeOfDay(QString::fromLatin1(AHHMM), time)) << AHHMM;
    return MinuteOfDay(time);
}

// Von counts as quiet and Bis does not; equal Von and Bis, as in 08:00-08:00, means quiet all day.
// The minute test Enthaelt and the time test IstRuhig must agree on every case. With Aktiv false,
// IstRuhig is false whatever the span.
TEST(QuietHours, TheSpanBeginsWithItsFirstMinuteAndEndsBeforeItsLast)
{
    struct TCase {
        const char* Von;
        const char* Bis;
        const char* At;
        bool Quiet;
    };
    const TCase cases[] = {
        // Over midnight.
        {"22:00", "07:00", "21:59", false},
        {"22:00", "07:00", "22:00", true},
        {"22:00", "07:00", "23:59", true},
        {"22:00", "07:00", "00:00", true},
        {"22:00", "07:00", "06:59", true},
        {"22:00", "07:00", "07:00", false},
        {"22:00", "07:00", "12:00", false},
        // Within one day.
        {"12:30", "14:00", "12:29", false},
        {"12:30", "14:00", "12:30", true},
        {"12:30", "14:00", "13:59", true},
        {"12:30", "14:00", "14:00", false},
        // Starting or ending at midnight.
        {"00:00", "06:00", "00:00", true},
        {"00:00", "06:00", "23:59", false},
        {"20:00", "00:00", "23:59", true},
        {"20:00", "00:00", "00:00", false},
        // One minute long, and a whole day long.
        {"23:59", "00:00", "23:59", true},
        {"23:59", "00:00", "00:00", false},
        {"08:00", "08:00", "07:59", true},
        {"08:00", "08:00", "08:00", true},
        {"08:00", "08:00", "20:00", true},
    };
    for (const TCase& c : cases) {
        TRuhezeit quiet{true, Minute(c.Von), Minute(c.Bis)};
        // Puts the time in the middle of the minute on one day, e.g. "06:59" is 419 minutes,
        // giving 2026-03-10 06:59:30.
        const TDateTime when = At("2026-03-10 00:00:30") + Minute(c.At) * OneMinute;
        EXPECT_EQ(quiet.Enthaelt(Minute(c.At)), c.Quiet) << c.Von << "-" << c.Bis << " at " << c.At;
        EXPECT_EQ(quiet.IstRuhig(when), c.Quiet) << c.Von << "-" << c.Bis << " at " << c.At;
        quiet.Aktiv = false;
        EXPECT_FALSE(quiet.IstRuhig(when)) << "switched off, " << c.Von << "-" << c.Bis << " at " << c.At;
    }
}

// The cases show that a zero minute is left out ("15 Uhr"), seconds are ignored (15:00:59 gives
// "15 Uhr") and no leading zeros are said ("8 Uhr 5").
TEST(SpokenTime, HoursAndMinutesAreSaidAsNumbersWithUhr)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2026-03-10 15:30:00", "15 Uhr 30"}, {"2026-03-10 15:00:59", "15 Uhr"},  {"2026-03-10 00:15:00", "0 Uhr 15"},
        {"2026-03-10 00:00:00", "0 Uhr"},     {"2026-03-10 08:05:30", "8 Uhr 5"}, {"2026-03-10 23:59:59", "23 Uhr 59"},
    };
    for (const auto& [when, text] : cases)
        EXPECT_EQ(ZeitansageText(At(when)), QString::fromUtf8(text)) << when;
}

// Before each load the target is set to values no case expects ({true, 1, 2} and zaStatt), so a
// value that LoadFromIni leaves untouched would show. The cases show several rules. Section and
// key names match in any case. Zeitansage 1 is zaStatt and 2 is zaNach. Quiet hours given only as
// switched on take 22:00-07:00. "6:05" is read without a leading zero. "12:00:40" is read as
// 12:00, and " 13:15 " is trimmed. Values out of range or not numbers (Ruhezeit 2 or "ja",
// Zeitansage 3 or -1, 25:00, "abends", an empty value or a bare "7") give the defaults.
TEST(ChimeSettingsFile, MissingOrUnreadableValuesGiveTheDefaults)
{
    struct TCase {
        const char* Ini;
        TChimeSettings Expected;
    };
    const TChimeSettings defaults;
    const TCase cases[] = {
        {"", defaults},
        {"[Settings]\nPlayerVolume=50", defaults},
        {"[Settings]\nRuhezeit=1\nRuhezeitVon=23:30\nRuhezeitBis=6:05\nZeitansage=2",
         {{true, 23 * 60 + 30, 6 * 60 + 5}, TZeitansage::zaNach}},
        {"[settings]\nruhezeit=1\nzeitansage=1", {{true, 22 * 60, 7 * 60}, TZeitansage::zaStatt}},
        {"[Settings]\nRuhezeit=ja\nRuhezeitVon=25:00\nRuhezeitBis=abends\nZeitansage=3", defaults},
        {"[Settings]\nRuhezeit=2\nRuhezeitVon=\nRuhezeitBis=7\nZeitansage=-1", defaults},
        {"[Settings]\nRuhezeit=0\nRuhezeitVon=12:00:40\nRuhezeitBis= 13:15 ", {{false, 12 * 60, 13 * 60 + 15}}},
    };
    for (const TCase& c : cases) {
        TMemIniFile ini;
        ini.LoadFromBytes(QByteArray(c.Ini));
        TChimeSettings read;
        read.Ruhezeit = {true, 1, 2};
        read.Zeitansage = TZeitansage::zaStatt;
        read.LoadFromIni(ini);
        EXPECT_EQ(read, c.Expected) << c.Ini;
    }
}

// Times are written as zero-padded HH:MM ("06:00"). The keys already in Settings are kept, and
// reading the result back gives equal settings.
TEST(ChimeSettingsFile, WhatIsSavedReadsBackAndLeavesOtherKeysAlone)
{
    TMemIniFile ini;
    ini.LoadFromBytes(QByteArray("[Settings]\r\nPlayerVolume=35\r\nStandardSoundModus=1\r\n"));
    TChimeSettings settings;
    settings.Ruhezeit = {true, 21 * 60 + 45, 6 * 60};
    settings.Zeitansage = TZeitansage::zaStatt;
    settings.SaveToIni(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("RuhezeitVon"), QString()), "21:45");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("RuhezeitBis"), QString()), "06:00");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("StandardSoundModus"), 0), 1);
    TChimeSettings read;
    read.LoadFromIni(ini);
    EXPECT_EQ(read, settings);
}

// The chime clock with quiet hours and the spoken time, on the real players.
class ChimeRules : public TTriggerFixture {
protected:
    // Runs after the fixture's own setup and points the rules at this queue, so plan ticks queue
    // their texts here.
    void SetUp() override
    {
        TTriggerFixture::SetUp();
        FRules.Ansagen = &FAnsagen;
    }

    // Ticks once at each minute's 20th second from AFrom up to, not including, ATo.
    void TickMinutes(const char* AFrom, const char* ATo)
    {
        // OneMinute / 3 is 20 s into each minute. For example, 21:00 to 08:01 the next day ticks
        // at 21:00:20 up to 08:00:20, which is 661 ticks.
        for (TDateTime t = At(AFrom) + OneMinute / 3; t < At(ATo); t += OneMinute)
            TickAt(t);
    }

    // Renders until no waiting text is left or ASeconds have been rendered.
    void RenderUntilSpoken(double ASeconds)
    {
        // Works in steps of 0.05 s of rendered audio with a poll after each, so a text waiting for
        // a sound is handed over within 0.05 s of that sound's end. It stops as soon as nothing
        // waits.
        for (double done = 0; done < ASeconds && FAnsagen.Waiting() > 0; done += 0.05) {
            FEngine.RenderSeconds(0.05);
            FAnsagen.Poll();
        }
    }

    bool FSpeechThere = true;
    QStringList FSpoken;
    // The lambda records a text only while speech is available and returns the same flag, so a
    // refused text stays in the queue.
    TAnsageFolge FAnsagen{[this](const QString& AText) {
        if (FSpeechThere)
            FSpoken.append(AText);
        return FSpeechThere;
    }};
};

// With a chime every 30 minutes and quiet hours from 22:00 to 07:00, the chimes from 22:00 to
// 06:30 are dropped and 07:00 sounds because Bis is not quiet. The 21:00 minute, in which the
// clock was started, does not chime. The entries at 23:00 and 06:59 lie inside the quiet hours and
// still play once each.
TEST_F(ChimeRules, QuietHoursSilenceTheChimeButNotTheEntriesAndEndOnTime)
{
    FClock.Set("2026-03-10 21:00:05");
    StartChimeClock(TSoundModus::sm30Min);
    FRules.Ruhezeit = {true, Minute("22:00"), Minute("07:00")};
    const TPlanzeit& night = AddEntry("23:00");
    const TPlanzeit& morning = AddEntry("06:59");

    TickMinutes("2026-03-10 21:00:00", "2026-03-11 08:01:00");

    EXPECT_EQ(ChimeMinutes(), (QStringList{"21:30", "07:00", "07:30", "08:00"}));
    EXPECT_EQ(Plays(night), 1);
    EXPECT_EQ(Plays(morning), 1);
}

// The first tick of 22:00 falls in the quiet hours, and the second tick of that minute must not
// chime even though the quiet hours are then off. At 23:00 the span has ended (Bis is not quiet),
// so the hourly chime sounds.
TEST_F(ChimeRules, EachMinuteIsExaminedOnceEvenWhenTheQuietHoursChangeWithinIt)
{
    FClock.Set("2026-03-10 21:00:05");
    StartChimeClock(TSoundModus::sm60Min);
    FRules.Ruhezeit = {true, Minute("22:00"), Minute("23:00")};
    TickAt(At("2026-03-10 22:00:10"));
    // Switched off within the quiet minute: that minute was had, the chime does not sound late.
    FRules.Ruhezeit.Aktiv = false;
    TickAt(At("2026-03-10 22:00:40"));
    EXPECT_EQ(Chimes(), 0);
    TickAt(At("2026-03-10 23:00:00"));
    EXPECT_EQ(ChimeMinutes(), QStringList{"23:00"});
}

// zaStatt replaces the chime only when speech takes the text; when speech refuses, the chime
// plays. Inside the quiet hours both stay silent, and zaAus says nothing, so FSpoken keeps its one
// text.
TEST_F(ChimeRules, TheTimeSaidInsteadOfTheChimePlaysTheChimeOnlyWithoutSpeech)
{
    FClock.Set("2026-03-10 14:50:05");
    StartChimeClock(TSoundModus::sm15Min);
    FRules.Zeitansage = TZeitansage::zaStatt;
    FRules.Ruhezeit = {true, Minute("22:00"), Minute("07:00")};

    FClock.Set("2026-03-10 15:00:02");
    TPlanTickResult result = Tick();
    EXPECT_TRUE(result.TimeSpoken);
    EXPECT_FALSE(result.ChimePlayed);
    EXPECT_EQ(FSpoken, QStringList{"15 Uhr"});

    FSpeechThere = false;
    FClock.Set("2026-03-10 15:15:02");
    result = Tick();
    EXPECT_FALSE(result.TimeSpoken);
    EXPECT_TRUE(result.ChimePlayed) << "without speech the chime sounds as before";

    // Quiet hours silence the spoken time with the chime.
    FSpeechThere = true;
    FClock.Set("2026-03-10 22:15:02");
    result = Tick();
    EXPECT_FALSE(result.TimeSpoken);
    EXPECT_FALSE(result.ChimePlayed);
    EXPECT_EQ(FSpoken, QStringList{"15 Uhr"});
    // And not at all while the spoken time is off.
    FRules.Zeitansage = TZeitansage::zaAus;
    FClock.Set("2026-03-10 15:30:02");
    EXPECT_FALSE(Tick().TimeSpoken);
    EXPECT_EQ(FSpoken, QStringList{"15 Uhr"});
}

// zaNach with a 0.3 s chime: the text is not handed over by a poll before the chime ends, not even
// after 0.15 s rendered. It is handed over once rendering passes the sound's end. With the sound
// file removed, the same tick says the time without any poll and leaves nothing waiting.
TEST_F(ChimeRules, TheTimeSaidAfterTheChimeWaitsForItsEnd)
{
    WriteSound(QStringLiteral("Kuckucksuhr.wav"), 0.3);
    FClock.Set("2026-03-10 15:20:05");
    StartChimeClock(TSoundModus::sm30Min);
    FRules.Zeitansage = TZeitansage::zaNach;

    FClock.Set("2026-03-10 15:30:00");
    const TPlanTickResult result = TimerPlanTick(FPlan, *FSsPlan, FRules, Stopped());
    ASSERT_TRUE(result.ChimePlayed);
    EXPECT_FALSE(result.TimeSpoken);
    FAnsagen.Poll();
    EXPECT_TRUE(FSpoken.isEmpty()) << "not while the chime sounds";
    FEngine.RenderSeconds(0.15);
    FAnsagen.Poll();
    EXPECT_TRUE(FSpoken.isEmpty()) << "not while the chime sounds";
    RenderUntilSpoken(2.0);
    EXPECT_EQ(FSpoken, QStringList{"15 Uhr 30"});
    EXPECT_FALSE(StillSounding(FSsPlan->Player()));

    // A chime whose sound is missing says the time at once.
    QFile::remove(SoundPath(QStringLiteral("Kuckucksuhr.wav")));
    FClock.Set("2026-03-10 16:00:00");
    EXPECT_FALSE(TimerPlanTick(FPlan, *FSsPlan, FRules, Stopped()).ChimePlayed);
    EXPECT_EQ(FSpoken, (QStringList{"15 Uhr 30", "16 Uhr"}));
    EXPECT_EQ(FAnsagen.Waiting(), 0);
}

// Four entries at 08:00 besides the hourly chime. Each text waits for its own entry's sound. After
// 0.45 s the two 0.2 s sounds have ended, the entry with the missing fehlt.wav has said its text
// at once, and the entry without a text adds nothing. "Tabletten nehmen" follows the 0.8 s sound.
// The second day checks that ClearPlan while texts still wait does not drop them.
TEST_F(ChimeRules, EntriesSayTheirTextsEachAfterItsOwnSoundNoneLost)
{
    WriteSound(QStringLiteral("kurz.wav"), 0.2);
    WriteSound(QStringLiteral("lang.wav"), 0.8);
    FClock.Set("2026-03-10 07:50:05");
    StartChimeClock(TSoundModus::sm60Min);
    FRules.Zeitansage = TZeitansage::zaNach;
    AddEntry("08:00", QStringLiteral("lang.wav")).SetAnsage(QStringLiteral("Tabletten nehmen"));
    AddEntry("08:00", QStringLiteral("kurz.wav")).SetAnsage(QStringLiteral("Blumen gießen"));
    AddEntry("08:00", QStringLiteral("kurz.wav"));
    AddEntry("08:00", QStringLiteral("fehlt.wav")).SetAnsage(QStringLiteral("Ohne Sound"));

    FClock.Set("2026-03-10 08:00:01");
    const TPlanTickResult result = TimerPlanTick(FPlan, *FSsPlan, FRules, Stopped());
    EXPECT_EQ(result.PlayedEntries.size(), 4u);
    RenderUntilSpoken(0.45);
    // The short sounds have ended; the long one still sounds.
    EXPECT_EQ(FSpoken.size(), 3);
    EXPECT_TRUE(FSpoken.contains("8 Uhr"));
    EXPECT_TRUE(FSpoken.contains("Blumen gießen"));
    EXPECT_TRUE(FSpoken.contains("Ohne Sound"));
    RenderUntilSpoken(3.0);
    EXPECT_EQ(FSpoken.size(), 4);
    EXPECT_EQ(FSpoken.last(), "Tabletten nehmen");

    // An entry deleted while its text waits: the text is said at once, and nothing is left waiting.
    FClock.Set("2026-03-11 08:00:01");
    TimerPlanTick(FPlan, *FSsPlan, FRules, Stopped());
    ClearPlan();
    FAnsagen.Poll();
    RenderUntilSpoken(1.0);
    EXPECT_EQ(FAnsagen.Waiting(), 0);
    EXPECT_EQ(FSpoken.count("Tabletten nehmen"), 2);
    EXPECT_EQ(FSpoken.count("Blumen gießen"), 2);
}

// Without speech the chime and the entry still play once each. RetryPolls * RetryAttempts polls
// are enough for every retry to be spent and the text dropped.
TEST_F(ChimeRules, WithoutSpeechTheSoundsAlonePlay)
{
    FSpeechThere = false;
    FClock.Set("2026-03-10 07:50:05");
    StartChimeClock(TSoundModus::sm60Min);
    FRules.Zeitansage = TZeitansage::zaNach;
    const TPlanzeit& entry = AddEntry("08:00");
    FPlan.GetZeiten(0)->SetAnsage(QStringLiteral("Tabletten nehmen"));
    TickAt(At("2026-03-10 08:00:01"));
    RenderUntilSpoken(1.0);
    EXPECT_EQ(Chimes(), 1);
    EXPECT_EQ(Plays(entry), 1);
    // The texts are tried again for a while, then given up: nothing waits for ever.
    for (int i = 0; i < TAnsageFolge::RetryPolls * TAnsageFolge::RetryAttempts; ++i)
        FAnsagen.Poll();
    EXPECT_EQ(FAnsagen.Waiting(), 0);
    EXPECT_TRUE(FSpoken.isEmpty());
}

// A speech server that was slow once is only asked again in the background, so the next text is
// not taken for a moment: it is tried again a second later, not lost, and said once.
TEST_F(ChimeRules, ATextTheSpeechDidNotTakeIsTriedAgainAndSaidOnce)
{
    FClock.Set("2026-03-10 07:50:05");
    StartChimeClock(TSoundModus::smNurPlan);
    AddEntry("08:00").SetAnsage(QStringLiteral("Tabletten nehmen"));
    FSpeechThere = false;
    TickAt(At("2026-03-10 08:00:01"));
    // The tick stopped the sound: the first poll hands the text over, and the speech refuses it.
    FAnsagen.Poll();
    EXPECT_EQ(FAnsagen.Waiting(), 1) << "the text waits for another attempt";

    FSpeechThere = true;
    // Polls that come less than RetryPolls after the refusal do not try again; the RetryPolls-th
    // poll does.
    for (int i = 0; i < TAnsageFolge::RetryPolls - 1; ++i)
        FAnsagen.Poll();
    EXPECT_TRUE(FSpoken.isEmpty()) << "tried again before a second passed";
    FAnsagen.Poll();
    EXPECT_EQ(FSpoken, (QStringList{"Tabletten nehmen"}));
    // Many more polls must not hand the same text over again.
    for (int i = 0; i < TAnsageFolge::RetryPolls * 3; ++i)
        FAnsagen.Poll();
    EXPECT_EQ(FSpoken.size(), 1) << "said once";
    EXPECT_EQ(FAnsagen.Waiting(), 0);
}

} // namespace
