/*
 * This fixture runs the schedule and the chime clock against real players on the loopback sound
 * device while a manual clock stands in for time. SetUp points the plan at that device and writes
 * three sine files. AddEntry adds entries to the plan and records each entry's object in FPlays
 * with zero plays. Tick runs one TimerPlanTick and checks the result it reports against each
 * player's status. It then counts plays and chime minutes and stops the players, so the next
 * tick's starts show. The Berlin helpers step a UTC instant in real seconds and set the clock to
 * the matching Europe/Berlin wall time.
 */
#include "TriggerFixture.h"

#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "common/DateTime.h"
#include "schedule/MinuteTime.h"
#include "schedule/ProgramValues.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

void TTriggerFixture::SetUp()
{
    TScheduleFolders::SetUp();
    FSoundcards = AudioTestSupport::LoopbackSoundcards();
    // The plan's device is taken from the soundcards only after this assertion confirms it is the
    // loopback device.
    ASSERT_EQ(FSoundcards->StandardDevice(), AudioTestSupport::kLoopbackDevice);
    FPlan.Sound().Device = FSoundcards->StandardDevice();
    FPlan.Sound().StandardSoundFilename = QStringLiteral("Kuckucksuhr.wav");
    WriteSound(QStringLiteral("Kuckucksuhr.wav"));
    WriteSound(QStringLiteral("a.wav"));
    WriteSound(QStringLiteral("b.wav"));
}

void TTriggerFixture::TearDown()
{
    // Releases the entries, the chime clock and the soundcards in reverse of their creation before
    // the base fixture tears down.
    FPlan.Clear();
    FSsPlan.reset();
    FSoundcards.reset();
    TScheduleFolders::TearDown();
}

void TTriggerFixture::WriteSound(const QString& AName, double ASeconds)
{
    ASSERT_TRUE(AudioTestSupport::WriteSine(SoundPath(AName), AudioTestSupport::TFileKind::fkWav16, ASeconds));
}

TPlanzeit& TTriggerFixture::AddEntry(const char* AHHMM, const QString& AFilename, bool AChecked)
{
    auto entry = std::make_unique<TPlanzeit>();
    // If the text does not parse, the failure is reported but the entry is still added, with time
    // 0.
    TDateTime time = 0;
    EXPECT_TRUE(TryParseTimeOfDay(QString::fromLatin1(AHHMM), time)) << AHHMM;
    entry->SetChecked(AChecked);
    entry->SetFilename(AFilename);
    entry->SetZeit(time);
    // The reference is taken before the move; the entry keeps its address inside the plan, so
    // FPlays can find it by pointer even after the plan sorts it.
    TPlanzeit& ref = *entry;
    FPlan.Add(std::move(entry), true);
    FPlays.emplace_back(&ref, 0);
    return ref;
}

void TTriggerFixture::ClearPlan()
{
    // FPlays is cleared as well, because a freed entry's address could be reused by a new one and
    // inherit its count.
    FPlan.Clear();
    FPlays.clear();
}

void TTriggerFixture::StartChimeClock(TSoundModus AModus)
{
    // The mode is set on the plan before the chime clock is built from the plan's device.
    FPlan.SetStandardSoundModus(AModus);
    FSsPlan = std::make_unique<TsSPlan>(FPlan.Sound().Device);
}

TPlanTickResult TTriggerFixture::Tick()
{
    // If no test made the chime clock, the first tick builds it with the plan's current mode.
    if (!FSsPlan)
        StartChimeClock(FPlan.StandardSoundModus());
    const TPlanTickResult result = TimerPlanTick(FPlan, *FSsPlan, FRules, Stopped());
    const std::string when = ToQDateTime(FClock.Now()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();

    TPlayer& chime = FSsPlan->Player();
    // A chime counts only when its player is in psPlay. That must agree with ChimePlayed, use the
    // standard sound path and the plan's volume, and is stopped at once so the next tick's start
    // is visible.
    const bool chimeStarted = chime.MainPlayerStatus() == TPlayerStatus::psPlay;
    EXPECT_EQ(result.ChimePlayed, chimeStarted) << when;
    if (chimeStarted) {
        EXPECT_EQ(chime.MainAudioFile()->Pfad, FPlan.Sound().StandardSoundPath()) << when;
        EXPECT_NEAR(chime.MainVolume(), static_cast<float>(FPlan.Sound().Volume), 1e-4) << when;
        ++FChimes;
        FChimeMinutes.append(ZeitToString(FClock.Now()));
        chime.Stop(false, false);
    }

    for (int i = 0; i < FPlan.Count(); ++i) {
        TPlanzeit& entry = *FPlan.GetZeiten(i);
        const bool started = entry.Player().MainPlayerStatus() == TPlayerStatus::psPlay;
        // PlayedEntries holds plan indices, so each index is checked against its player: reported
        // and started must match in both directions.
        const bool reported = std::find(result.PlayedEntries.begin(), result.PlayedEntries.end(), i) != result.PlayedEntries.end();
        EXPECT_EQ(started, reported) << "entry " << i << " at " << when;
        if (!started)
            continue;
        EXPECT_EQ(entry.Player().MainAudioFile()->Pfad, entry.PlayFilename()) << when;
        EXPECT_NEAR(entry.Player().MainVolume(), static_cast<float>(FPlan.Sound().Volume), 1e-4) << when;
        // A one-off entry keeps its moment and is done instead.
        if (entry.IstEinmalig())
            EXPECT_TRUE(entry.Erledigt()) << when;
        else
            EXPECT_GT(TruncToMinute(entry.Zeit()), TruncToMinute(FClock.Now())) << "moved on after playing, " << when;
        for (auto& [object, count] : FPlays) {
            if (object == &entry)
                ++count;
        }
        entry.Player().Stop(false, false);
    }
    return result;
}

void TTriggerFixture::TickAt(TDateTime AValue)
{
    FClock.Set(AValue);
    Tick();
}

int TTriggerFixture::Plays(const TPlanzeit& AEntry) const
{
    // Gives -1 for an entry that AddEntry never recorded, or whose record ClearPlan has dropped.
    for (const auto& [object, count] : FPlays) {
        if (object == &AEntry)
            return count;
    }
    return -1;
}

namespace {
qint64 UtcSecs(const char* AUtc)
{
    QDateTime value = QDateTime::fromString(QString::fromLatin1(AUtc), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The text is parsed as it stands and then marked as UTC, so it is never read in the machine's
    // own zone. For example, "2026-03-28 22:58:00" is taken as 22:58 UTC, which shows as 23:58 on
    // the Berlin clock.
    value.setTimeSpec(Qt::UTC);
    return value.toSecsSinceEpoch();
}

TDateTime BerlinWallClock(qint64 AUtcSecs)
{
    static const QTimeZone berlin("Europe/Berlin");
    // The zone is built once, but its validity is checked on every call, so a missing time zone
    // database fails each test that uses it.
    EXPECT_TRUE(berlin.isValid());
    return FromQDateTime(QDateTime::fromSecsSinceEpoch(AUtcSecs, Qt::UTC).toTimeZone(berlin));
}
} // namespace

void TTriggerFixture::SetBerlinClock(const char* AUtc)
{
    // The UTC seconds are kept so that later steps advance real time while the wall clock may
    // jump.
    FBerlinUtcSecs = UtcSecs(AUtc);
    FClock.Set(BerlinWallClock(FBerlinUtcSecs));
}

void TTriggerFixture::TickBerlinClockUntil(const char* AUtc)
{
    const qint64 end = UtcSecs(AUtc);
    bool shortStep = true;
    // Steps alternate 23 and 41 seconds. The step that first reaches or passes the end is still
    // ticked, so the last tick can land up to 40 seconds after the end.
    while (FBerlinUtcSecs < end) {
        FBerlinUtcSecs += shortStep ? 23 : 41;
        shortStep = !shortStep;
        TickAt(BerlinWallClock(FBerlinUtcSecs));
    }
}
