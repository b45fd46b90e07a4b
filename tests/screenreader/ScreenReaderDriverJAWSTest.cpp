/*
 * Checks TScreenReaderDriverJAWS over a TFakeJawsSystem that shares the fixture's TFakeJawsState.
 * A test sets what the driver finds, such as WindowExists, CanCreate, the COM initialisation
 * answer and each call's status and result, then reads back counts and the names in Calls.
 * Detection takes the automation object when a window exists and drops it when not. The
 * parameterised suites check that COM initialisations and object creations stay balanced and which
 * status and result pairs count as success; the rest check how texts and flags are handed on.
 */
#include "FakeJawsSystem.h"

#include "screenreader/ScreenReaderDriverJAWS.h"

#include <gtest/gtest.h>

namespace {

class ScreenReaderDriverJAWSTest : public testing::Test {
protected:
    std::unique_ptr<TScreenReaderDriverJAWS> Driver()
    {
        // The two flags become HasSpeech and HasBraille, as the constructor test shows.
        return std::make_unique<TScreenReaderDriverJAWS>(u"JAWS", true, false, std::make_unique<TFakeJawsSystem>(State));
    }
    // A driver with JAWS running and the object held.
    std::unique_ptr<TScreenReaderDriverJAWS> RunningDriver()
    {
        State->WindowExists = true;
        auto driver = Driver();
        EXPECT_TRUE(driver->IsActive());
        // Cleared so a test sees only the calls it makes itself.
        State->Calls.clear();
        return driver;
    }

    // Shared with the system object, so counts remain readable after the driver is reset.
    std::shared_ptr<TFakeJawsState> State = std::make_shared<TFakeJawsState>();
};

TEST_F(ScreenReaderDriverJAWSTest, ConstructorStoresNameAndFlagsAndPreparesTheObject)
{
    auto driver = Driver();
    EXPECT_EQ(driver->Name(), u"JAWS");
    EXPECT_TRUE(driver->HasSpeech());
    EXPECT_FALSE(driver->HasBraille());
    // The object is prepared at construction, before any detection.
    EXPECT_TRUE(driver->HasController());
    // COM is initialised once by the constructor.
    EXPECT_EQ(State->ComInitialisations, 1);
}

TEST_F(ScreenReaderDriverJAWSTest, WithoutJawsWindowTheDriverIsInactiveAndDropsTheObject)
{
    auto driver = Driver();
    EXPECT_FALSE(driver->IsActive());
    EXPECT_FALSE(driver->HasController());
    // A failed detection releases the prepared object and undoes its COM initialisation.
    EXPECT_EQ(State->ObjectsReleased, 1);
    EXPECT_EQ(State->ComUninitialisations, State->ComCounted);
    EXPECT_FALSE(driver->Output(u"Text", false));
    EXPECT_FALSE(driver->Silence());
    // Operations without an object make no calls.
    EXPECT_TRUE(State->Calls.empty());
}

TEST_F(ScreenReaderDriverJAWSTest, JawsWindowWithoutAutomationObjectIsInactive)
{
    State->WindowExists = true;
    State->CanCreate = false;
    auto driver = Driver();
    EXPECT_FALSE(driver->IsActive());
    EXPECT_FALSE(driver->Speak(u"Text", false));
    EXPECT_FALSE(driver->Braille(u"Text"));
    EXPECT_FALSE(driver->Silence());

    // Once the object can be created, the next detection takes it.
    State->CanCreate = true;
    EXPECT_TRUE(driver->IsActive());
    // Failed creation attempts do not count, so the one success gives 1.
    EXPECT_EQ(State->ObjectsCreated, 1);
}

TEST_F(ScreenReaderDriverJAWSTest, JawsClosedAndStartedAgainIsFollowed)
{
    auto driver = RunningDriver();
    State->WindowExists = false;
    EXPECT_FALSE(driver->IsActive());
    EXPECT_EQ(State->ObjectsReleased, 1);
    State->WindowExists = true;
    EXPECT_TRUE(driver->IsActive());
    // One object from RunningDriver, released when the window went, and a second on its return: 2.
    EXPECT_EQ(State->ObjectsCreated, 2);
    // While JAWS runs, the object is kept rather than created again.
    EXPECT_TRUE(driver->IsActive());
    EXPECT_EQ(State->ObjectsCreated, 2);
}

// Every COM initialisation the driver makes is undone exactly once; a failed one is never undone.
class ScreenReaderDriverJAWSComTest : public ScreenReaderDriverJAWSTest,
                                      public testing::WithParamInterface<TComInitResult> {};

TEST_P(ScreenReaderDriverJAWSComTest, ManyOutputsWithoutJawsLeaveComAsItWas)
{
    // Set before the driver is built, because its constructor already initialises COM.
    State->ComAnswer = GetParam();
    auto driver = Driver();
    for (int i = 0; i < 100; ++i) {
        driver->IsActive();
        driver->Output(u"Text", false);
    }
    // Already balanced while the driver lives: without a window, every initialisation made so far
    // has been undone.
    EXPECT_EQ(State->ComUninitialisations, State->ComCounted);
    driver.reset();
    EXPECT_EQ(State->ComUninitialisations, State->ComCounted);
}

TEST_P(ScreenReaderDriverJAWSComTest, JawsComingAndGoingLeavesComAsItWas)
{
    State->ComAnswer = GetParam();
    State->WindowExists = true;
    State->CanCreate = false;
    auto driver = Driver();
    for (int i = 0; i < 10; ++i)
        driver->IsActive(); // each try to create the object initialises again
    State->CanCreate = true;
    driver->IsActive();
    State->WindowExists = false;
    driver->IsActive();
    EXPECT_EQ(State->ComUninitialisations, State->ComCounted);
    State->WindowExists = true;
    driver->IsActive();
    driver.reset();
    EXPECT_EQ(State->ComUninitialisations, State->ComCounted);
    // Every object created across the comings and goings is released by the end.
    EXPECT_EQ(State->ObjectsCreated, State->ObjectsReleased);
}

INSTANTIATE_TEST_SUITE_P(Answers, ScreenReaderDriverJAWSComTest,
                         testing::Values(TComInitResult::ciInitialized, TComInitResult::ciAlreadyInitialized,
                                         TComInitResult::ciFailed),
                         [](const testing::TestParamInfo<TComInitResult>& AInfo) {
                             switch (AInfo.param) {
                             case TComInitResult::ciInitialized:
                                 return "Initialized";
                             case TComInitResult::ciAlreadyInitialized:
                                 return "AlreadyInitialized";
                             case TComInitResult::ciFailed:
                                 break;
                             }
                             // Also the answer for any value outside the three cases, so every
                             // path returns a name.
                             return "Failed";
                         });

// The object's status code and out value together decide success: only success with -1 counts.
struct TAnswerCase {
    const char* Name;
    std::int32_t Status;
    std::int16_t Result;
    bool Expected;
};

class ScreenReaderDriverJAWSAnswerTest : public ScreenReaderDriverJAWSTest,
                                         public testing::WithParamInterface<TAnswerCase> {};

TEST_P(ScreenReaderDriverJAWSAnswerTest, SpeakAndBrailleSucceedOnlyWithSuccessAndAutomationTrue)
{
    auto driver = RunningDriver();
    // Say and Run get the same pair, so Speak, Braille and Output all share one expected answer.
    State->SayStatus = State->RunStatus = GetParam().Status;
    State->SayResult = State->RunResult = GetParam().Result;
    EXPECT_EQ(driver->Speak(u"Text", false), GetParam().Expected);
    EXPECT_EQ(driver->Braille(u"Text"), GetParam().Expected);
    EXPECT_EQ(driver->Output(u"Text", false), GetParam().Expected);
}

// Worked: status 0 or 1 with result -1 succeeds, result 0 or 1 fails even with status 0, and a
// failing status fails even with -1.
INSTANTIATE_TEST_SUITE_P(Answers, ScreenReaderDriverJAWSAnswerTest,
                         testing::Values(TAnswerCase{"Success", 0, -1, true}, TAnswerCase{"SuccessFalse", 1, -1, true},
                                         TAnswerCase{"ResultFalse", 0, 0, false},
                                         TAnswerCase{"ResultOne", 0, 1, false},
                                         TAnswerCase{"Failure", static_cast<std::int32_t>(0x80004005u), -1, false}),
                         [](const testing::TestParamInfo<TAnswerCase>& AInfo) { return AInfo.param.Name; });

TEST_F(ScreenReaderDriverJAWSTest, SpeakPassesTextUnchangedAndTheFlushFlag)
{
    auto driver = RunningDriver();
    const std::u16string text = u"Er sagte \"Grüß Gott\" und 'tschüss' – 12:00";
    EXPECT_TRUE(driver->Speak(text, true));
    EXPECT_EQ(State->SaidText, text);
    // The flush flag goes over as -1 for true and 0 for false.
    EXPECT_EQ(State->SaidFlush, -1);
    EXPECT_TRUE(driver->Speak(text, false));
    EXPECT_EQ(State->SaidFlush, 0);
}

TEST_F(ScreenReaderDriverJAWSTest, BrailleTurnsDoubleQuotesIntoApostrophesOnly)
{
    auto driver = RunningDriver();
    EXPECT_TRUE(driver->Braille(u"Er sagte \"Grüß Gott\" und 'tschüss' \\ ( ) %s"));
    // The text becomes the quoted argument of BrailleString for RunFunction; double quotes turn
    // into apostrophes so they cannot end that argument, while backslash, parentheses and %s pass
    // through unchanged.
    EXPECT_EQ(State->RunText, u"BrailleString(\"Er sagte 'Grüß Gott' und 'tschüss' \\ ( ) %s\")");
    EXPECT_TRUE(driver->Braille(u"\""));
    EXPECT_EQ(State->RunText, u"BrailleString(\"'\")");
}

TEST_F(ScreenReaderDriverJAWSTest, EmptyTextIsNotHandedToJaws)
{
    auto driver = RunningDriver();
    EXPECT_FALSE(driver->Speak(u"", true));
    EXPECT_FALSE(driver->Braille(u""));
    EXPECT_FALSE(driver->Output(u"", false));
    // Empty text fails before any call is made.
    EXPECT_TRUE(State->Calls.empty());
}

TEST_F(ScreenReaderDriverJAWSTest, OutputAlwaysSpeaksThenBrailles)
{
    auto driver = RunningDriver();
    State->SayResult = 0;
    // With speech failing, braille's success alone makes Output true; both calls are made in this
    // order either way.
    EXPECT_TRUE(driver->Output(u"Text", true)) << "braille alone succeeded";
    EXPECT_EQ(State->Calls, (std::vector<std::string>{"SayString", "RunFunction"}));
    EXPECT_EQ(State->SaidFlush, -1);

    State->Calls.clear();
    State->SayResult = -1;
    State->RunResult = 0;
    EXPECT_TRUE(driver->Output(u"Text", false)) << "speech alone succeeded";
    EXPECT_EQ(State->Calls, (std::vector<std::string>{"SayString", "RunFunction"}));

    State->SayResult = 0;
    // Only when both fail does Output answer false.
    EXPECT_FALSE(driver->Output(u"Text", false));
}

TEST_F(ScreenReaderDriverJAWSTest, SilenceStopsSpeechAndIsSpeakingNeverAsks)
{
    auto driver = RunningDriver();
    EXPECT_TRUE(driver->Silence());
    State->StopStatus = static_cast<std::int32_t>(0x80004005u);
    EXPECT_FALSE(driver->Silence());
    EXPECT_FALSE(driver->IsSpeaking());
    // IsSpeaking adds no call; both entries come from Silence.
    EXPECT_EQ(State->Calls, (std::vector<std::string>{"StopSpeech", "StopSpeech"}));
}

} // namespace
