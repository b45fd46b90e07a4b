/*
 * Tests the TSprachausgabe facade by injecting a TSystem whose factories build fake drivers and
 * whose COM hooks count their calls and give a preset answer. Both fake drivers write into one
 * shared log, and each has its own script. Each test sets which reader is active, loads the
 * facade, calls operations and compares the driver calls logged, the drivers created and the COM
 * counts. Detection is expected to ask JAWS before NVDA and then ask the chosen reader once more.
 * An exception, or a change between those two questions, counts as no reader. A parameterised
 * suite checks COM balance for each initialisation answer.
 */
#include "FakeScreenReaderDriver.h"

#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TLog = std::vector<std::string>;

// A facade over two fake drivers and a COM that counts.
class SprachausgabeTest : public testing::Test {
protected:
    // Both scripts write into the one Log, so a test sees the order of calls across the two
    // drivers, for example JAWS IsActive before NVDA IsActive.
    SprachausgabeTest()
    {
        Jaws->Log = &Log;
        Nvda->Log = &Log;
    }

    // The lambdas capture this, so the fixture must outlive every facade built from this system.
    // Each factory records its arguments in Created and then builds a fake bound to that reader's
    // script, so the test can still steer a driver after the facade owns it.
    TSprachausgabe::TSystem System()
    {
        TSprachausgabe::TSystem system;
        system.CreateJAWS = [this](const std::u16string& AName, bool ASpeech, bool ABraille) {
            Created.push_back({AName, ASpeech, ABraille});
            return std::unique_ptr<TScreenReaderDriver>(std::make_unique<TFakeDriver>(AName, ASpeech, ABraille, Jaws));
        };
        system.CreateNVDA = [this](const std::u16string& AName, bool ASpeech, bool ABraille) {
            Created.push_back({AName, ASpeech, ABraille});
            return std::unique_ptr<TScreenReaderDriver>(std::make_unique<TFakeDriver>(AName, ASpeech, ABraille, Nvda));
        };
        // Answers whatever ComAnswer holds at the moment of the call, so a test can change the
        // answer between two loads.
        system.ComInitialize = [this] {
            ++ComInitialisations;
            return ComAnswer;
        };
        system.ComUninitialize = [this] { ++ComUninitialisations; };
        return system;
    }

    // The facade lives on the heap so a test can destroy it with reset and check what that logs.
    // The log is cleared after Load so expectations start with the first call the test makes.
    std::unique_ptr<TSprachausgabe> Loaded()
    {
        auto facade = std::make_unique<TSprachausgabe>(System());
        facade->Load();
        Log.clear();
        return facade;
    }

    struct TCreation {
        std::u16string Name;
        bool Speech;
        bool Braille;
    };

    TLog Log;
    // These scripts are shared with the fakes: setting Active, ActiveAnswers or a Throw flag here
    // steers a driver the facade already owns. LastText, LastInterrupt and Destroyed read back
    // what that driver did.
    std::shared_ptr<TFakeDriverScript> Jaws = std::make_shared<TFakeDriverScript>();
    std::shared_ptr<TFakeDriverScript> Nvda = std::make_shared<TFakeDriverScript>();
    std::vector<TCreation> Created;
    // Defaults to ciFailed, which the COM suite expects never to be undone.
    TComInitResult ComAnswer = TComInitResult::ciFailed;
    int ComInitialisations = 0;
    int ComUninitialisations = 0;
};

// Every operation but DetectScreenReader, each answering a Boolean.
struct TOperation {
    const char* Name;
    std::function<bool(TSprachausgabe&)> Call;
};

// Speak and Output are called here without their second argument.
const TOperation Operations[] = {
    {"HasSpeech", [](TSprachausgabe& A) { return A.HasSpeech(); }},
    {"HasBraille", [](TSprachausgabe& A) { return A.HasBraille(); }},
    {"Output", [](TSprachausgabe& A) { return A.Output(u"Zeitplan:"); }},
    {"Speak", [](TSprachausgabe& A) { return A.Speak(u"Zeitplan:"); }},
    {"Braille", [](TSprachausgabe& A) { return A.Braille(u"Zeitplan:"); }},
    {"IsSpeaking", [](TSprachausgabe& A) { return A.IsSpeaking(); }},
    {"Silence", [](TSprachausgabe& A) { return A.Silence(); }},
    {"Stop", [](TSprachausgabe& A) { return A.Stop(); }},
};

// JAWS is scripted as active, yet the facade is never loaded, so nothing may consult it. The
// constructor creates no driver and initialises no COM.
TEST_F(SprachausgabeTest, BeforeLoadNothingIsCreatedAndEverythingAnswersFalse)
{
    Jaws->Active = true;
    TSprachausgabe facade(System());
    EXPECT_FALSE(facade.IsLoaded());
    EXPECT_EQ(facade.DetectScreenReader(), u"");
    for (const auto& operation : Operations)
        EXPECT_FALSE(operation.Call(facade)) << operation.Name;
    EXPECT_TRUE(Created.empty());
    EXPECT_EQ(ComInitialisations, 0);
}

TEST_F(SprachausgabeTest, LoadCreatesJawsThenNvdaWithSpeechAndBraille)
{
    TSprachausgabe facade(System());
    facade.Load();
    EXPECT_TRUE(facade.IsLoaded());
    ASSERT_EQ(Created.size(), 2u);
    EXPECT_EQ(Created[0].Name, u"JAWS");
    EXPECT_EQ(Created[1].Name, u"NVDA");
    for (const auto& creation : Created) {
        EXPECT_TRUE(creation.Speech);
        EXPECT_TRUE(creation.Braille);
    }
    // A second Load keeps the drivers it has.
    facade.Load();
    // The count stays at two, so a Load while already loaded creates nothing.
    EXPECT_EQ(Created.size(), 2u);
}

TEST_F(SprachausgabeTest, EmptyTextAnswersFalseWithoutLookingForAScreenReader)
{
    Jaws->Active = true;
    auto facade = Loaded();
    EXPECT_FALSE(facade->Output(u""));
    EXPECT_FALSE(facade->Speak(u"", true));
    EXPECT_FALSE(facade->Braille(u""));
    // With JAWS active, an empty log shows the empty text was refused before any IsActive
    // question. Log.front() is only evaluated when the expectation fails, and then the log is not
    // empty.
    EXPECT_TRUE(Log.empty()) << Log.front();
}

TEST_F(SprachausgabeTest, NoScreenReaderRunningAnswersFalseEverywhere)
{
    auto facade = Loaded();
    EXPECT_EQ(facade->DetectScreenReader(), u"");
    for (const auto& operation : Operations)
        EXPECT_FALSE(operation.Call(*facade)) << operation.Name;
    // Nothing reached either driver but the detection.
    for (const auto& entry : Log)
        EXPECT_TRUE(entry == "JAWS IsActive" || entry == "NVDA IsActive") << entry;
}

TEST_F(SprachausgabeTest, JawsWinsOverNvdaAndNvdaIsNotAsked)
{
    Jaws->Active = true;
    Nvda->Active = true;
    auto facade = Loaded();
    EXPECT_EQ(facade->DetectScreenReader(), u"JAWS");
    // JAWS is asked twice, once to choose it and once to confirm it. NVDA never appears, because
    // JAWS was asked first and answered true.
    EXPECT_EQ(Log, (TLog{"JAWS IsActive", "JAWS IsActive"}));

    Log.clear();
    EXPECT_TRUE(facade->Output(u"Zeitplan:", false));
    // Output detects anew before writing, so both questions come again ahead of the driver's
    // Output.
    EXPECT_EQ(Log, (TLog{"JAWS IsActive", "JAWS IsActive", "JAWS Output"}));
    EXPECT_EQ(Jaws->LastText, u"Zeitplan:");
    EXPECT_TRUE(Nvda->LastText.empty());
}

TEST_F(SprachausgabeTest, NvdaIsAskedWhenJawsIsNotActive)
{
    Nvda->Active = true;
    auto facade = Loaded();
    EXPECT_EQ(facade->DetectScreenReader(), u"NVDA");
    // JAWS answers false, NVDA true, and NVDA is then asked a second time to confirm.
    EXPECT_EQ(Log, (TLog{"JAWS IsActive", "NVDA IsActive", "NVDA IsActive"}));
    EXPECT_TRUE(facade->HasSpeech());
    EXPECT_TRUE(facade->HasBraille());
}

TEST_F(SprachausgabeTest, ScreenReaderThatStopsBetweenTheTwoQuestionsCountsAsNone)
{
    // JAWS answers true to the first question and false to the confirming one.
    Jaws->ActiveAnswers = {true, false};
    Nvda->Active = true;
    auto facade = Loaded();
    EXPECT_EQ(facade->DetectScreenReader(), u"");
    // The confirmation is asked of the chosen driver only; NVDA is not tried instead.
    EXPECT_EQ(Log, (TLog{"JAWS IsActive", "JAWS IsActive"}));
    // The next detection finds JAWS inactive from the start, so NVDA is chosen.
    EXPECT_TRUE(facade->Output(u"Text"));
    EXPECT_EQ(Nvda->LastText, u"Text");
}

// Each call detects anew, so changing the scripts between calls changes the target: no reader,
// then NVDA, then JAWS, then none. The interrupt flag given with drei must reach JAWS.
TEST_F(SprachausgabeTest, DetectionRunsAnewOnEveryCall)
{
    auto facade = Loaded();
    EXPECT_FALSE(facade->Speak(u"eins"));
    Nvda->Active = true;
    EXPECT_TRUE(facade->Speak(u"zwei"));
    EXPECT_EQ(Nvda->LastText, u"zwei");
    Jaws->Active = true;
    EXPECT_TRUE(facade->Speak(u"drei", true));
    EXPECT_EQ(Jaws->LastText, u"drei");
    EXPECT_TRUE(Jaws->LastInterrupt);
    Jaws->Active = false;
    Nvda->Active = false;
    EXPECT_FALSE(facade->Braille(u"vier"));
    EXPECT_EQ(facade->DetectScreenReader(), u"");
}

TEST_F(SprachausgabeTest, ExceptionDuringDetectionCountsAsNoScreenReader)
{
    Jaws->ThrowInIsActive = true;
    Nvda->Active = true;
    auto facade = Loaded();
    EXPECT_EQ(facade->DetectScreenReader(), u"");
    for (const auto& operation : Operations)
        EXPECT_FALSE(operation.Call(*facade)) << operation.Name;
    EXPECT_TRUE(Nvda->LastText.empty()) << "NVDA is not tried after JAWS failed";

    // Once JAWS stops throwing, the same facade finds NVDA, so the failed detection left no
    // lasting state.
    Jaws->ThrowInIsActive = false;
    EXPECT_EQ(facade->DetectScreenReader(), u"NVDA");
}

TEST_F(SprachausgabeTest, ExceptionInADriversOutputAnswersFalse)
{
    Nvda->Active = true;
    Nvda->ThrowInOutput = true;
    auto facade = Loaded();
    // The fake's throw must not leave the facade; Output answers false instead.
    EXPECT_FALSE(facade->Output(u"Text"));
}

// Each operation runs with the driver answering true and then false, which shows the facade passes
// the driver's answer through. Stop is expected to reach the driver as Silence and every other
// operation as the call of its own name. For example, with Result false, Speak must return false
// with NVDA Speak as the last log entry.
TEST_F(SprachausgabeTest, OperationsReachTheDetectedDriverAndPassItsAnswer)
{
    Nvda->Active = true;
    auto facade = Loaded();
    for (bool result : {true, false}) {
        Nvda->Result = result;
        for (const auto& operation : Operations) {
            const std::string name = operation.Name;
            if (name == "HasSpeech" || name == "HasBraille")
                continue;
            Log.clear();
            EXPECT_EQ(operation.Call(*facade), result) << name;
            ASSERT_FALSE(Log.empty());
            const std::string expected = name == "Stop" ? "NVDA Silence" : "NVDA " + name;
            EXPECT_EQ(Log.back(), expected);
        }
    }
}

TEST_F(SprachausgabeTest, UnloadFreesJawsThenNvdaAndLeavesEverythingFalse)
{
    Jaws->Active = true;
    auto facade = Loaded();
    facade->Unload();
    // JAWS is freed before NVDA. A second Unload and the destruction after it log nothing, so each
    // driver is freed once.
    EXPECT_EQ(Log, (TLog{"JAWS destroyed", "NVDA destroyed"}));
    EXPECT_FALSE(facade->IsLoaded());
    EXPECT_EQ(facade->DetectScreenReader(), u"");
    for (const auto& operation : Operations)
        EXPECT_FALSE(operation.Call(*facade)) << operation.Name;

    Log.clear();
    facade->Unload();
    EXPECT_TRUE(Log.empty());
    facade.reset();
    EXPECT_TRUE(Log.empty());
}

TEST_F(SprachausgabeTest, DestructionUnloads)
{
    auto facade = Loaded();
    facade.reset();
    EXPECT_TRUE(Jaws->Destroyed);
    EXPECT_TRUE(Nvda->Destroyed);
}

TEST_F(SprachausgabeTest, LoadAfterUnloadCreatesFreshDrivers)
{
    Nvda->Active = true;
    auto facade = Loaded();
    facade->Unload();
    facade->Load();
    // Four drivers: two from the first Load and two fresh ones from the Load after Unload.
    EXPECT_EQ(Created.size(), 4u);
    EXPECT_EQ(facade->DetectScreenReader(), u"NVDA");
}

// COM answers Initialized and NVDA's factory throws, and Load must not pass the exception on. The
// JAWS already built must be destroyed and COM undone as often as it was done, and the facade
// stays unloaded.
TEST_F(SprachausgabeTest, DriverThatCannotBeCreatedLeavesTheFacadeUnloaded)
{
    ComAnswer = TComInitResult::ciInitialized;
    auto system = System();
    system.CreateNVDA = [](const std::u16string&, bool, bool) -> std::unique_ptr<TScreenReaderDriver> {
        throw std::bad_alloc();
    };
    TSprachausgabe facade(system);
    facade.Load();
    EXPECT_FALSE(facade.IsLoaded());
    EXPECT_TRUE(Jaws->Destroyed);
    EXPECT_EQ(ComUninitialisations, ComInitialisations);
    EXPECT_FALSE(facade.Output(u"Text"));
}

// COM initialised by Load is undone exactly once, in Unload; a repeated one at once; a failed
// one (the user interface thread's apartment) never.
const char* ComAnswerName(TComInitResult AAnswer)
{
    // Gives each parameter a readable test name; ciFailed, and any value outside the enumeration,
    // yield Failed.
    switch (AAnswer) {
    case TComInitResult::ciInitialized:
        return "Initialized";
    case TComInitResult::ciAlreadyInitialized:
        return "AlreadyInitialized";
    case TComInitResult::ciFailed:
        break;
    }
    return "Failed";
}

// How many ComUninitialize calls each answer expects during Load and during Unload.
struct TComCase {
    TComInitResult Answer;
    int UndoneAtLoad;
    int UndoneAtUnload;
};

class SprachausgabeComTest : public SprachausgabeTest, public testing::WithParamInterface<TComCase> {};

TEST_P(SprachausgabeComTest, ComInitialisationIsUndoneExactlyOnce)
{
    ComAnswer = GetParam().Answer;
    TSprachausgabe facade(System());
    facade.Load();
    EXPECT_EQ(ComInitialisations, 1);
    EXPECT_EQ(ComUninitialisations, GetParam().UndoneAtLoad);

    // Fifty outputs leave the undo count where Load left it, so operations never touch COM.
    for (int i = 0; i < 50; ++i)
        facade.Output(u"Text");
    EXPECT_EQ(ComUninitialisations, GetParam().UndoneAtLoad);

    facade.Unload();
    EXPECT_EQ(ComUninitialisations, GetParam().UndoneAtLoad + GetParam().UndoneAtUnload);
    // A second Unload undoes nothing more.
    facade.Unload();
    EXPECT_EQ(ComUninitialisations, GetParam().UndoneAtLoad + GetParam().UndoneAtUnload);
}

// In each row the two undo counts add up to at most one, so no answer leads to two undos.
INSTANTIATE_TEST_SUITE_P(Answers, SprachausgabeComTest,
                         testing::Values(TComCase{TComInitResult::ciInitialized, 0, 1},
                                         TComCase{TComInitResult::ciAlreadyInitialized, 1, 0},
                                         TComCase{TComInitResult::ciFailed, 0, 0}),
                         [](const testing::TestParamInfo<TComCase>& AInfo) {
                             return std::string(ComAnswerName(AInfo.param.Answer));
                         });

// The second Load's AlreadyInitialized answer is undone at once, so the count is 1 before Unload.
// Unload then undoes the first Load's initialisation, and the two counts end equal.
TEST_F(SprachausgabeTest, SecondLoadKeepsComBalanced)
{
    ComAnswer = TComInitResult::ciInitialized;
    TSprachausgabe facade(System());
    facade.Load();
    ComAnswer = TComInitResult::ciAlreadyInitialized;
    facade.Load();
    EXPECT_EQ(ComUninitialisations, 1);
    facade.Unload();
    EXPECT_EQ(ComUninitialisations, ComInitialisations);
}

} // namespace
