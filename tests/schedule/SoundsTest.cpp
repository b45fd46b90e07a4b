#include "ScheduleTestSupport.h"
#include "TestEnvironment.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/Sounds.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class SoundCatalogue : public ScheduleTestSupport::TScheduleFolders {
protected:
    QStringList Filenames(const TSounds& ASounds)
    {
        QStringList names;
        for (int i = 0; i < ASounds.Count(); ++i)
            names.append(ASounds.GetSoundsList(i)->Filename());
        return names;
    }
};

} // namespace

TEST_F(SoundCatalogue, SortsWavAndMp3IgnoringCaseAndMarksTheStandardSound)
{
    for (const char* name : {"b.mp3", "a.wav", "C.WAV", "notes.txt", "d.Mp3", "e.wav.bak", "ogg.ogg"})
        TouchSound(QString::fromUtf8(name));
    QDir(SoundsFolder).mkpath(QStringLiteral("sub.wav"));
    QDir(SoundsFolder).mkpath(QStringLiteral("sub"));
    TouchSound(QStringLiteral("sub/inner.wav"));
    StandardSoundFilename = QStringLiteral("c.wav");

    TPlan plan;
    const std::unique_ptr<TSounds> sounds = plan.GetSounds();
    EXPECT_EQ(Filenames(*sounds), (QStringList{"a.wav", "b.mp3", "C.WAV", "d.Mp3"}));
    EXPECT_EQ(sounds->StandardSoundIndex(), 2);
    EXPECT_EQ(sounds->GetSoundsList(2)->Name(), "C (Standardsound)");
    EXPECT_EQ(sounds->GetSoundsList(0)->Name(), "a");
    EXPECT_EQ(sounds->GetSoundsList(4), nullptr);
    EXPECT_EQ(sounds->GetSoundsList(-1), nullptr);
}

TEST_F(SoundCatalogue, FindsByFileNameWithOrWithoutFolder)
{
    TouchSound(QStringLiteral("Gong.wav"));
    TouchSound(QStringLiteral("Türglocke.mp3"));
    StandardSoundFilename = QStringLiteral("Gong.wav");
    const TSounds sounds;
    EXPECT_EQ(sounds.FindFilenameIndex(QStringLiteral("/irgendwo/anders/TÜRGLOCKE.MP3")), 1);
    EXPECT_EQ(sounds.FindFilenameIndex(QStringLiteral("C:\\sounds\\gong.wav")), 0);
    EXPECT_EQ(sounds.FindFilenameIndex(QString()), sounds.StandardSoundIndex());
    EXPECT_EQ(sounds.FindFilenameIndex(QStringLiteral("fehlt.wav")), -1);
}

TEST_F(SoundCatalogue, StandardSoundMissingOrNoFolderGivesMinusOne)
{
    TouchSound(QStringLiteral("Gong.wav"));
    StandardSoundFilename = QStringLiteral("Kuckucksuhr.wav");
    EXPECT_EQ(TSounds().StandardSoundIndex(), -1);
    EXPECT_EQ(TSounds().Count(), 1);

    SoundsFolder = TestEnvironment::TempRoot() + QStringLiteral("/gibt-es-nicht/");
    const TSounds none;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.StandardSoundIndex(), -1);
    EXPECT_EQ(none.FindFilenameIndex(QString()), -1);
}

TEST_F(SoundCatalogue, IsASnapshotAndEveryCallReadsAnew)
{
    TouchSound(QStringLiteral("a.wav"));
    TPlan plan;
    const auto first = plan.GetSounds();
    TouchSound(QStringLiteral("b.wav"));
    EXPECT_EQ(first->Count(), 1);
    EXPECT_EQ(plan.GetSounds()->Count(), 2);
}
