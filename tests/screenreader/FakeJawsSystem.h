/*
 * Stands in for JAWS behind the TJawsSystem and TJawsAutomation interfaces, with one
 * TFakeJawsState that the test and every fake share through a shared_ptr. The system reports
 * whether the window exists, counts COM initialisations and uninitialisations, and creates
 * automation objects unless CanCreate is false. Each automation object counts its own creation and
 * release, logs its calls in Calls, stores the text it got, and returns the scripted status and
 * out value. A test therefore sets the answers first and reads the counters and recorded arguments
 * afterwards.
 */
#pragma once

#include "screenreader/JawsAutomation.h"

#include <memory>
#include <string>
#include <vector>

// JAWS as a test sets it up: its window, the automation object's answers and every call made,
// and COM on the thread as counters.
struct TFakeJawsState {
    bool WindowExists = false;
    bool CanCreate = true;
    TComInitResult ComAnswer = TComInitResult::ciInitialized;
    int ComInitialisations = 0;
    int ComCounted = 0; // initialisations that did not fail
    int ComUninitialisations = 0;
    int ObjectsCreated = 0;
    int ObjectsReleased = 0;

    // Each call returns its Status as the call's own result, and SayString and RunFunction also
    // write their Result into the out value.
    std::int32_t SayStatus = 0;
    std::int16_t SayResult = -1;
    std::int32_t RunStatus = 0;
    std::int16_t RunResult = -1;
    std::int32_t StopStatus = 0;

    std::vector<std::string> Calls;
    std::u16string SaidText;
    // Stays 99 until SayString stores the flush argument it was given.
    std::int16_t SaidFlush = 99;
    std::u16string RunText;
};

class TFakeJawsAutomation final : public TJawsAutomation {
public:
    explicit TFakeJawsAutomation(std::shared_ptr<TFakeJawsState> AState)
        : FState(std::move(AState))
    {
        ++FState->ObjectsCreated;
    }
    ~TFakeJawsAutomation() override { ++FState->ObjectsReleased; }

    // The text and flush are recorded before the out value is checked, so a call rejected with -2
    // still shows in Calls and SaidText.
    std::int32_t SayString(const std::u16string& AText, std::int16_t AFlush, std::int16_t& AResult) override
    {
        FState->Calls.push_back("SayString");
        FState->SaidText = AText;
        FState->SaidFlush = AFlush;
        if (AResult != 0)
            return -2; // the out value must start at 0
        AResult = FState->SayResult;
        return FState->SayStatus;
    }
    std::int32_t StopSpeech() override
    {
        FState->Calls.push_back("StopSpeech");
        return FState->StopStatus;
    }
    std::int32_t RunFunction(const std::u16string& AFunction, std::int16_t& AResult) override
    {
        FState->Calls.push_back("RunFunction");
        FState->RunText = AFunction;
        if (AResult != 0)
            return -2;
        AResult = FState->RunResult;
        return FState->RunStatus;
    }

private:
    std::shared_ptr<TFakeJawsState> FState;
};

class TFakeJawsSystem final : public TJawsSystem {
public:
    explicit TFakeJawsSystem(std::shared_ptr<TFakeJawsState> AState)
        : FState(std::move(AState))
    {
    }
    bool JawsWindowExists() override { return FState->WindowExists; }
    TComInitResult ComInitialize() override
    {
        ++FState->ComInitialisations;
        // A failed initialisation is not counted, so ComCounted can be compared with
        // ComUninitialisations.
        if (FState->ComAnswer != TComInitResult::ciFailed)
            ++FState->ComCounted;
        return FState->ComAnswer;
    }
    void ComUninitialize() override { ++FState->ComUninitialisations; }
    std::unique_ptr<TJawsAutomation> CreateAutomation() override
    {
        // With CanCreate false the system returns null instead of an object.
        if (!FState->CanCreate)
            return nullptr;
        return std::make_unique<TFakeJawsAutomation>(FState);
    }

private:
    std::shared_ptr<TFakeJawsState> FState;
};
