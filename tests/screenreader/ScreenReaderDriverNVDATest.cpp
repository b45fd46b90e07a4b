/*
 * Checks TScreenReaderDriverNVDA over a TFakeNvdaSystem built on the fixture's TFakeNvdaState,
 * which the fixture also installs as TFakeNvdaState::Current for its lifetime. A test sets whether
 * the library loads, whether the window exists, which entry points are missing and each call's
 * answer, where 0 means success. It then reads back the recorded call names, the load count and
 * the freed modules. The cases show detection needing the library, then the window, then
 * testIfRunning's success, and each operation failing alone when its own entry point is missing.
 */
#include "FakeNvdaSystem.h"

#include "screenreader/ScreenReaderDriverNVDA.h"

#include <gtest/gtest.h>

namespace {

using TCalls = std::vector<std::string>;

class ScreenReaderDriverNVDATest : public testing::Test {
protected:
    // Current points at this fixture's State only while the fixture lives, and is reset to null
    // after it.
    ScreenReaderDriverNVDATest() { TFakeNvdaState::Current = &State; }
    ~ScreenReaderDriverNVDATest() override { TFakeNvdaState::Current = nullptr; }

    std::unique_ptr<TScreenReaderDriverNVDA> Driver()
    {
        // The flags give HasSpeech false and HasBraille true, yet Output below still speaks, so
        // they do not gate the calls.
        return std::make_unique<TScreenReaderDriverNVDA>(u"NVDA", false, true, std::make_unique<TFakeNvdaSystem>(State));
    }

    TFakeNvdaState State;
};

TEST_F(ScreenReaderDriverNVDATest, RunningNvdaIsActiveAndGetsTextsUnchanged)
{
    auto driver = Driver();
    EXPECT_EQ(driver->Name(), u"NVDA");
    EXPECT_FALSE(driver->HasSpeech());
    EXPECT_TRUE(driver->HasBraille());
    EXPECT_TRUE(driver->IsActive());

    const std::u16string text = u"Er sagte \"Grüß Gott\" – Schriftgröße (5 bis 35): 12";
    EXPECT_TRUE(driver->Output(text, false));
    EXPECT_EQ(State.Spoken, text);
    EXPECT_EQ(State.Brailled, text);
    // testIfRunning comes from the IsActive call above; Output adds only speakText and
    // brailleMessage.
    EXPECT_EQ(State.Calls, (TCalls{"testIfRunning", "speakText", "brailleMessage"}));
}

TEST_F(ScreenReaderDriverNVDATest, LibraryThatCannotBeLoadedMakesNvdaNeverActive)
{
    State.Loadable = false;
    auto driver = Driver();
    // A failed load leaves the module handle 0.
    EXPECT_EQ(driver->ControllerModule(), 0u);
    EXPECT_FALSE(driver->IsActive());
    EXPECT_FALSE(driver->Output(u"Text", true));
    EXPECT_FALSE(driver->Speak(u"Text", false));
    EXPECT_FALSE(driver->Braille(u"Text"));
    EXPECT_FALSE(driver->Silence());
    EXPECT_TRUE(State.Calls.empty());
    driver.reset();
    EXPECT_TRUE(State.Freed.empty()) << "nothing loaded, nothing freed";
}

TEST_F(ScreenReaderDriverNVDATest, LibraryIsLoadedOnceAndFreedOnceWithTheDriver)
{
    auto driver = Driver();
    for (int i = 0; i < 5; ++i)
        driver->IsActive();
    // Five detections, one load: the library is loaded once and kept.
    EXPECT_EQ(State.Loads, 1);
    EXPECT_TRUE(State.Freed.empty());
    driver.reset();
    // Freed exactly once, as FakeNvda::Module, when the driver goes.
    EXPECT_EQ(State.Freed, (std::vector<std::uintptr_t>{FakeNvda::Module}));
}

// What NVDA's state and the library's answers make of the detection.
struct TActiveCase {
    const char* Name;
    bool WindowExists;
    // Answer of testIfRunning: 0 means running, anything else fails.
    std::uint32_t RunningAnswer;
    bool TestIfRunningMissing;
    bool Expected;
    // Whether testIfRunning should have been called.
    bool Asked;
};

class ScreenReaderDriverNVDAActiveTest : public ScreenReaderDriverNVDATest,
                                         public testing::WithParamInterface<TActiveCase> {};

TEST_P(ScreenReaderDriverNVDAActiveTest, IsActiveNeedsEntryPointWindowAndRunningAnswer)
{
    State.WindowExists = GetParam().WindowExists;
    State.RunningAnswer = GetParam().RunningAnswer;
    if (GetParam().TestIfRunningMissing)
        State.Missing.insert("nvdaController_testIfRunning");
    auto driver = Driver();
    EXPECT_EQ(driver->IsActive(), GetParam().Expected);
    EXPECT_EQ(State.Calls, GetParam().Asked ? TCalls{"testIfRunning"} : TCalls{});
}

// Worked: a window and answer 0 give true; answers 1 and 0x6ba give false after asking; no window
// or no entry point give false without asking.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenReaderDriverNVDAActiveTest,
                         testing::Values(TActiveCase{"Running", true, 0, false, true, true},
                                         TActiveCase{"TestCallFails", true, 1, false, false, true},
                                         TActiveCase{"TestCallFailsOddly", true, 0x6ba, false, false, true},
                                         TActiveCase{"NoWindow", false, 0, false, false, false},
                                         TActiveCase{"NoTestEntryPoint", true, 0, true, false, false}),
                         [](const testing::TestParamInfo<TActiveCase>& AInfo) { return AInfo.param.Name; });

TEST_F(ScreenReaderDriverNVDATest, InterruptingSpeechSilencesFirst)
{
    auto driver = Driver();
    EXPECT_TRUE(driver->Speak(u"Text", true));
    // An interrupting Speak cancels speech before speaking.
    EXPECT_EQ(State.Calls, (TCalls{"cancelSpeech", "speakText"}));
    State.Calls.clear();
    EXPECT_TRUE(driver->Speak(u"Text", false));
    EXPECT_EQ(State.Calls, (TCalls{"speakText"}));
}

TEST_F(ScreenReaderDriverNVDATest, FailedCancelSpeaksNothingButOutputStillBrailles)
{
    State.CancelAnswer = 1;
    auto driver = Driver();
    EXPECT_FALSE(driver->Speak(u"Text", true));
    // A failed cancel stops Speak before speakText.
    EXPECT_EQ(State.Calls, (TCalls{"cancelSpeech"}));

    State.Calls.clear();
    // Output still brailles after the failed cancel and answers true on braille alone.
    EXPECT_TRUE(driver->Output(u"Text", true));
    EXPECT_EQ(State.Calls, (TCalls{"cancelSpeech", "brailleMessage"}));
    EXPECT_TRUE(State.Spoken.empty());
    EXPECT_EQ(State.Brailled, u"Text");
}

TEST_F(ScreenReaderDriverNVDATest, EmptyTextIsNotHandedToNvda)
{
    auto driver = Driver();
    EXPECT_FALSE(driver->Speak(u"", false));
    EXPECT_FALSE(driver->Braille(u""));
    EXPECT_FALSE(driver->Output(u"", false));
    EXPECT_TRUE(State.Calls.empty());
}

// A missing entry point fails its own operation only.
struct TMissingCase {
    const char* EntryPoint;
    bool Speaks;
    bool Brailles;
    bool Silences;
};

class ScreenReaderDriverNVDAMissingTest : public ScreenReaderDriverNVDATest,
                                          public testing::WithParamInterface<TMissingCase> {};

TEST_P(ScreenReaderDriverNVDAMissingTest, MissingEntryPointFailsItsOperationOnly)
{
    State.Missing.insert(GetParam().EntryPoint);
    auto driver = Driver();
    EXPECT_EQ(driver->Speak(u"Text", false), GetParam().Speaks);
    EXPECT_EQ(driver->Braille(u"Text"), GetParam().Brailles);
    EXPECT_EQ(driver->Silence(), GetParam().Silences);
    // Output succeeds when either of its two parts does.
    EXPECT_EQ(driver->Output(u"Text", false), GetParam().Speaks || GetParam().Brailles);
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, ScreenReaderDriverNVDAMissingTest,
                         testing::Values(TMissingCase{"nvdaController_speakText", false, true, true},
                                         TMissingCase{"nvdaController_brailleMessage", true, false, true},
                                         TMissingCase{"nvdaController_cancelSpeech", true, true, false}),
                         [](const testing::TestParamInfo<TMissingCase>& AInfo) {
                             // The entry point names hold only letters and an underscore, so they
                             // serve as test names.
                             return std::string(AInfo.param.EntryPoint);
                         });

TEST_F(ScreenReaderDriverNVDATest, FailingCallsAnswerFalseAndIsSpeakingNeverAsks)
{
    State.SpeakAnswer = 5;
    State.BrailleAnswer = 5;
    auto driver = Driver();
    EXPECT_FALSE(driver->Speak(u"Text", false));
    EXPECT_FALSE(driver->Braille(u"Text"));
    EXPECT_FALSE(driver->Output(u"Text", false));
    State.Calls.clear();
    EXPECT_FALSE(driver->IsSpeaking());
    // IsSpeaking answers false without calling the library.
    EXPECT_TRUE(State.Calls.empty());
}

} // namespace
