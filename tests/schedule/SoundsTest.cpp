/*
 * These tests check the sound catalogue that TSounds builds from the sounds folder. It lists only
 * .wav and .mp3 files lying directly in that folder, sorted ignoring case, and marks the standard
 * sound. It finds entries by bare file name, keeps the listing it read when it was built, and
 * leaves out names that would not come back unchanged from the settings file. SoundCatalogue
 * supplies the test folders and a helper that reads the listing back by index. Each test places
 * its files, or changes SoundsFolder and the standard sound, before it constructs the catalogue.
 */
#include "ScheduleTestSupport.h"
#include "TestEnvironment.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/MainSettings.h"
#include "schedule/Sounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

class SoundCatalogue : public ScheduleTestSupport::TScheduleFolders {
protected:
    // Walks indices 0 to Count()-1, so comparing the result also checks the catalogue's order.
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
    // Only a.wav, b.mp3, C.WAV and d.Mp3 should survive: the extension test ignores case, and
    // notes.txt, e.wav.bak and ogg.ogg are rejected.
    for (const char* name : {"b.mp3", "a.wav", "C.WAV", "notes.txt", "d.Mp3", "e.wav.bak", "ogg.ogg"})
        TouchSound(QString::fromUtf8(name));
    // A folder whose name ends in .wav must not be listed, and neither must sub/inner.wav: only
    // files directly in the folder count.
    QDir(SoundsFolder).mkpath(QStringLiteral("sub.wav"));
    QDir(SoundsFolder).mkpath(QStringLiteral("sub"));
    TouchSound(QStringLiteral("sub/inner.wav"));
    TPlan plan;
    // The lower-case "c.wav" still matches C.WAV. That entry's Name drops the extension and gains
    // " (Standardsound)", giving "C (Standardsound)", while the others only drop the extension, so
    // "a.wav" shows as "a".
    plan.Sound().StandardSoundFilename = QStringLiteral("c.wav");
    const std::unique_ptr<TSounds> sounds = plan.GetSounds();
    EXPECT_EQ(Filenames(*sounds), (QStringList{"a.wav", "b.mp3", "C.WAV", "d.Mp3"}));
    EXPECT_EQ(sounds->StandardSoundIndex(), 2);
    EXPECT_EQ(sounds->GetSoundsList(2)->Name(), "C (Standardsound)");
    EXPECT_EQ(sounds->GetSoundsList(0)->Name(), "a");
    // Index 4 equals Count() and -1 is below zero; both give nullptr instead of an entry.
    EXPECT_EQ(sounds->GetSoundsList(4), nullptr);
    EXPECT_EQ(sounds->GetSoundsList(-1), nullptr);
}

TEST_F(SoundCatalogue, FindsByFileNameWithOrWithoutFolder)
{
    TouchSound(QStringLiteral("Gong.wav"));
    TouchSound(QStringLiteral("Türglocke.mp3"));
    TScheduleSound standard;
    standard.StandardSoundFilename = QStringLiteral("Gong.wav");
    const TSounds sounds(standard);
    EXPECT_EQ(sounds.FindFilenameIndex(QStringLiteral("/irgendwo/anders/TÜRGLOCKE.MP3")), 1);
    EXPECT_EQ(sounds.FindFilenameIndex(QStringLiteral("C:\\sounds\\gong.wav")), 0);
    // An empty name stands for the standard sound, and an unknown name gives -1.
    EXPECT_EQ(sounds.FindFilenameIndex(QString()), sounds.StandardSoundIndex());
    EXPECT_EQ(sounds.FindFilenameIndex(QStringLiteral("fehlt.wav")), -1);
}

TEST_F(SoundCatalogue, StandardSoundMissingOrNoFolderGivesMinusOne)
{
    TouchSound(QStringLiteral("Gong.wav"));
    TScheduleSound standard;
    // When the standard sound file is absent the index is -1, yet the other files are still
    // listed.
    standard.StandardSoundFilename = QStringLiteral("Kuckucksuhr.wav");
    EXPECT_EQ(TSounds(standard).StandardSoundIndex(), -1);
    EXPECT_EQ(TSounds(standard).Count(), 1);

    // A folder that does not exist yields an empty catalogue, so even the empty name finds
    // nothing.
    SoundsFolder = TestEnvironment::TempRoot() + QStringLiteral("/gibt-es-nicht/");
    const TSounds none(standard);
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
    // Each GetSounds call builds a new catalogue, and the first one keeps its count of 1.
    EXPECT_EQ(plan.GetSounds()->Count(), 2);
}

namespace {

struct TNamedSound {
    const char* Name; // UTF-8
    bool Offered;

    // Lets gtest name the failing case by its file name in its output.
    friend void PrintTo(const TNamedSound& ACase, std::ostream* AOut) { *AOut << ACase.Name; }
};

class CatalogueNames : public SoundCatalogue, public testing::WithParamInterface<TNamedSound> {};

} // namespace

// Only names the settings file carries back exactly are offered: an entry made with any of them
// plays the same file after a restart.
TEST_P(CatalogueNames, OfferedOnlyWhenTheSettingsFileCarriesThemBack)
{
    const QString name = QString::fromUtf8(GetParam().Name);
    // plain.wav sits beside every candidate, so the listing is never empty and the second
    // expectation shows that ordinary names still pass.
    TouchSound(name);
    TouchSound(QStringLiteral("plain.wav"));
    const TSounds sounds;
    EXPECT_EQ(Filenames(sounds).contains(name), GetParam().Offered) << Filenames(sounds).join(u',').toStdString();
    EXPECT_TRUE(Filenames(sounds).contains(QStringLiteral("plain.wav")));

    TPlan plan;
    // Every offered name becomes a checked entry. After saving and loading, each filename must
    // come back as it was and still point to an existing file in SoundsFolder.
    for (int i = 0; i < sounds.Count(); ++i) {
        auto entry = std::make_unique<TPlanzeit>();
        entry->SetFilename(sounds.GetSoundsList(i)->Filename());
        entry->SetChecked(true);
        plan.Add(std::move(entry), false);
    }
    TMainSettings settings;
    TSettingsFileGuard guard;
    ASSERT_TRUE(SaveSettingsFile(SettingsFilename(), settings, plan, guard));
    TPlan loaded;
    ASSERT_TRUE(LoadSettingsFile(SettingsFilename(), settings, loaded, guard));
    ASSERT_EQ(loaded.Count(), sounds.Count());
    QStringList back;
    for (int i = 0; i < loaded.Count(); ++i) {
        back.append(loaded.GetZeiten(i)->Filename());
        EXPECT_TRUE(QFileInfo(SoundsFolder + loaded.GetZeiten(i)->Filename()).isFile()) << back.last().toStdString();
    }
    // Both lists are sorted because only the set of names is compared, not the order the loaded
    // plan keeps.
    QStringList offered = Filenames(sounds);
    offered.sort();
    back.sort();
    EXPECT_EQ(back, offered);
}

// Names such as a|b.wav, names with leading or trailing blanks, a leading tab, a backslash or a
// line break are expected to be refused. An inner tab, double blanks, punctuation, umlauts and
// non-Latin scripts are expected to be offered. The test names use the case index, because gtest
// names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, CatalogueNames,
    testing::Values(TNamedSound{"a|b.wav", false}, TNamedSound{" lead.wav", false}, TNamedSound{"trail.wav ", false},
                    TNamedSound{"x\\y.wav", false}, TNamedSound{"line\nbreak.wav", false},
                    TNamedSound{"carriage\rreturn.mp3", false}, TNamedSound{"\ttab.wav", false},
                    TNamedSound{"Glocke für Ünterricht.wav", true}, TNamedSound{"inner  blanks.mp3", true},
                    TNamedSound{"semi;colon=equals[1].wav", true}, TNamedSound{"#hash.wav", true},
                    TNamedSound{"inner\ttab.wav", true}, TNamedSound{"日本語.mp3", true}, TNamedSound{"😀 emoji.wav", true}),
    [](const testing::TestParamInfo<TNamedSound>& AInfo) { return "Case" + std::to_string(AInfo.index); });

TEST_F(SoundCatalogue, ANameThatIsNoValidTextIsNotOffered)
{
    // Bytes that are no UTF-8: the name Qt shows would not lead back to the file.
    const QByteArray raw = QFile::encodeName(SoundsFolder) + "caf\xe9.wav";
    // The file is created through POSIX open on raw bytes because a QString path could not carry
    // those bytes; the catalogue must then list only plain.wav.
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    TouchSound(QStringLiteral("plain.wav"));
    const TSounds sounds;
    EXPECT_EQ(Filenames(sounds), QStringList{QStringLiteral("plain.wav")});
}
