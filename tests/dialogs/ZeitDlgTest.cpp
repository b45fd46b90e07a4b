/*
 * Drives the time-and-sound dialog TZeitDlg in its three modes against a real schedule, a
 * temporary sounds folder of three constant-level WAV files and a loopback audio engine. Because
 * each file has its own level, what a test hears tells which sound the preview plays and at what
 * volume. The fixture installs a message handler that records every message and answers with
 * FAnswer, so tests can count questions and choose the reply. The tests cover captions and stored
 * filenames, preview playback, the duplicate-time question, an empty folder, the measured layout,
 * keyboard and accessibility, weekdays, the spoken text, one-off dates and repeats.
 */
#include "AudioTestSupport.h"
#include "TestEnvironment.h"
#include "TimePickerTestSupport.h"
#include "VolumeFontTestSupport.h"

#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxSoundcards.h"
#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "dialogs/Beep.h"
#include "dialogs/DatePicker.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/OneLineEdit.h"
#include "dialogs/ProgramLook.h"
#include "dialogs/UpDown.h"
#include "dialogs/WindowSetup.h"
#include "dialogs/ZeitDlgC.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

using namespace AudioTestSupport;
using namespace TimePickerTestSupport;

namespace {

// OpenAL smooths a new gain over its first samples; levels are read after that.
constexpr int kSettled = 2048;
// Heard renders this many frames and reads the peak from frame kSettled on, so 4096 settled frames
// are measured.
constexpr int kFrames = 6144;

// Every sound has a level of its own, so what is heard tells which one plays.
constexpr float kLevelA = 0.2f;
constexpr float kLevelB = 0.4f;
constexpr float kLevelStandard = 0.6f;

// One recorded message: its kind and its text converted to a std::string for readable failure
// output.
struct TAsked {
    TMessageKind kind;
    std::string text;
};

// The sounds folder with a.wav, b.wav and the standard sound Kuckucksuhr.wav, the schedule, the
// device list with the loopback device as standard device, and the program's look.
class ZeitDlg : public testing::Test {
protected:
    // The schedule sound starts at volume 40, so AtVolume(kLevelStandard) expects 0.6 * 40 / 100 =
    // 0.24. The handler records each message and answers FAnswer, which is maNo until a test
    // changes it.
    void SetUp() override
    {
        InitProgramValues();
        SoundsFolder = TestEnvironment::TempRoot() + QStringLiteral("/sounds/");
        QDir().mkpath(SoundsFolder);
        FSoundcards = AudioTestSupport::LoopbackSoundcards();
        FPlan.Sound().Device = FSoundcards->StandardDevice();
        FPlan.Sound().StandardSoundFilename = QStringLiteral("Kuckucksuhr.wav");
        FPlan.Sound().Volume = 40;
        FLook.MainFont.Font = QFont(QStringLiteral("Arial"), 12);
        SetMessageHandler([this](TMessageKind AKind, const QString& AText) {
            FAsked.push_back({AKind, AText.toStdString()});
            return FAnswer;
        });
    }

    // The plan is emptied and the device list released. SoundsFolder keeps the temporary path that
    // SetUp gave it.
    void TearDown() override
    {
        FPlan.Clear();
        FSoundcards.reset();
    }

    // A fatal assertion here ends only this helper, and the calling test goes on. The standard
    // sound gets the name that SetUp stores in the plan.
    void WriteSounds()
    {
        ASSERT_TRUE(WriteLevel(SoundsFolder + QStringLiteral("a.wav"), 3.0, 2, kLevelA));
        ASSERT_TRUE(WriteLevel(SoundsFolder + QStringLiteral("b.wav"), 3.0, 2, kLevelB));
        ASSERT_TRUE(WriteLevel(SoundsFolder + QStringLiteral("Kuckucksuhr.wav"), 3.0, 2, kLevelStandard));
    }

    // FSprachausgabe is passed as it stands at creation, so tests that want speech must set it
    // before calling this.
    std::unique_ptr<TZeitDlg> NewDialog(TZeitUndSounds AMode, QWidget* AOwner = nullptr)
    {
        auto dialog = std::make_unique<TZeitDlg>(AOwner, AMode, FPlan.GetSounds(), FLook, FSprachausgabe);
        // As the program asks: the schedule's entries other than the one being changed.
        dialog->ZeitVorhanden = [this, form = dialog.get()](TDateTime AZeit, TWochentage AWochentage) {
            return FPlan.IsZeitVorhanden(AZeit, form->AktPlanIndex, AWochentage);
        };
        return dialog;
    }

    // setActiveWindow is called explicitly before waiting, so keyboard tests start with the dialog
    // active. A failed wait ends only this helper.
    void ShowActive(QWidget* AWindow)
    {
        AWindow->show();
        QApplication::setActiveWindow(AWindow);
        ASSERT_TRUE(QTest::qWaitForWindowActive(AWindow));
    }

    // Entries are checked and sound a.wav unless told otherwise. Their weekdays are whatever a new
    // TPlanzeit carries.
    void AddEntry(int AHour, int AMinute, const QString& AFilename = QStringLiteral("a.wav"))
    {
        auto entry = std::make_unique<TPlanzeit>();
        entry->SetChecked(true);
        entry->SetFilename(AFilename);
        entry->SetZeit(EncodeTime(AHour, AMinute));
        FPlan.Add(std::move(entry), true);
    }

    // The level of what sounds now, after the gain has settled.
    float Heard() { return Peak(FEngine.Render(kFrames), kSettled); }
    // Linear in the volume read at call time. After FPlan.Sound().Volume is set to 80, kLevelA is
    // expected at 0.2 * 80 / 100 = 0.16.
    float AtVolume(float ALevel) const { return ALevel * static_cast<float>(FPlan.Sound().Volume) / 100.0f; }

    TLoopbackEngine FEngine;
    std::unique_ptr<TSoundcards> FSoundcards;
    TPlan FPlan;
    // What the main window hands its dialogs: its look, and its screen reader facade (none unless
    // the test gives one).
    TProgramLook FLook;
    TSprachausgabe* FSprachausgabe = nullptr;
    std::vector<TAsked> FAsked;
    TMessageAnswer FAnswer = TMessageAnswer::maNo;
};

// Item texts in row order, so whole lists compare with one EXPECT_EQ.
std::vector<std::string> Lines(const QListWidget& AList)
{
    std::vector<std::string> lines;
    for (int i = 0; i < AList.count(); ++i)
        lines.push_back(AList.item(i)->text().toStdString());
    return lines;
}

} // namespace

// Captions and values ----------------------------------------------------------------------------

TEST_F(ZeitDlg, CaptionsByModeAndTheSoundsInCatalogueOrder)
{
    // Each mode gets a fresh dialog. The list shows file names without extension in catalogue
    // order, and the standard sound's line carries " (Standardsound)".
    WriteSounds();
    const std::pair<TZeitUndSounds, const char*> modes[] = {
        {TZeitUndSounds::zsSounds, "Standardsound wählen"},
        {TZeitUndSounds::zsNeu, "Neuen Zeitplan erstellen"},
        {TZeitUndSounds::zsBearbeiten, "Zeit und Sound bearbeiten"}};
    for (const auto& [mode, title] : modes) {
        auto dlg = NewDialog(mode);
        EXPECT_EQ(dlg->windowTitle().toStdString(), title);
        EXPECT_EQ(dlg->LblZeit->text().toStdString(), "&Zeit:");
        EXPECT_EQ(dlg->Button1->text().toStdString(), "O&K");
        EXPECT_EQ(dlg->Button2->text().toStdString(), "&Abbrechen");
        EXPECT_EQ(Lines(*dlg->LbSounds), (std::vector<std::string>{"a", "b", "Kuckucksuhr (Standardsound)"}));
        EXPECT_EQ(dlg->LbSounds->currentRow(), 2) << "the standard sound is chosen first";
        EXPECT_EQ(dlg->LblZeit->buddy(), dlg->TpZeit);
        EXPECT_TRUE(dlg->Button1->isDefault());
    }
}

TEST_F(ZeitDlg, WithoutTheStandardSoundTheFirstLineIsChosen)
{
    WriteSounds();
    // Gong.wav is not in the folder, so no line is marked as the standard sound and the dialog
    // falls back to row 0.
    FPlan.Sound().StandardSoundFilename = QStringLiteral("Gong.wav");
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    EXPECT_EQ(dlg->LbSounds->currentRow(), 0);
    EXPECT_EQ(Lines(*dlg->LbSounds), (std::vector<std::string>{"a", "b", "Kuckucksuhr"}));
}

TEST_F(ZeitDlg, OpensWithTheNextMinute)
{
    // From 10:15:30 the dialog offers 10:16, since seconds are dropped and the next minute taken.
    // From 23:59:10 it wraps to 00:00. The time field's text ends with a space.
    Clock::SetNowFunction([] { return EncodeDateTime(2026, 3, 10, 10, 15, 30); });
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    EXPECT_EQ(dlg->TpZeit->text().toStdString(), "10:16 ");
    EXPECT_EQ(TimeText(dlg->Zeit()), "10:16:00");
    Clock::SetNowFunction([] { return EncodeDateTime(2026, 3, 10, 23, 59, 10); });
    auto late = NewDialog(TZeitUndSounds::zsNeu);
    EXPECT_EQ(late->TpZeit->text().toStdString(), "00:00 ");
}

namespace {

// One row of the filename table: the standard sound's stored name, the dialog mode, the row chosen
// and the Filename expected back.
struct TFilenameCase {
    const char* name;
    TZeitUndSounds mode;
    const char* standard;
    int row;
    const char* filename;
};

// Lets gtest print the case by its name rather than as raw bytes.
void PrintTo(const TFilenameCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.name;
}

class ZeitDlgFilename : public ZeitDlg, public testing::WithParamInterface<TFilenameCase> {};

} // namespace

TEST_P(ZeitDlgFilename, StandardSoundRule)
{
    WriteSounds();
    // The stored standard name comes from the case. The file on disk is always Kuckucksuhr.wav, so
    // the case-only and folder cases still point at row 2.
    FPlan.Sound().StandardSoundFilename = QString::fromUtf8(GetParam().standard);
    auto dlg = NewDialog(GetParam().mode);
    dlg->LbSounds->setCurrentRow(GetParam().row);
    EXPECT_EQ(dlg->Filename().toStdString(), GetParam().filename);
}

// Entries store an empty name when their line is the standard sound, matched without regard to
// case or a leading folder. Only the zsSounds mode, which picks the standard sound itself, returns
// the file name.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeitDlgFilename,
    testing::Values(TFilenameCase{"EntryWithTheStandardSoundStoresNoName", TZeitUndSounds::zsNeu, "Kuckucksuhr.wav", 2, ""},
                    TFilenameCase{"ChangedEntryWithTheStandardSound", TZeitUndSounds::zsBearbeiten, "Kuckucksuhr.wav", 2, ""},
                    TFilenameCase{"CaseDoesNotMatter", TZeitUndSounds::zsNeu, "KUCKUCKSUHR.WAV", 2, ""},
                    TFilenameCase{"AFolderInTheStoredNameDoesNotMatter", TZeitUndSounds::zsNeu,
                                  "C:\\Programme\\Tickora\\sounds\\Kuckucksuhr.wav", 2, ""},
                    TFilenameCase{"EntryWithAnotherSound", TZeitUndSounds::zsNeu, "Kuckucksuhr.wav", 0, "a.wav"},
                    TFilenameCase{"ChoosingTheStandardSoundKeepsItsName", TZeitUndSounds::zsSounds, "Kuckucksuhr.wav", 2,
                                  "Kuckucksuhr.wav"},
                    TFilenameCase{"ChoosingAnotherStandardSound", TZeitUndSounds::zsSounds, "Kuckucksuhr.wav", 1, "b.wav"}),
    [](const testing::TestParamInfo<TFilenameCase>& AInfo) { return std::string(AInfo.param.name); });

TEST_F(ZeitDlg, AnEntryWithoutOwnSoundFollowsTheStandardSound)
{
    // The entry keeps an empty filename, so PlayFilename resolves the standard sound at play time.
    // Changing StandardSoundFilename to b.wav after the entry was added makes it play SoundsFolder
    // plus b.wav.
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->SetZeit(EncodeTime(8, 0));
    std::unique_ptr<TPlanzeit> entry = dlg->GetPlanzeit();
    EXPECT_TRUE(entry->Checked());
    EXPECT_EQ(entry->ZeitString().toStdString(), "08:00");
    EXPECT_EQ(entry->Filename().toStdString(), "");
    const TPlanzeit& added = *FPlan.GetZeiten(FPlan.Add(std::move(entry), true));
    FPlan.Sound().StandardSoundFilename = QStringLiteral("b.wav");
    EXPECT_EQ(added.PlayFilename(), SoundsFolder + QStringLiteral("b.wav"));
}

TEST_F(ZeitDlg, GetPlanzeitGivesTheNextOccurrence)
{
    // At 10:15:30 on 10 March, 09:00 has already passed today, so the entry's Zeit carries the
    // next day, 11 March 09:00.
    Clock::SetNowFunction([] { return EncodeDateTime(2026, 3, 10, 10, 15, 30); });
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->LbSounds->setCurrentRow(1);
    dlg->SetZeit(EncodeTime(9, 0));
    std::unique_ptr<TPlanzeit> entry = dlg->GetPlanzeit();
    EXPECT_EQ(entry->Filename().toStdString(), "b.wav");
    EXPECT_DOUBLE_EQ(entry->Zeit(), EncodeDateTime(2026, 3, 11, 9, 0));
}

TEST_F(ZeitDlg, SetPlanzeitShowsTheEntrysTimeAndSound)
{
    WriteSounds();
    // An exact name and one in other case both find b's row 1. An empty name finds the standard
    // sound's row 2. A file the folder lacks falls back to row 0.
    struct {
        const char* filename;
        int row;
    } const cases[] = {{"b.wav", 1}, {"B.WAV", 1}, {"", 2}, {"weg.wav", 0}};
    for (const auto& c : cases) {
        auto dlg = NewDialog(TZeitUndSounds::zsBearbeiten);
        TPlanzeit entry;
        entry.SetFilename(QString::fromUtf8(c.filename));
        entry.SetZeit(EncodeTime(7, 45));
        dlg->SetPlanzeit(entry);
        EXPECT_EQ(dlg->LbSounds->currentRow(), c.row) << c.filename;
        EXPECT_EQ(dlg->TpZeit->text().toStdString(), "07:45 ");
        // Choosing a row from code must not start a preview; only user moves play.
        EXPECT_EQ(dlg->Player().MainPlayerStatus(), TPlayerStatus::psNone) << "chosen in code, not played";
    }
}

// Preview --------------------------------------------------------------------------------------------

TEST_F(ZeitDlg, StandardSoundDialogPlaysTheChosenSoundAtOnceAndStopsOnClose)
{
    // In zsSounds mode the list holds the focus from the start, so the standard sound plays as
    // soon as the dialog is shown.
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsSounds);
    ShowActive(dlg.get());
    EXPECT_TRUE(dlg->LbSounds->hasFocus());
    EXPECT_NEAR(Heard(), AtVolume(kLevelStandard), 1e-4);
    // The player's own volume is the program's 40, and the sample level then gives 0.24.
    EXPECT_NEAR(dlg->Player().MainVolume(), 40.0f, 1e-4);
    QTest::keyClick(dlg->LbSounds, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    // Escape rejects the dialog, and closing silences the preview.
    EXPECT_EQ(Heard(), 0.0f);
}

TEST_F(ZeitDlg, MovingThroughTheListPlaysEachSoundAtTheProgramsVolume)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    // In the entry modes the focus starts in the time field, so nothing plays until the list is
    // entered.
    ASSERT_TRUE(dlg->TpZeit->hasFocus());
    EXPECT_EQ(Heard(), 0.0f) << "nothing plays before the list is entered";

    // The spoken text's field comes last before the list.
    dlg->EdAnsage->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Heard(), 0.0f);
    QTest::keyClick(dlg->EdAnsage, Qt::Key_Tab);
    ASSERT_TRUE(dlg->LbSounds->hasFocus());
    EXPECT_NEAR(Heard(), AtVolume(kLevelStandard), 1e-4) << "entering the list plays its line";

    // Up from the standard sound's row 2 reaches b.
    QTest::keyClick(dlg->LbSounds, Qt::Key_Up);
    EXPECT_NEAR(Heard(), AtVolume(kLevelB), 1e-4);

    // The volume is read when a sound starts, so the next line plays at 80.
    FPlan.Sound().Volume = 80;
    QTest::keyClick(dlg->LbSounds, Qt::Key_Home);
    EXPECT_NEAR(Heard(), AtVolume(kLevelA), 1e-4) << "the volume of the moment";

    QTest::keyClick(dlg->LbSounds, Qt::Key_Tab);
    EXPECT_TRUE(dlg->Button1->hasFocus());
    EXPECT_EQ(Heard(), 0.0f) << "leaving the list stops the sound";
}

TEST_F(ZeitDlg, AClickPlaysTheLineAndAClickOnItPlaysItAgain)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    QListWidget* list = dlg->LbSounds;
    // The click point is the centre of b's line in viewport coordinates, as mouseClick on the
    // viewport expects.
    const QPoint lineB = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, lineB);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_NEAR(Heard(), AtVolume(kLevelB), 1e-4);
    const std::uint32_t first = dlg->Player().MainStream();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, lineB);
    // A second click on the current line starts a new stream. The previous stream's handle moves
    // to MainSlideStream.
    EXPECT_NE(dlg->Player().MainStream(), first) << "played again from the start";
    EXPECT_EQ(dlg->Player().MainSlideStream(), first);
    EXPECT_NEAR(Heard(), AtVolume(kLevelB), 1e-4);
}

TEST_F(ZeitDlg, TheListKeepsItsLineSelected)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsSounds);
    ShowActive(dlg.get());
    // Ctrl+Space and a Ctrl-click on the selected line usually clear a selection; after both,
    // exactly one line is still selected and Filename still names it.
    QTest::keyClick(dlg->LbSounds, Qt::Key_Space, Qt::ControlModifier);
    QListWidget* list = dlg->LbSounds;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(dlg->Filename().toStdString(), "Kuckucksuhr.wav");
}

TEST_F(ZeitDlg, OkStopsThePreview)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsSounds);
    ShowActive(dlg.get());
    // The list opens on its last row, so Down leaves it there and Up lands on b.
    QTest::keyClick(dlg->LbSounds, Qt::Key_Down);
    QTest::keyClick(dlg->LbSounds, Qt::Key_Up);
    EXPECT_NEAR(Heard(), AtVolume(kLevelB), 1e-4);
    // Return in the list presses the default button and accepts.
    QTest::keyClick(dlg->LbSounds, Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->Filename().toStdString(), "b.wav");
    EXPECT_EQ(Heard(), 0.0f);
    EXPECT_TRUE(FAsked.empty()) << "choosing the standard sound asks nothing";
}

// Duplicate time -------------------------------------------------------------------------------------

TEST_F(ZeitDlg, ANewEntryAtATakenTimeAsksAndNoKeepsTheDialogAsItWas)
{
    // The plan already holds 08:00. AktPlanIndex -1 marks a new entry, so every existing entry
    // counts as another.
    WriteSounds();
    AddEntry(8, 0);
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->AktPlanIndex = -1;
    dlg->SetZeit(EncodeTime(8, 0));
    ShowActive(dlg.get());
    // Home picks a.wav, so the test can check that answering No keeps this choice.
    QTest::keyClick(dlg->LbSounds, Qt::Key_Home);
    FAnswer = TMessageAnswer::maNo;
    QTest::keyClick(dlg->TpZeit, Qt::Key_Return);
    ASSERT_EQ(FAsked.size(), 1u);
    EXPECT_EQ(FAsked[0].kind, TMessageKind::mkQuestion);
    // The question joins its two lines with CR LF.
    EXPECT_EQ(FAsked[0].text, "Um 08:00 Uhr wird schon ein Sound abgespielt!\r\n"
                              "Soll der Eintrag trotzdem erstellt werden?");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(TimeText(dlg->Zeit()), "08:00:00");
    EXPECT_EQ(dlg->Filename().toStdString(), "a.wav");
    // The dialog never writes to the plan itself; the count stays 1 whatever the answer.
    EXPECT_EQ(FPlan.Count(), 1);

    FAnswer = TMessageAnswer::maYes;
    // A Yes answer lets the same OK close the dialog, after asking once more.
    dlg->Button1->click();
    EXPECT_EQ(FAsked.size(), 2u);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(ZeitDlg, TheQuestionComesOnlyForAnotherEntrysMinute)
{
    // Entry 0 is 08:00 and entry 1 is 09:30. done() is called directly, so the check runs without
    // any key or click.
    WriteSounds();
    AddEntry(8, 0);
    AddEntry(9, 30);
    struct {
        const char* name;
        TZeitUndSounds mode;
        int aktPlanIndex;
        TDateTime zeit;
        int result;
        bool asked;
    } const cases[] = {
        {"own time kept", TZeitUndSounds::zsBearbeiten, 0, EncodeTime(8, 0), QDialog::Accepted, false},
        {"another entry's time", TZeitUndSounds::zsBearbeiten, 0, EncodeTime(9, 30, 40), QDialog::Accepted, true},
        {"free time", TZeitUndSounds::zsNeu, -1, EncodeTime(8, 1), QDialog::Accepted, false},
        {"cancelled", TZeitUndSounds::zsNeu, -1, EncodeTime(8, 0), QDialog::Rejected, false},
        {"standard sound", TZeitUndSounds::zsSounds, -1, EncodeTime(8, 0), QDialog::Accepted, false},
    };
    FAnswer = TMessageAnswer::maYes;
    for (const auto& c : cases) {
        FAsked.clear();
        auto dlg = NewDialog(c.mode);
        dlg->AktPlanIndex = c.aktPlanIndex;
        dlg->SetZeit(c.zeit);
        dlg->show();
        dlg->done(c.result);
        EXPECT_EQ(FAsked.size(), c.asked ? 1u : 0u) << c.name;
        EXPECT_EQ(dlg->result(), c.result) << c.name;
        EXPECT_FALSE(dlg->isVisible()) << c.name;
    }
}

TEST_F(ZeitDlg, ModalDialogClosesOnlyAfterYes)
{
    // exec() below runs a modal loop. The zero-delay timer fires inside that loop, so the keys
    // reach the dialog while exec has not yet returned.
    WriteSounds();
    AddEntry(8, 0);
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->SetZeit(EncodeTime(8, 0));
    FAnswer = TMessageAnswer::maNo;
    int stillOpenAfterNo = -1;
    QTimer::singleShot(0, dlg.get(), [&] {
        // Return goes to the focus widget if there is one, otherwise to the dialog. The first
        // answer is No, so the dialog must still be visible afterwards.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dlg.get(), Qt::Key_Return);
        stillOpenAfterNo = dlg->isVisible() ? 1 : 0;
        FAnswer = TMessageAnswer::maYes;
        dlg->Button1->click();
    });
    // exec returns only after the second, Yes-answered OK, which accounts for two recorded
    // questions.
    EXPECT_EQ(dlg->exec(), QDialog::Accepted);
    EXPECT_EQ(stillOpenAfterNo, 1);
    EXPECT_EQ(FAsked.size(), 2u);
}

// Empty sounds folder --------------------------------------------------------------------------------

TEST_F(ZeitDlg, AnEmptySoundsFolderClosesWithCancelAfterTheMessage)
{
    // WriteSounds is not called, so the folder is empty. The dialog shows an information message
    // and closes itself with Rejected, and its close timer is stopped again afterwards.
    for (const TZeitUndSounds mode : {TZeitUndSounds::zsNeu, TZeitUndSounds::zsSounds}) {
        FAsked.clear();
        auto dlg = NewDialog(mode);
        EXPECT_EQ(dlg->LbSounds->count(), 0);
        EXPECT_EQ(dlg->exec(), QDialog::Rejected);
        ASSERT_EQ(FAsked.size(), 1u);
        EXPECT_EQ(FAsked[0].kind, TMessageKind::mkInformation);
        EXPECT_EQ(FAsked[0].text, "Keine Sounds gefunden!");
        EXPECT_FALSE(dlg->TimerClose->isActive());
        EXPECT_EQ(dlg->Filename().toStdString(), "");
    }
}

TEST_F(ZeitDlg, TheCloseTimerRunsOnlyForAnEmptyList)
{
    // With sounds present the close timer keeps its 5 millisecond interval but is not started when
    // the dialog is shown.
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    EXPECT_FALSE(dlg->TimerClose->isActive()) << "off until shown";
    dlg->show();
    EXPECT_EQ(dlg->TimerClose->interval(), 5);
    EXPECT_FALSE(dlg->TimerClose->isActive());
}

// Layout -----------------------------------------------------------------------------------------------

namespace {
// Runs the layout test at each point size from its instantiation.
class ZeitDlgLayout : public ZeitDlg, public testing::WithParamInterface<int> {};
} // namespace

TEST_P(ZeitDlgLayout, PlacesEveryControlFromTheMeasuredFont)
{
    WriteSounds();
    // Bold Arial at the parameter size. All expected positions below come from measuring this
    // font, never from fixed pixels.
    FLook.MainFont.Font = QFont(QStringLiteral("Arial"), GetParam());
    FLook.MainFont.Font.setBold(true);
    const QFont& font = FLook.MainFont.Font;
    // w is the common button width and buttonHeight the common button height; most rows below are
    // placed in multiples of them.
    const int w = MeasureCaptionWidth(&font, QStringLiteral("AbbrechenMM"));
    const int buttonHeight = MeasureTextHeight(&font) + 12;

    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->show();
    EXPECT_EQ(dlg->Button1->size(), QSize(w, buttonHeight));
    EXPECT_EQ(dlg->Button2->size(), QSize(w, buttonHeight));
    EXPECT_EQ(dlg->LblZeit->x(), 10);
    EXPECT_EQ(dlg->LblZeit->font(), font);
    EXPECT_EQ(dlg->TpZeit->font(), font);
    EXPECT_EQ(dlg->TpZeit->Top(), 10);
    EXPECT_EQ(dlg->TpZeit->height(), MeasureTextHeight(&font) + 8);
    // The time field starts 5 pixels after its label, which starts at the 10 pixel margin.
    EXPECT_EQ(dlg->TpZeit->Left(), 10 + dlg->LblZeit->width() + 5);
    EXPECT_GE(dlg->LblZeit->width(), MeasureTextWidth(&font, QStringLiteral("Zeit:")));
    EXPECT_EQ(dlg->TpZeit->Width(), MeasureCaptionWidth(&font, QStringLiteral("MM:MMM")));
    // The label is centred vertically on the field with truncation. A 30 pixel field and a 20
    // pixel label give y = 10 + 5 = 15.
    EXPECT_EQ(dlg->LblZeit->y(), 10 + (dlg->TpZeit->height() - dlg->LblZeit->height()) / 2);
    // The labels share the widest one's width, so that the fields begin one below the other.
    EXPECT_EQ(dlg->LblZeit->width(), MeasureTextWidth(&font, QStringLiteral("Ansage:")));
    const int fieldLeft = dlg->TpZeit->Left();

    // The days in a row below the time, each box as wide as the widest caption with "MM".
    int boxWidth = 0;
    // Each day box is as wide as the widest of the seven captions plus "MM", so all seven are
    // equally wide.
    for (const char* day : {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"})
        boxWidth = std::max(boxWidth, MeasureCaptionWidth(&font, QString::fromLatin1(day) + QStringLiteral("MM")));
    const int boxHeight = MeasureTextHeight(&font) + 8;
    const int tageTop = 10 + dlg->TpZeit->height() + 10;
    // Day i starts at fieldLeft + i * (boxWidth + 5). With boxWidth 40, Sunday starts 270 pixels
    // after fieldLeft.
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(dlg->CbTage[static_cast<std::size_t>(day)]->geometry(),
                  QRect(fieldLeft + day * (boxWidth + 5), tageTop, boxWidth, boxHeight))
            << day;
    EXPECT_EQ(dlg->LblTage->geometry().left(), 10);
    EXPECT_EQ(dlg->BtnWerktage->geometry(), QRect(fieldLeft, tageTop + boxHeight + 5, w, buttonHeight));
    EXPECT_EQ(dlg->BtnTaeglich->geometry(), QRect(fieldLeft + w + 5, dlg->BtnWerktage->y(), w, buttonHeight));

    // The one-off date below the days, the repeat below it, each control in a row from the fields'
    // left edge, 5 apart, one line of the font high.
    const int lineHeight = MeasureTextHeight(&font) + 8;
    const int einmaligTop = dlg->BtnWerktage->y() + buttonHeight + 5;
    EXPECT_EQ(dlg->CbEinmalig->geometry().topLeft(), QPoint(fieldLeft, einmaligTop));
    EXPECT_GE(dlg->CbEinmalig->width(), MeasureCaptionWidth(&font, QStringLiteral("Einmalig amMM")));
    // geometry().right() + 1 is the first pixel past the check box, because QRect::right() is left
    // + width - 1.
    EXPECT_EQ(dlg->DpDatum->geometry(), QRect(dlg->CbEinmalig->geometry().right() + 1 + 5, einmaligTop,
                                              MeasureCaptionWidth(&font, QStringLiteral("MM.MM.MMMMM")), lineHeight));
    const int wiederholenTop = einmaligTop + lineHeight + 10;
    EXPECT_EQ(dlg->CbWiederholen->geometry().topLeft(), QPoint(fieldLeft, wiederholenTop));
    const int intervallTop = wiederholenTop + lineHeight + 5;
    EXPECT_EQ(dlg->LblIntervall->x(), fieldLeft);
    EXPECT_EQ(dlg->SeIntervall->geometry().topLeft(), QPoint(dlg->LblIntervall->geometry().right() + 1 + 5, intervallTop));
    EXPECT_EQ(dlg->LblAnzahl->x(), dlg->SeIntervall->geometry().right() + 1 + 10);
    EXPECT_EQ(dlg->SeAnzahl->geometry().topLeft(), QPoint(dlg->LblAnzahl->geometry().right() + 1 + 5, intervallTop));
    EXPECT_GE(dlg->SeIntervall->width(), MeasureCaptionWidth(&font, QStringLiteral("60 MinutenMM")));

    // Five button widths, but no wider than the screen's work area unless the controls need it.
    const int largest = LargestClientSize(dlg.get()).width();
    // The width is five button widths, capped at the largest client size but never below three.
    // Any row that reaches further widens the dialog to its right edge plus 10. With w 100 and a
    // date field ending at 560, the width becomes 570.
    const int clientWidth = std::max({std::min(5 * w, largest), 3 * w, dlg->CbTage[6]->geometry().right() + 1 + 10,
                                      dlg->BtnTaeglich->geometry().right() + 1 + 10,
                                      dlg->DpDatum->geometry().right() + 1 + 10,
                                      dlg->SeAnzahl->geometry().right() + 1 + 10});
    const int ansageTop = intervallTop + dlg->SeIntervall->height() + 10;
    EXPECT_EQ(dlg->EdAnsage->geometry(), QRect(fieldLeft, ansageTop, clientWidth - 10 - fieldLeft, MeasureTextHeight(&font) + 8));
    EXPECT_EQ(dlg->LblAnsage->x(), 10);

    const QRect list = dlg->LbSounds->geometry();
    // The list spans the client width minus both 10 pixel margins and is five button heights tall.
    EXPECT_EQ(list, QRect(10, ansageTop + dlg->EdAnsage->height() + 10, clientWidth - 20, 5 * buttonHeight));
    // OK and Cancel span three button widths with one width between them. With clientWidth 500 and
    // w 100, OK starts at 100 and Cancel at 300.
    EXPECT_EQ(dlg->Button1->pos(), QPoint((clientWidth - 3 * w) / 2, list.bottom() + 1 + 10));
    EXPECT_EQ(dlg->Button2->pos(), QPoint(dlg->Button1->x() + 2 * w, dlg->Button1->y()));
    // The dialog ends 10 pixels below the buttons.
    EXPECT_EQ(dlg->size(), QSize(clientWidth, dlg->Button1->y() + buttonHeight + 10));
    EXPECT_LE(dlg->TpZeit->UpDown()->geometry().right(), dlg->width() - 10);

    // In zsSounds mode every entry-only control is hidden and the list moves to the top margin.
    auto sounds = NewDialog(TZeitUndSounds::zsSounds);
    sounds->show();
    EXPECT_FALSE(sounds->LblZeit->isVisible());
    EXPECT_FALSE(sounds->TpZeit->isVisible());
    EXPECT_FALSE(sounds->TpZeit->UpDown()->isVisible());
    for (const QWidget* entryOnly : std::initializer_list<const QWidget*>{
             sounds->LblTage, sounds->CbTage[0], sounds->CbTage[6], sounds->BtnWerktage, sounds->BtnTaeglich,
             sounds->CbEinmalig, sounds->DpDatum, sounds->CbWiederholen, sounds->SeIntervall, sounds->SeAnzahl,
             sounds->LblAnsage, sounds->EdAnsage})
        EXPECT_FALSE(entryOnly->isVisible());
    EXPECT_EQ(sounds->LbSounds->y(), 10);
    const int soundsWidth = std::max(std::min(5 * w, LargestClientSize(sounds.get()).width()), 3 * w);
    EXPECT_EQ(sounds->Button1->pos(), QPoint((soundsWidth - 3 * w) / 2, sounds->LbSounds->geometry().bottom() + 1 + 10));
    EXPECT_EQ(sounds->width(), soundsWidth);
    // With w 100 and buttonHeight 30: 10 + 150 + 10 + 30 + 10 = 210 pixels tall.
    EXPECT_EQ(sounds->height(), 10 + 5 * buttonHeight + 10 + buttonHeight + 10);
}

// 12 and 28 points give two sets of measured sizes, so no expected value depends on one font's
// pixels.
INSTANTIATE_TEST_SUITE_P(PointSizes, ZeitDlgLayout, testing::Values(12, 28));

TEST_F(ZeitDlg, ContentControlsTakeTheProgramsColours)
{
    WriteSounds();
    // As in the WindowSetup tests, 0x0000FF shows as red text and 0x00FFFF as a yellow background.
    FLook.MainFont.Color = 0x0000FF;
    FLook.BackColor = 0x00FFFF;
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->show();
    for (QWidget* content : {static_cast<QWidget*>(dlg->LbSounds), static_cast<QWidget*>(dlg->TpZeit)}) {
        EXPECT_EQ(content->palette().color(QPalette::Base), QColor(255, 255, 0));
        EXPECT_EQ(content->palette().color(QPalette::Text), QColor(255, 0, 0));
    }
    EXPECT_NE(dlg->Button1->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
}

TEST_F(ZeitDlg, CentredOverItsOwner)
{
    WriteSounds();
    QMainWindow owner;
    // The owner is a QMainWindow and is passed to the dialog, so centring uses its frame geometry.
    owner.setGeometry(100, 80, 900, 700);
    owner.show();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu, &owner);
    dlg->show();
    const QSize outer = dlg->frameGeometry().size();
    EXPECT_EQ(dlg->frameGeometry().topLeft(), CenteredPosition(owner.frameGeometry(), outer));
}

// Keyboard and screen reader ----------------------------------------------------------------------

TEST_F(ZeitDlg, FocusStartsInTheTimeAndTabsThroughTheControls)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsBearbeiten);
    ShowActive(dlg.get());
    EXPECT_EQ(QApplication::focusWidget(), dlg->TpZeit);
    // The time field's first four shown characters must be its first two digits in brackets.
    EXPECT_EQ(Shown(*dlg->TpZeit).substr(0, 4), "[" + dlg->TpZeit->text().left(2).toStdString() + "]");
    // The date and the repeat's fields only while chosen.
    const QWidget* expected[] = {dlg->CbTage[0],    dlg->CbTage[1], dlg->CbTage[2],   dlg->CbTage[3],
                                 dlg->CbTage[4],    dlg->CbTage[5], dlg->CbTage[6],   dlg->BtnWerktage,
                                 dlg->BtnTaeglich,  dlg->CbEinmalig, dlg->CbWiederholen, dlg->EdAnsage,
                                 dlg->LbSounds,     dlg->Button1,   dlg->Button2,     dlg->TpZeit};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST_F(ZeitDlg, TheLabelsAcceleratorGoesToTheTime)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    dlg->LbSounds->setFocus(Qt::TabFocusReason);
    // Alt+Z belongs to the "&Zeit:" label, whose buddy is the time field. Leaving the list also
    // stops the preview.
    QTest::keyClick(dlg.get(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dlg->TpZeit);
    EXPECT_EQ(Heard(), 0.0f);
}

TEST_F(ZeitDlg, AClickOnTheLabelGoesToTheTime)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    // Whatever segment was marked before, a click on the label resets it to segment 1.
    dlg->TpZeit->SetMarkiereNr(2);
    dlg->Button2->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(dlg->LblZeit, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), dlg->TpZeit);
    EXPECT_EQ(dlg->TpZeit->MarkiereNr(), 1);
}

TEST_F(ZeitDlg, TypedTimeIsTheEntrysTime)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    // Typing four digits fills the hour and the minute in turn; Return then accepts.
    Type(dlg->TpZeit, "0745");
    QTest::keyClick(dlg->TpZeit, Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(TimeText(dlg->Zeit()), "07:45:00");
    EXPECT_EQ(dlg->GetPlanzeit()->ZeitString().toStdString(), "07:45");
}

TEST_F(ZeitDlg, EveryControlHasANameAndRole)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->show();
    struct {
        QWidget* widget;
        QAccessible::Role role;
        // Each name must come out without the '&' and, for labels, without the colon.
        const char* name;
    } const controls[] = {
        // Names taken from a label read without its colon.
        {dlg->LblZeit, QAccessible::StaticText, "Zeit"},
        {dlg->TpZeit, QAccessible::Grouping, "Zeit"},
        {dlg->LbSounds, QAccessible::List, "Sound"},
        {dlg->Button1, QAccessible::Button, "OK"},
        {dlg->Button2, QAccessible::Button, "Abbrechen"},
        {dlg.get(), QAccessible::Dialog, "Neuen Zeitplan erstellen"},
    };
    for (const auto& c : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr) << c.name;
        EXPECT_EQ(accessible->role(), c.role) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
    }
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dlg->LbSounds);
    // The list exposes one child per sound, and the preselected standard sound's line is reported
    // as selected.
    ASSERT_EQ(list->childCount(), 3);
    EXPECT_EQ(list->child(2)->role(), QAccessible::ListItem);
    EXPECT_EQ(list->child(2)->text(QAccessible::Name).toStdString(), "Kuckucksuhr (Standardsound)");
    EXPECT_TRUE(list->child(2)->state().selected);
}

// Weekdays and the spoken text ---------------------------------------------------------------------

TEST_F(ZeitDlg, TheEntrysDaysAndTextAreShownAndTakenBack)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsBearbeiten);
    // A new dialog offers every day and no text.
    EXPECT_EQ(dlg->Wochentage(), kAlleWochentage);
    EXPECT_TRUE(dlg->Ansage().isEmpty());
    TPlanzeit entry;
    entry.SetZeit(EncodeTime(9, 15));
    entry.SetFilename(QStringLiteral("b.wav"));
    // Bit i stands for CbTage[i]: 0x60 sets bits 5 and 6, so only the last two boxes are checked.
    // Checking box 0 then gives 0x61.
    entry.SetWochentage(0x60);
    entry.SetAnsage(QStringLiteral("Blumen gießen"));
    dlg->SetPlanzeit(entry);
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(dlg->CbTage[static_cast<std::size_t>(day)]->isChecked(), day >= 5) << day;
    EXPECT_EQ(dlg->EdAnsage->text().toStdString(), "Blumen gießen");
    dlg->CbTage[0]->setChecked(true);
    const auto result = dlg->GetPlanzeit();
    EXPECT_EQ(result->Wochentage(), 0x61);
    EXPECT_EQ(result->Ansage().toStdString(), "Blumen gießen");
    EXPECT_EQ(result->Filename().toStdString(), "b.wav");
}

TEST_F(ZeitDlg, TheKeysForWorkdaysAndEveryDaySetTheBoxesAndEveryLabelKeyFindsItsControl)
{
    WriteSounds();
    // The recorder's facade goes into FSprachausgabe before the dialog is created, because
    // NewDialog passes it on at construction.
    VolumeFontTest::TSpeechRecorder speech;
    FSprachausgabe = &speech.Facade();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    // A button's accelerator clicks it a moment later, as a click shows it pressed first. The focus
    // stays in the time field, so the screen reader hears what was chosen from the program.
    QTest::keyClick(dlg.get(), Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->Wochentage() == kWerktage; }));
    EXPECT_EQ(speech.Spoken(), QStringList{QStringLiteral("Montag bis Freitag")});
    // The days follow the time.
    QTest::keyClick(dlg->TpZeit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg->CbTage[0]);
    // Space unchecks Monday, leaving bits 1 to 4. 0x1E is the workdays' value without bit 0.
    QTest::keyClick(dlg->CbTage[0], Qt::Key_Space);
    EXPECT_EQ(dlg->Wochentage(), 0x1E);
    speech.Clear();
    QTest::keyClick(dlg.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->Wochentage() == kAlleWochentage; }));
    EXPECT_EQ(speech.Spoken(), QStringList{QStringLiteral("täglich")});
    // Neither spoken text interrupted the screen reader.
    EXPECT_FALSE(speech.AnyInterrupting());
    QTest::keyClick(dlg.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dlg->EdAnsage);
    EXPECT_TRUE(dlg->isVisible()) << "no key of the days closed the dialog";

    // Every accelerator of the dialog is its own.
    QString letters;
    // The letter after each '&' is taken in lower case. A second caption with the same letter
    // fails, and a caption without '&' ends the test.
    for (const QString& caption : {dlg->LblZeit->text(), dlg->BtnWerktage->text(),
                                   dlg->BtnTaeglich->text(), dlg->LblAnsage->text(), dlg->Button1->text(),
                                   dlg->Button2->text()}) {
        const qsizetype mark = caption.indexOf(QLatin1Char('&'));
        ASSERT_GE(mark, 0) << caption.toStdString();
        const QChar letter = caption.at(mark + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << caption.toStdString();
        letters += letter;
    }
}

TEST_F(ZeitDlg, OkWithoutADayIsRefusedAndTheDialogStaysOpen)
{
    // 08:00 is taken and Yes is the answer, so the later OK reaches the time question. The first
    // attempt must stop before it.
    WriteSounds();
    AddEntry(8, 0);
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->SetZeit(EncodeTime(8, 0));
    ShowActive(dlg.get());
    dlg->SetWochentage(kKeinWochentag);
    FAnswer = TMessageAnswer::maYes;
    QTest::keyClick(dlg->TpZeit, Qt::Key_Return);
    ASSERT_EQ(FAsked.size(), 1u) << "only the refusal, no question about the time";
    EXPECT_EQ(FAsked[0].kind, TMessageKind::mkWarning);
    EXPECT_EQ(FAsked[0].text, "Es ist kein Wochentag gewählt!\r\n"
                              "Bitte kreuzen Sie mindestens einen Tag an, an dem der Eintrag erklingen soll.");
    EXPECT_TRUE(dlg->isVisible());
    // After the refusal the focus moves to the first day box, so the user can tick a day at once.
    EXPECT_EQ(QApplication::focusWidget(), dlg->CbTage[0]);

    // Cancel is never refused.
    QTest::keyClick(dlg->CbTage[0], Qt::Key_Space);
    dlg->Button1->click();
    EXPECT_EQ(FAsked.size(), 2u) << "now the question about 08:00";
    EXPECT_EQ(dlg->result(), QDialog::Accepted);

    auto other = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(other.get());
    other->SetWochentage(kKeinWochentag);
    // Cancel skips both the weekday check and the time question.
    other->Button2->click();
    EXPECT_EQ(FAsked.size(), 2u);
    EXPECT_EQ(other->result(), QDialog::Rejected);
}

TEST_F(ZeitDlg, TheTimeQuestionComesOnlyWhenTheDaysMeet)
{
    WriteSounds();
    AddEntry(8, 0);
    // The existing entry plays only on weekends.
    FPlan.GetZeiten(0)->SetWochentage(0x60); // Saturday and Sunday
    FAnswer = TMessageAnswer::maNo;
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->SetZeit(EncodeTime(8, 0));
    ShowActive(dlg.get());
    // Workdays plus bit 5, Saturday, meets the weekend entry. The question comes, and the answer
    // No keeps the dialog open.
    dlg->SetWochentage(kWerktage | 0x20);
    dlg->Button1->click();
    EXPECT_EQ(FAsked.size(), 1u) << "Saturday is taken";
    EXPECT_TRUE(dlg->isVisible());
    // A click from code sets the workdays at once, unlike the accelerator's delayed click. Without
    // Saturday the days no longer meet and OK asks nothing.
    dlg->BtnWerktage->click();
    dlg->Button1->click();
    EXPECT_EQ(FAsked.size(), 1u) << "workdays meet no weekend entry";
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(ZeitDlg, TheSpokenTextIsOneLineOfAtMostTwoHundredCharacters)
{
    WriteSounds();
    int beeps = 0;
    // Beeps are counted through a replaced function, which is restored at the end.
    const auto oldBeep = SetBeepFunction([&beeps] { ++beeps; });
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    QTest::keyClick(dlg.get(), Qt::Key_N, Qt::AltModifier);
    // Pipes, equals signs, semicolons, brackets and umlauts are ordinary text and cause no beep.
    QTest::keyClicks(dlg->EdAnsage, QStringLiteral("Tabletten | nehmen = 2; [Ärztin]"));
    EXPECT_EQ(dlg->Ansage().toStdString(), "Tabletten | nehmen = 2; [Ärztin]");
    EXPECT_EQ(beeps, 0);

    QApplication::clipboard()->setText(QStringLiteral("zwei\nZeilen"));
    // A paste with a line break is refused whole, not cut at the break, and beeps once.
    dlg->EdAnsage->paste();
    EXPECT_EQ(dlg->Ansage().toStdString(), "Tabletten | nehmen = 2; [Ärztin]") << "a line break is refused";
    EXPECT_EQ(beeps, 1);
    QApplication::clipboard()->setText(QStringLiteral(" eine Zeile"));
    dlg->EdAnsage->paste();
    EXPECT_EQ(dlg->Ansage().toStdString(), "Tabletten | nehmen = 2; [Ärztin] eine Zeile");

    dlg->EdAnsage->clear();
    QApplication::clipboard()->setText(QString(250, QLatin1Char('x')));
    // The field takes at most 200 characters, so 250 pasted ones are cut to the first 200 without
    // a beep being asserted.
    dlg->EdAnsage->paste();
    EXPECT_EQ(dlg->Ansage().size(), 200);

    // Return in the field means OK, as everywhere in the dialog.
    QTest::keyClick(dlg->EdAnsage, Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->GetPlanzeit()->Ansage().size(), 200);
    SetBeepFunction(oldBeep);
}

// A settings file may bring a text longer than the field takes, or with tabs and other control
// characters. The field shows its start as one line; left alone, the entry keeps the text whole.
TEST_F(ZeitDlg, AnEntrysLongerTextStaysWholeUnlessTheFieldIsTouched)
{
    WriteSounds();
    // A tab, a Unicode line separator and 5000 more characters: this text breaks both the one-line
    // and the length rule of the field.
    const QString whole = QStringLiteral("Anfang\tMitte") + QChar(0x2028) + QStringLiteral("Ende ") + QString(5000, QLatin1Char('x'));
    TPlanzeit entry;
    entry.SetZeit(EncodeTime(9, 15));
    entry.SetFilename(QStringLiteral("b.wav"));
    entry.SetAnsage(whole);

    auto untouched = NewDialog(TZeitUndSounds::zsBearbeiten);
    untouched->SetPlanzeit(entry);
    const QString shown = untouched->EdAnsage->text();
    EXPECT_EQ(shown.size(), 200);
    // The field shows the tab and the separator as spaces and only the first 200 characters.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Anfang Mitte Ende x"))) << shown.left(30).toStdString();
    ShowActive(untouched.get());
    untouched->EdAnsage->setFocus(Qt::TabFocusReason);
    QTest::keyClick(untouched->EdAnsage, Qt::Key_Return);
    EXPECT_EQ(untouched->result(), QDialog::Accepted);
    // Accepted without an edit, the entry keeps the full text; the failure message streams the
    // size it got instead.
    EXPECT_EQ(untouched->GetPlanzeit()->Ansage(), whole) << "cut to " << untouched->GetPlanzeit()->Ansage().size();

    auto touched = NewDialog(TZeitUndSounds::zsBearbeiten);
    touched->SetPlanzeit(entry);
    ShowActive(touched.get());
    touched->EdAnsage->setFocus(Qt::TabFocusReason);
    QTest::keyClick(touched->EdAnsage, Qt::Key_End);
    // End then Backspace is an edit, so Ansage returns the shown 200 characters minus the last one
    // rather than the whole text.
    QTest::keyClick(touched->EdAnsage, Qt::Key_Backspace);
    EXPECT_EQ(touched->Ansage(), shown.left(199)) << "what the user changed is what she sees";
}

// A refused paste: the case name that gtest prints and the clipboard text.
struct TRefusedCase {
    const char* Name;
    QString Text;
};

class ZeitDlgRefused : public ZeitDlg, public testing::WithParamInterface<TRefusedCase> {};

// Pasted like a line break, a tab or another control character is refused whole with the beep.
TEST_P(ZeitDlgRefused, AControlCharacterIsRefusedLikeALineBreak)
{
    // "Tee" is typed first, so a refused paste must leave exactly that behind and beep once.
    WriteSounds();
    int beeps = 0;
    const auto oldBeep = SetBeepFunction([&beeps] { ++beeps; });
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    dlg->EdAnsage->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dlg->EdAnsage, QStringLiteral("Tee"));
    QApplication::clipboard()->setText(GetParam().Text);
    dlg->EdAnsage->paste();
    EXPECT_EQ(dlg->Ansage().toStdString(), "Tee");
    EXPECT_EQ(beeps, 1);
    SetBeepFunction(oldBeep);
}

// Tab, Unicode line and paragraph separators, bell, escape, next line and delete: each is refused
// whole wherever it stands in the pasted text.
INSTANTIATE_TEST_SUITE_P(
    Characters, ZeitDlgRefused,
    testing::Values(TRefusedCase{"Tab", QStringLiteral(" ziehen\tlassen")},
                    TRefusedCase{"LineSeparator", QStringLiteral(" ziehen") + QChar(0x2028) + QStringLiteral("lassen")},
                    TRefusedCase{"ParagraphSeparator", QStringLiteral(" ziehen") + QChar(0x2029)},
                    TRefusedCase{"Bell", QStringLiteral(" ziehen\a")},
                    TRefusedCase{"Escape", QStringLiteral("\x1b ziehen")},
                    TRefusedCase{"NextLine", QStringLiteral(" ziehen") + QChar(0x85) + QStringLiteral("lassen")},
                    TRefusedCase{"Delete", QStringLiteral(" ziehen") + QChar(0x7F)}),
    [](const testing::TestParamInfo<TRefusedCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ZeitDlg, TheDayBoxesAndTheTextAreNamedForTheScreenReader)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    dlg->show();
    // The boxes show two-letter captions, while screen readers get the full day names. All seven
    // start checked.
    const char* const names[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    const char* const shown[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    for (int day = 0; day < 7; ++day) {
        QCheckBox* box = dlg->CbTage[static_cast<std::size_t>(day)];
        EXPECT_EQ(box->text().toStdString(), shown[day]);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), names[day]);
        EXPECT_TRUE(accessible->state().checked);
    }
    struct {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } const controls[] = {{dlg->BtnWerktage, QAccessible::Button, "Werktage"},
                          {dlg->BtnTaeglich, QAccessible::Button, "Täglich"},
                          {dlg->EdAnsage, QAccessible::EditableText, "Ansage"}};
    for (const auto& c : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr) << c.name;
        EXPECT_EQ(accessible->role(), c.role) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
    }
}

// Once on a date --------------------------------------------------------------------------------

namespace {

// One date-key case: the keys pressed from 31.01.2026, the expected text, and the segment current
// afterwards, numbered from 1 for the day.
struct TDateKeysCase {
    const char* Name;
    std::vector<int> Keys; // Qt keys, digits as Qt::Key_0 .. Qt::Key_9
    const char* Shown;     // the field's text afterwards
    int Segment;           // the current segment afterwards
};

// Lets gtest print the case by its name.
void PrintTo(const TDateKeysCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class DateField : public ZeitDlg, public testing::WithParamInterface<TDateKeysCase> {};

} // namespace

// From 31.01.2026, each case's keys in the date field.
TEST_P(DateField, KeysMoveStepAndTypeOneSegment)
{
    // SetEinmaligAm sets the date, and the focus arrives by Tab reason, so the first segment is
    // current when the keys start.
    const TDateKeysCase& c = GetParam();
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    dlg->SetEinmaligAm(QDate(2026, 1, 31));
    dlg->DpDatum->setFocus(Qt::TabFocusReason);
    for (const int key : c.Keys)
        QTest::keyClick(dlg->DpDatum, static_cast<Qt::Key>(key));
    EXPECT_EQ(dlg->DpDatum->text().toStdString(), c.Shown);
    EXPECT_EQ(dlg->DpDatum->Segment(), c.Segment);
    // After every case the current segment's text is exactly what is selected.
    EXPECT_EQ(dlg->DpDatum->selectedText(), dlg->DpDatum->SegmentText(c.Segment)) << "the current segment is selected";
}

// Up from day 31 wraps to 01 within January. Right then Up moves the month to February and cuts
// the day to 28. Down from month 01 wraps to 12 and keeps the year. PageUp on the year adds six.
// Typing 2 4 1 2 fills the day, moves on, fills the month, and ends on the year. 39 in the day is
// cut to 31. An emptied month shows underscores until the focus leaves it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateField,
    testing::Values(
        TDateKeysCase{"UpWrapsTheDayWithinItsMonth", {Qt::Key_Up}, "01.01.2026", 1},
        TDateKeysCase{"DownStepsTheDay", {Qt::Key_Down, Qt::Key_Down}, "29.01.2026", 1},
        TDateKeysCase{"AShorterMonthCutsTheDay", {Qt::Key_Right, Qt::Key_Up}, "28.02.2026", 2},
        TDateKeysCase{"TheMonthWraps", {Qt::Key_Right, Qt::Key_Down}, "31.12.2026", 2},
        TDateKeysCase{"EndAndPageUpStepTheYearBySix", {Qt::Key_End, Qt::Key_PageUp}, "31.01.2032", 3},
        TDateKeysCase{"TwoDigitsFillASegmentAndMoveOn",
                      {Qt::Key_2, Qt::Key_4, Qt::Key_1, Qt::Key_2},
                      "24.12.2026",
                      3},
        TDateKeysCase{"AYearTyped", {Qt::Key_End, Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_7}, "31.01.2027", 3},
        TDateKeysCase{"TwoDigitsOfAYearMeanThisCentury", {Qt::Key_End, Qt::Key_2, Qt::Key_8, Qt::Key_Home}, "31.01.2028", 1},
        TDateKeysCase{"BackspaceEmptiesTheSegment", {Qt::Key_Right, Qt::Key_Backspace}, "31.__.2026", 2},
        TDateKeysCase{"AnEmptiedSegmentGetsItsValueBack", {Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Left}, "31.01.2026", 1},
        TDateKeysCase{"ADayTooLargeForTheMonthIsCut", {Qt::Key_3, Qt::Key_9}, "31.01.2026", 2},
        TDateKeysCase{"LettersTypeNothing", {Qt::Key_A, Qt::Key_Period}, "31.01.2026", 1}),
    [](const testing::TestParamInfo<TDateKeysCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ZeitDlg, EinmaligAmIsChosenByKeyboardAndGivesAOneOffEntry)
{
    // Now is 10 March 2026, 10:15:30. Nothing here asks a question, so FAsked stays empty.
    Clock::SetNowFunction([] { return EncodeDateTime(2026, 3, 10, 10, 15, 30); });
    WriteSounds();
    // At 18:00 on Saturdays: 24 December 2026 is a Thursday, so no question about the time.
    AddEntry(18, 0);
    // 0x20 is Saturday, as in the weekend test above, so the entry only meets Saturdays.
    FPlan.GetZeiten(0)->SetWochentage(0x20);
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    EXPECT_FALSE(dlg->CbEinmalig->isChecked()) << "weekdays, as always";
    EXPECT_FALSE(dlg->DpDatum->isEnabled());
    EXPECT_EQ(dlg->DpDatum->text().toStdString(), "10.03.2026") << "the date of the time field's next minute";

    // Alt+E checks the one-off box after the accelerator's delay. The date field becomes usable
    // while the day boxes and the workdays button are disabled.
    QTest::keyClick(dlg.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->CbEinmalig->isChecked(); }));
    EXPECT_EQ(QApplication::focusWidget(), dlg->CbEinmalig);
    EXPECT_TRUE(dlg->DpDatum->isEnabled());
    for (const QCheckBox* box : dlg->CbTage)
        EXPECT_FALSE(box->isEnabled()) << "the days stand aside";
    EXPECT_FALSE(dlg->BtnWerktage->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->DpDatum);
    // Two digits each for day and month, then four for the year, give 24.12.2026.
    for (const Qt::Key key : {Qt::Key_2, Qt::Key_4, Qt::Key_1, Qt::Key_2, Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_6})
        QTest::keyClick(dlg->DpDatum, key);
    dlg->SetZeit(EncodeTime(18, 0));
    dlg->Button1->click();
    EXPECT_TRUE(FAsked.empty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const std::unique_ptr<TPlanzeit> entry = dlg->GetPlanzeit();
    EXPECT_TRUE(entry->IstEinmalig());
    EXPECT_EQ(entry->Einmalig().Datum, QDate(2026, 12, 24));
    // A one-off entry's Zeit is the chosen date at the chosen time, not the next occurrence of the
    // time.
    EXPECT_EQ(entry->Zeit(), EncodeDateTime(2026, 12, 24, 18, 0));
    Clock::SetNowFunction({});
}

TEST_F(ZeitDlg, APastDateAndTimeIsRefusedWithAClearMessage)
{
    // 10:14 today lies before now, 10:15:30, so it is refused with a warning and the focus goes to
    // the date field.
    Clock::SetNowFunction([] { return EncodeDateTime(2026, 3, 10, 10, 15, 30); });
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    dlg->SetEinmaligAm(QDate(2026, 3, 10));
    dlg->SetZeit(EncodeTime(10, 14));
    dlg->Button1->click();
    ASSERT_EQ(FAsked.size(), 1u);
    EXPECT_EQ(FAsked[0].kind, TMessageKind::mkWarning);
    EXPECT_EQ(FAsked[0].text, "Der 10.03.2026 um 10:14 Uhr liegt in der Vergangenheit!\r\n"
                              "Bitte wählen Sie ein Datum und eine Zeit, die noch kommen.");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dlg->DpDatum);

    dlg->SetEinmaligAm(QDate(2026, 3, 9));
    // A date before today is refused even when its time of day still lies ahead.
    dlg->SetZeit(EncodeTime(23, 0));
    dlg->Button1->click();
    EXPECT_EQ(FAsked.size(), 2u) << "yesterday later in the day is past too";

    // The current minute still comes; on weekdays any time is fine.
    dlg->SetEinmaligAm(QDate(2026, 3, 10));
    // The current minute counts as still to come, so 10:15 is accepted.
    dlg->SetZeit(EncodeTime(10, 15));
    dlg->Button1->click();
    EXPECT_EQ(FAsked.size(), 2u);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);

    auto weekly = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(weekly.get());
    // Without a one-off date, 06:00 today being past does not matter; the entry simply waits for
    // its next occurrence.
    weekly->SetZeit(EncodeTime(6, 0));
    weekly->Button1->click();
    EXPECT_EQ(FAsked.size(), 2u);
    EXPECT_EQ(weekly->result(), QDialog::Accepted);
    Clock::SetNowFunction({});
}

TEST_F(ZeitDlg, TheRepeatIsChosenWithItsIntervalAndCount)
{
    WriteSounds();
    auto dlg = NewDialog(TZeitUndSounds::zsNeu);
    ShowActive(dlg.get());
    EXPECT_FALSE(dlg->SeIntervall->isEnabled());
    EXPECT_EQ(dlg->SeAnzahl->value(), 10) << "ten times unless chosen otherwise";
    // With repeat off, the interval and count are disabled, the count shows 10, and GetPlanzeit
    // reports a repeat of zero minutes.
    EXPECT_EQ(dlg->GetPlanzeit()->Wiederholung().Minuten, 0);

    QTest::keyClick(dlg.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->CbWiederholen->isChecked(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->SeIntervall);
    QTest::keyClick(dlg->SeIntervall, Qt::Key_Up);
    QTest::keyClick(dlg->SeIntervall, Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->SeAnzahl);
    QTest::keyClick(dlg->SeAnzahl, Qt::Key_Down);
    // Two Ups on the interval and one Down from the count's 10 give an interval of 7 and a count
    // of 9.
    EXPECT_EQ(dlg->GetPlanzeit()->Wiederholung(), (TWiederholung{7, 9}));
    // The interval stays within 1 to 60 minutes.
    dlg->SeIntervall->setValue(90);
    // The spin box clamps values above its maximum, so 90 becomes 60.
    EXPECT_EQ(dlg->SeIntervall->value(), 60);

    // An entry shown again shows its repeat and its date; done, it is there to be given a new one.
    TPlanzeit done;
    done.SetWiederholung({3, 4});
    // The one-off date comes with its second field true. SetPlanzeit still shows both the repeat
    // and the date, and GetPlanzeit returns the entry with Erledigt false.
    done.SetEinmalig({QDate(2026, 3, 1), true});
    auto edit = NewDialog(TZeitUndSounds::zsBearbeiten);
    edit->SetPlanzeit(done);
    EXPECT_TRUE(edit->CbWiederholen->isChecked());
    EXPECT_EQ(edit->SeIntervall->value(), 3);
    EXPECT_EQ(edit->SeAnzahl->value(), 4);
    EXPECT_TRUE(edit->CbEinmalig->isChecked());
    EXPECT_EQ(edit->DpDatum->text().toStdString(), "01.03.2026");
    EXPECT_FALSE(edit->GetPlanzeit()->Erledigt()) << "saved anew, it waits for its new date";
}
