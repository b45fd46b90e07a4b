/*
 * Builds the test doubles that the volume and font dialog tests share. The speech recorder's
 * facade creates drivers that append each Output to one log, held by shared pointer, so the
 * recorder reads what the drivers wrote. The sound fixture swaps the global SoundsFolder for a
 * private one holding a constant-level standard sound and restores it on destruction. The message
 * recorder sorts texts into questions and others.
 */
#include "VolumeFontTestSupport.h"

#include "TestEnvironment.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "common/ProportionalStandIn.h"
#include "schedule/ProgramValues.h"
#include "screenreader/ScreenReaderDriver.h"

#include <QDir>
#include <QFontDatabase>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace VolumeFontTest {

namespace {
// Answers the speak, braille and silence calls with fixed results and records only Output. Whether
// it counts as running is fixed at construction.
class TRecordingDriver final : public TScreenReaderDriver {
public:
    TRecordingDriver(const std::u16string& AName, std::shared_ptr<TSpeechRecorder::TLog> ALog, bool AActive)
        : TScreenReaderDriver(AName, true, true)
        , FLog(std::move(ALog))
        , FActive(AActive)
    {
    }
    bool Speak(const std::u16string&, bool) override { return true; }
    bool Braille(const std::u16string&) override { return true; }
    bool IsSpeaking() override { return false; }
    bool Silence() override { return true; }
    bool IsActive() override { return FActive; }
    bool Output(const std::u16string& S, bool Interrupt) override
    {
        FLog->Texts.append(QString::fromStdU16String(S));
        // Sticky: once any Output interrupts, the flag stays true. Clear empties only Texts, so
        // the flag covers every Output since the recorder was built.
        FLog->AnyInterrupting = FLog->AnyInterrupting || Interrupt;
        return true;
    }

private:
    std::shared_ptr<TSpeechRecorder::TLog> FLog;
    bool FActive;
};
} // namespace

TSpeechRecorder::TSpeechRecorder()
    : FLog(std::make_shared<TLog>())
{
    TSprachausgabe::TSystem system;
    // Both factories hand out recorders on the same log, but only the driver from CreateJAWS
    // reports itself active.
    system.CreateJAWS = [log = FLog](const std::u16string& AName, bool, bool) {
        return std::unique_ptr<TScreenReaderDriver>(std::make_unique<TRecordingDriver>(AName, log, true));
    };
    system.CreateNVDA = [log = FLog](const std::u16string& AName, bool, bool) {
        return std::unique_ptr<TScreenReaderDriver>(std::make_unique<TRecordingDriver>(AName, log, false));
    };
    system.ComInitialize = [] { return TComInitResult::ciFailed; };
    system.ComUninitialize = [] {};
    FFacade = std::make_unique<TSprachausgabe>(std::move(system));
    FFacade->Load();
}

TSpeechRecorder::~TSpeechRecorder() = default;

// The global SoundsFolder is saved before it is replaced, so the destructor can write it back.
TStandardSoundOnLoopback::TStandardSoundOnLoopback()
    : FOldSoundsFolder(SoundsFolder)
{
    FSoundcards = AudioTestSupport::LoopbackSoundcards();
    EXPECT_EQ(FSoundcards->StandardDevice(), AudioTestSupport::kLoopbackDevice);
    Sound.Device = FSoundcards->StandardDevice();
    SoundsFolder = TestEnvironment::TempRoot() + QStringLiteral("/sounds/");
    QDir().mkpath(SoundsFolder);
    Sound.StandardSoundFilename = QStringLiteral("Kuckucksuhr.wav");
    // The file gets the name the Sound settings point at, so the standard sound resolves to this
    // constant-level file.
    EXPECT_TRUE(AudioTestSupport::WriteLevel(SoundsFolder + Sound.StandardSoundFilename, 2.0, 2, kLevel));
}

TStandardSoundOnLoopback::~TStandardSoundOnLoopback()
{
    // The device list goes first; then the global folder returns to its earlier value, so later
    // tests see no trace of this fixture.
    FSoundcards.reset();
    SoundsFolder = FOldSoundsFolder;
}

float TStandardSoundOnLoopback::RenderedLevel()
{
    return AudioTestSupport::Peak(Engine.Render(8192), 4096);
}

TMessageRecorder::TMessageRecorder()
{
    // Captures this, so the recorder must outlive any message shown through the handler.
    // Non-questions are answered maOk. A question is stored before WhileAsking runs, so the
    // callback already finds it in Questions, and Answer is returned only afterwards.
    SetMessageHandler([this](TMessageKind AKind, const QString& AText) {
        if (!IsQuestion(AKind)) {
            Others.append(AText);
            return TMessageAnswer::maOk;
        }
        Questions.append(AText);
        if (WhileAsking)
            WhileAsking();
        return Answer;
    });
}

bool ShowActive(QWidget& AWindow)
{
    AWindow.show();
    AWindow.activateWindow();
    // False when the window did not become active before the wait timed out.
    return QTest::qWaitForWindowActive(&AWindow);
}

QString InstalledFamily()
{
    // The proportional sans face the program itself falls back on, as the font database offers it.
    const QString family = ProportionalSansFamily();
    // value(0) yields an empty string if the database lists no family at all.
    return family.isEmpty() ? QFontDatabase::families().value(0) : family;
}

} // namespace VolumeFontTest
