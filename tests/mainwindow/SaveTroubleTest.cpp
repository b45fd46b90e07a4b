// What the main window does when a save fails, and when it finds a settings file it had not read.
#include "MainWindowFixture.h"
#include "TestEnvironment.h"

#include "schedule/Plan.h"
#include "schedule/ProgramFolders.h"
#include "schedule/ProgramValues.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

const QString kNotSaved = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden!\n"
                                         "Die Änderungen gelten weiter und werden beim nächsten gelungenen "
                                         "Speichern mitgespeichert.");

void SetWritable(const QString& AFile, bool AWritable)
{
    QFile::Permissions permissions = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    if (AWritable)
        permissions |= QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(AFile, permissions));
}

QAction* VolumeItem(TForm1_SP& AWindow, int APercent)
{
    for (QAction* item : AWindow.PM_Cti_Volume->actions())
        if (item->text() == QStringLiteral("%1%").arg(APercent))
            return item;
    return nullptr;
}

QStringList CopiesOfTheSettingsFile()
{
    return QDir(AppDataFolder).entryList({"Tickora Kopie *"}, QDir::Files, QDir::Name);
}

} // namespace

// A full disk or a write-protected file: the user hears of it at the first failure, not at every
// change after it; the status bar says so until a save works again, and that save carries every
// change made meanwhile.
TEST_F(MainWindowTest, AFailedSaveIsToldOncePerRunOfFailuresAndTheChangesGoWithTheNextSave)
{
    WriteSettings("[Settings]\r\nPlayerVolume=40\r\n");
    SetWritable(SettingsFilename(), false);
    Start();
    Messages.clear();

    Window->MM_E_60Minuten->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(Messages[0].Text, kNotSaved);
    EXPECT_TRUE(Window->SaveFailing());
    EXPECT_TRUE(Window->StatusPanels[0]->text().startsWith(QStringLiteral("Nicht gespeichert! Zeit: ")))
        << Window->StatusPanels[0]->text().toStdString();
    // The clock panel keeps the warning while it ticks.
    Window->TimerStatusBarNurZeitTimer();
    EXPECT_TRUE(Window->StatusPanels[0]->text().startsWith(QStringLiteral("Nicht gespeichert! ")));

    // More changes fail quietly: the user knows already.
    VolumeItem(*Window, 80)->trigger();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Window->Runner().Volume(), 80) << "the change lives on in memory";
    EXPECT_TRUE(SettingsText().contains("PlayerVolume=40\r\n"));

    // Writable again: the next save carries both changes, and the warning goes.
    SetWritable(SettingsFilename(), true);
    Window->MM_E_15Minuten->trigger();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_FALSE(Window->SaveFailing());
    EXPECT_FALSE(Window->Runner().Plan().Changed());
    EXPECT_TRUE(SettingsText().contains("PlayerVolume=80\r\n")) << SettingsText().toStdString();
    EXPECT_TRUE(SettingsText().contains("StandardSoundModus=3\r\n"));
    EXPECT_TRUE(Window->StatusPanels[0]->text().startsWith(QStringLiteral("Zeit: ")));

    // A new run of failures is told anew.
    SetWritable(SettingsFilename(), false);
    Window->MM_E_30Minuten->trigger();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Text, kNotSaved);
    SetWritable(SettingsFilename(), true);
}

// Hidden in the notification area (or not yet shown) no box pops up: the screen reader says it.
TEST_F(MainWindowTest, AFailedSaveWhileHiddenIsSpokenOnce)
{
    WriteSettings("[Settings]\r\nPlayerVolume=40\r\n");
    SetWritable(SettingsFilename(), false);
    Create(true);
    Messages.clear();
    Jaws->LastText.clear();

    VolumeItem(*Window, 70)->trigger();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(QString::fromStdU16String(Jaws->LastText), QString(kNotSaved).replace('\n', ' '));
    Jaws->LastText.clear();
    VolumeItem(*Window, 60)->trigger();
    EXPECT_TRUE(Jaws->LastText.empty());

    // A close on another program's behalf cannot save either; nothing holds it up.
    Window->RelayClose();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(ClosedSignals, 1);
    SetWritable(SettingsFilename(), true);
}

// A settings file the program did not read (it could not at the start, it came later, it was
// changed by hand) is kept as a dated copy before the first save replaces it, and the user learns
// where the copy is; the program's own file is replaced without one.
TEST_F(MainWindowTest, AFileTheProgramHadNotReadIsKeptAndTheUserToldWhere)
{
    const QByteArray othersSchedule = "[Settings]\r\nStandardSoundFilename=Gong.wav\r\n[Zeitplan]\r\n"
                                      "Item1=1 | 07:00 | a.wav\r\nItem2=1 | 08:00 | b.wav\r\n"
                                      "Item3=0 | 09:00 | c.wav\r\n";
    // Unreadable at the start: a folder stands where the file belongs.
    ASSERT_TRUE(QDir().mkpath(SettingsFilename()));
    Create();
    EXPECT_FALSE(Window->LoadIni());
    Window->ShowAtStart();
    Messages.clear();
    // Mended meanwhile: the file holds a schedule the program never saw.
    ASSERT_TRUE(QDir(SettingsFilename()).removeRecursively());
    WriteSettings(othersSchedule);

    Clock->Set("2026-03-10 07:05:30");
    Window->MM_E_60Minuten->trigger();
    const QString copy = AppDataFolder + QStringLiteral("Tickora Kopie 2026-03-10 07-05-30.ini");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(Messages[0].Text,
              QStringLiteral("Die Einstellungsdatei enthielt Einstellungen, die das Programm nicht geladen hatte. "
                             "Sie wurde vor dem Speichern als Kopie aufbewahrt:\n")
                  + QDir::toNativeSeparators(copy));
    EXPECT_EQ(ScheduleTestSupport::ReadFileBytes(copy), othersSchedule);
    EXPECT_TRUE(SettingsText().contains("StandardSoundModus=1\r\n"));
    EXPECT_FALSE(Window->SaveFailing());

    // The program's own file: replaced without a copy and without a word.
    Window->MM_E_30Minuten->trigger();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(CopiesOfTheSettingsFile().size(), 1);

    // Changed by hand while the program runs: kept again.
    WriteSettings(othersSchedule);
    Clock->Set("2026-03-10 07:06:00");
    Window->MM_E_15Minuten->trigger();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_TRUE(Messages[1].Text.endsWith(QStringLiteral("Tickora Kopie 2026-03-10 07-06-00.ini")));
    EXPECT_EQ(CopiesOfTheSettingsFile().size(), 2);
}

// A file that cannot be read at the start: the chime keeps its standard sound, and the first save
// moves the file aside, whole, and says which file, why, and where it is now.
TEST_F(MainWindowTest, AnUnreadableFileIsMovedAsideByTheFirstSaveAndTheUserToldWhyAndWhere)
{
    ASSERT_TRUE(QDir().mkpath(SettingsFilename() + "/darin"));
    Create();
    Window->ShowAtStart();
    EXPECT_EQ(Window->Runner().StandardSoundFilename(), "Kuckucksuhr.wav");
    EXPECT_EQ(Window->StatusPanels[2]->text(), "Standardsound: Kuckucksuhr");
    Messages.clear();

    Clock->Set("2026-03-10 07:05:30");
    Window->MM_E_60Minuten->trigger();
    const QString file = QDir::toNativeSeparators(SettingsFilename());
    const QString aside = AppDataFolder + QStringLiteral("Tickora Kopie 2026-03-10 07-05-30.ini");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(Messages[0].Text,
              QStringLiteral("Die Einstellungsdatei „%1“ konnte nicht gelesen werden: an ihrer Stelle steht ein Ordner.\n"
                             "Damit nichts verloren geht, wurde sie nicht überschrieben, sondern umbenannt in:\n%2\n"
                             "Die Einstellungen des Programms stehen jetzt in der neuen Datei „%1“.")
                  .arg(file, QDir::toNativeSeparators(aside)));
    EXPECT_TRUE(QFileInfo(aside + "/darin").isDir());
    EXPECT_TRUE(SettingsText().contains("StandardSoundModus=1\r\n")) << SettingsText().toStdString();
    EXPECT_TRUE(SettingsText().contains("StandardSoundFilename=Kuckucksuhr.wav\r\n"));
    EXPECT_FALSE(Window->SaveFailing());
}

// Hidden, with no screen reader to say it, a failed save waits for the window: shown in a box the
// moment the window is shown, which a screen reader started meanwhile reads; not when a save has
// worked since.
TEST_F(MainWindowTest, AFailedSaveNoScreenReaderTookIsShownWhenTheWindowIsShown)
{
    for (const bool mendedMeanwhile : {false, true}) {
        SCOPED_TRACE(mendedMeanwhile ? "mended meanwhile" : "still failing");
        WriteSettings("[Settings]\r\nPlayerVolume=40\r\n");
        SetWritable(SettingsFilename(), false);
        Jaws->Active = false;
        Create(true);
        Messages.clear();
        VolumeItem(*Window, 70)->trigger();
        EXPECT_TRUE(Messages.empty());
        ASSERT_TRUE(Window->SaveFailing());
        if (mendedMeanwhile) {
            SetWritable(SettingsFilename(), true);
            VolumeItem(*Window, 60)->trigger();
            ASSERT_FALSE(Window->SaveFailing());
        }

        Window->show();
        if (mendedMeanwhile) {
            QTest::qWait(50);
            EXPECT_TRUE(Messages.empty());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.empty(); }, 5000));
            EXPECT_EQ(Messages[0].Kind, TMessageKind::mkWarning);
            EXPECT_EQ(Messages[0].Text, kNotSaved);
            // Told once.
            Window->hide();
            Window->show();
            QTest::qWait(50);
            EXPECT_EQ(Messages.size(), 1u);
        }
        SetWritable(SettingsFilename(), true);
        Destroy();
    }
}

// A close that cannot save puts the state into a dated file in the state folder, a settings file
// to copy back; the next start says where, once.
TEST_F(MainWindowTest, TheStateAClosingSaveCouldNotWriteIsRescuedAndToldAtTheNextStart)
{
    WriteSettings("[Settings]\r\nPlayerVolume=40\r\n");
    SetWritable(SettingsFilename(), false);
    Create(true);
    Clock->Set("2026-03-10 07:05:30");
    VolumeItem(*Window, 70)->trigger();
    Window->RelayClose();
    EXPECT_EQ(ClosedSignals, 1);
    EXPECT_FALSE(Window->StateLost());
    const QString rescued = ProgramFolders::StateFolder() + QStringLiteral("Tickora Kopie 2026-03-10 07-05-30.ini");
    const QString text = QString::fromUtf8(ScheduleTestSupport::ReadFileBytes(rescued));
    EXPECT_TRUE(text.contains("PlayerVolume=70\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[MainForm]\r\n"));
    EXPECT_TRUE(SettingsText().contains("PlayerVolume=40\r\n"));
    SetWritable(SettingsFilename(), true);

    Destroy();
    Messages.clear();
    Start();
    Window->TellRescuedState();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(Messages[0].Text,
              QStringLiteral("Beim letzten Beenden konnten die Einstellungen nicht in „%1“ gespeichert werden.\n"
                             "Damit sie nicht verloren gehen, stehen sie in der Datei:\n%2\n"
                             "Um sie zu übernehmen, beenden Sie Tickora und kopieren Sie diese Datei nach „%1“.")
                  .arg(QDir::toNativeSeparators(SettingsFilename()), QDir::toNativeSeparators(rescued)));
    Window->TellRescuedState();
    EXPECT_EQ(Messages.size(), 1u);
}

// Nothing changed since the file was written, or no folder takes the state: nothing written, and
// only the second counts as lost.
TEST_F(MainWindowTest, AClosingSaveThatLosesNothingRescuesNothing)
{
    WriteSettings("[Settings]\r\nPlayerVolume=40\r\n");
    Create(true);
    VolumeItem(*Window, 70)->trigger();
    ASSERT_FALSE(Window->SaveFailing());
    SetWritable(SettingsFilename(), false);
    Window->RelayClose();
    EXPECT_FALSE(Window->StateLost());
    EXPECT_FALSE(QFileInfo::exists(ProgramFolders::StateFolder()));
    Destroy();

    ASSERT_TRUE(ScheduleTestSupport::WriteFileBytes(TestEnvironment::TempRoot() + "/state", "kein Ordner"));
    Create(true);
    VolumeItem(*Window, 30)->trigger();
    Window->RelayClose();
    EXPECT_TRUE(Window->StateLost());
    SetWritable(SettingsFilename(), true);
}

// A file the program read but did not take whole (a copied line gives Item1 twice): the first save
// keeps it as it was and says what and where, once.
TEST_F(MainWindowTest, AFileNotTakenWholeIsKeptAndTheUserToldWhatAndWhere)
{
    const QByteArray copiedLine = "[Zeitplan]\r\nItem1=1 | 07:00 | a.wav\r\nItem1=1 | 07:15 | a.wav\r\n";
    WriteSettings(copiedLine);
    Start();
    Messages.clear();
    EXPECT_EQ(Window->Runner().Plan().Count(), 2) << "the copied line is an entry too";

    Clock->Set("2026-03-10 07:05:30");
    Window->MM_E_60Minuten->trigger();
    const QString copy = AppDataFolder + QStringLiteral("Tickora Kopie 2026-03-10 07-05-30.ini");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(Messages[0].Text,
              QStringLiteral("Die Einstellungsdatei enthielt, was das Programm nicht unverändert übernehmen konnte: "
                             "„Item1“ mehrmals in [Zeitplan]. Sie wurde vor dem Speichern als Kopie aufbewahrt:\n")
                  + QDir::toNativeSeparators(copy));
    EXPECT_EQ(ScheduleTestSupport::ReadFileBytes(copy), copiedLine);

    Window->MM_E_30Minuten->trigger();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(CopiesOfTheSettingsFile().size(), 1);
}
