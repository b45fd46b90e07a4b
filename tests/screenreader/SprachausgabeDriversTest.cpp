/*
 * Drives the Sprachausgabe facade over the real JAWS and NVDA drivers, each built on a fake system
 * whose state the fixture owns. Loaded() gives the facade factories for both drivers and COM
 * hooks, then calls Load. Every JAWS system shares the fixture's Jaws state, and the NVDA fake is
 * reached through the static TFakeNvdaState::Current. The facade's COM hooks count into the same
 * Jaws state as the JAWS driver, so one tally covers both. Tests set the fake flags before or
 * between calls, then check which driver took the text and that COM initialisations and created
 * objects are balanced.
 */
#include "FakeJawsSystem.h"
#include "FakeNvdaSystem.h"

#include "screenreader/ScreenReaderDriverJAWS.h"
#include "screenreader/ScreenReaderDriverNVDA.h"
#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

namespace {

// The facade over the real JAWS and NVDA drivers, each over a system the test sets up, with one
// COM counter for the facade and the JAWS driver together, as on the one main thread.
class SprachausgabeDriversTest : public testing::Test {
protected:
    // Current is set before any driver exists and cleared in the destructor, so no later test
    // reaches this fixture's freed state.
    SprachausgabeDriversTest() { TFakeNvdaState::Current = &Nvda; }
    ~SprachausgabeDriversTest() override { TFakeNvdaState::Current = nullptr; }

    std::unique_ptr<TSprachausgabe> Loaded()
    {
        TSprachausgabe::TSystem system;
        system.CreateJAWS = [this](const std::u16string& AName, bool ASpeech, bool ABraille) {
            return std::unique_ptr<TScreenReaderDriver>(
                std::make_unique<TScreenReaderDriverJAWS>(AName, ASpeech, ABraille, std::make_unique<TFakeJawsSystem>(Jaws)));
        };
        system.CreateNVDA = [this](const std::u16string& AName, bool ASpeech, bool ABraille) {
            return std::unique_ptr<TScreenReaderDriver>(
                std::make_unique<TScreenReaderDriverNVDA>(AName, ASpeech, ABraille, std::make_unique<TFakeNvdaSystem>(Nvda)));
        };
        // The facade asks for the multi-threaded model; on the user interface thread that fails.
        system.ComInitialize = [this] {
            ++Jaws->ComInitialisations;
            // ComCounted rises only for successful answers, since only those need a matching
            // uninitialise; ComInitialisations counts every attempt.
            if (FacadeComAnswer != TComInitResult::ciFailed)
                ++Jaws->ComCounted;
            return FacadeComAnswer;
        };
        system.ComUninitialize = [this] { ++Jaws->ComUninitialisations; };
        auto facade = std::make_unique<TSprachausgabe>(system);
        facade->Load();
        return facade;
    }

    std::shared_ptr<TFakeJawsState> Jaws = std::make_shared<TFakeJawsState>();
    TFakeNvdaState Nvda;
    TComInitResult FacadeComAnswer = TComInitResult::ciFailed;
};

TEST_F(SprachausgabeDriversTest, JawsWindowWithoutAutomationObjectLetsNvdaSpeak)
{
    Jaws->WindowExists = true;
    Jaws->CanCreate = false;
    auto facade = Loaded();
    // The JAWS window alone does not count when its automation object cannot be made, so detection
    // moves on to NVDA.
    EXPECT_EQ(facade->DetectScreenReader(), u"NVDA");
    EXPECT_TRUE(facade->Output(u"Er sagte \"Hallo\"", false));
    EXPECT_EQ(Nvda.Spoken, u"Er sagte \"Hallo\"");
    EXPECT_EQ(Nvda.Brailled, u"Er sagte \"Hallo\"");
}

TEST_F(SprachausgabeDriversTest, BothRunningJawsGetsTheTextAndNvdaIsNotAsked)
{
    Jaws->WindowExists = true;
    auto facade = Loaded();
    EXPECT_TRUE(facade->Output(u"Er sagte \"Hallo\"", false));
    EXPECT_EQ(Jaws->SaidText, u"Er sagte \"Hallo\"");
    // The braille text goes through a script call, with the text's double quotes turned into
    // single quotes so they do not end the script's string.
    EXPECT_EQ(Jaws->RunText, u"BrailleString(\"Er sagte 'Hallo'\")");
    EXPECT_TRUE(Nvda.Calls.empty());
}

TEST_F(SprachausgabeDriversTest, MissingNvdaClientLeavesJawsWorking)
{
    Nvda.Loadable = false;
    Jaws->WindowExists = true;
    auto facade = Loaded();
    EXPECT_TRUE(facade->Speak(u"Zeitplan:", false));
    Jaws->WindowExists = false;
    EXPECT_FALSE(facade->Speak(u"Zeitplan:", false));
    // With JAWS's window gone and NVDA not loadable, detection reports no screen reader.
    EXPECT_EQ(facade->DetectScreenReader(), u"");
}

// Whatever COM answers, and whether JAWS comes and goes, every initialisation made is undone
// exactly once by the end.
class SprachausgabeDriversComTest : public SprachausgabeDriversTest,
                                    public testing::WithParamInterface<std::tuple<TComInitResult, TComInitResult>> {};

TEST_P(SprachausgabeDriversComTest, MainThreadComIsAsBeforeAfterwards)
{
    FacadeComAnswer = std::get<0>(GetParam());
    Jaws->ComAnswer = std::get<1>(GetParam());
    auto facade = Loaded();
    for (int i = 0; i < 30; ++i) {
        // The window is present in rounds 5–9, 15–19 and 25–29, so JAWS appears and leaves three
        // times; creation fails in rounds 0, 3, 6 and every third round after.
        Jaws->WindowExists = i % 10 >= 5;
        Jaws->CanCreate = i % 3 != 0;
        facade->Output(u"Text", false);
    }
    facade.reset();
    // The count covers the facade's and the JAWS driver's initialisations together.
    EXPECT_EQ(Jaws->ComUninitialisations, Jaws->ComCounted);
    EXPECT_EQ(Jaws->ObjectsCreated, Jaws->ObjectsReleased);
}

// All nine pairs of the facade's answer and the JAWS driver's answer.
INSTANTIATE_TEST_SUITE_P(Answers, SprachausgabeDriversComTest,
                         testing::Combine(testing::Values(TComInitResult::ciInitialized,
                                                          TComInitResult::ciAlreadyInitialized,
                                                          TComInitResult::ciFailed),
                                          testing::Values(TComInitResult::ciInitialized,
                                                          TComInitResult::ciAlreadyInitialized,
                                                          TComInitResult::ciFailed)));

} // namespace
