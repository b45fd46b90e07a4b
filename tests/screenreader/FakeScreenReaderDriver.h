/*
 * Stands in for a screen reader driver whose answers come from a TFakeDriverScript held through a
 * shared_ptr, so a test keeps control after handing the driver away. Each call appends "<name>
 * <call>" to the script's Log when one is set; drivers of one test can share that log, so the
 * order of calls across drivers shows. Speak, Braille and Output record their text and interrupt
 * flag and return Result. The destructor logs and sets Destroyed, so a test can see when the owner
 * let the driver go.
 */
#pragma once

#include "screenreader/ScreenReaderDriver.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A screen reader driver whose answers a test sets, recording every call in a log shared by all
// drivers of the test, so the order across drivers shows.
struct TFakeDriverScript {
    std::vector<std::string>* Log = nullptr;
    bool Active = false;
    // Answers of IsActive taken before Active is used, one per call.
    std::deque<bool> ActiveAnswers;
    bool ThrowInIsActive = false;
    // Output throws before anything is logged or stored, unlike IsActive, which logs first.
    bool ThrowInOutput = false;
    bool Result = true;
    bool Destroyed = false;
    std::u16string LastText;
    bool LastInterrupt = false;
};

class TFakeDriver final : public TScreenReaderDriver {
public:
    TFakeDriver(const std::u16string& AName, bool ASpeech, bool ABraille, std::shared_ptr<TFakeDriverScript> AScript)
        : TScreenReaderDriver(AName, ASpeech, ABraille)
        , FScript(std::move(AScript))
    {
    }
    ~TFakeDriver() override
    {
        Record("destroyed");
        FScript->Destroyed = true;
    }

    bool Speak(const std::u16string& S, bool Interrupt) override { return Text("Speak", S, Interrupt); }
    // Braille always records false as the interrupt flag.
    bool Braille(const std::u16string& S) override { return Text("Braille", S, false); }
    bool IsSpeaking() override
    {
        Record("IsSpeaking");
        return FScript->Result;
    }
    bool Silence() override
    {
        Record("Silence");
        return FScript->Result;
    }
    bool IsActive() override
    {
        Record("IsActive");
        if (FScript->ThrowInIsActive)
            throw std::runtime_error("screen reader went away");
        if (!FScript->ActiveAnswers.empty()) {
            const bool answer = FScript->ActiveAnswers.front();
            FScript->ActiveAnswers.pop_front();
            return answer;
        }
        return FScript->Active;
    }
    bool Output(const std::u16string& S, bool Interrupt) override
    {
        if (FScript->ThrowInOutput)
            throw std::runtime_error("output failed");
        return Text("Output", S, Interrupt);
    }

private:
    void Record(const char* ACall)
    {
        if (FScript->Log)
            FScript->Log->push_back(std::string(Name().begin(), Name().end()) + " " + ACall);
    }
    bool Text(const char* ACall, const std::u16string& S, bool Interrupt)
    {
        Record(ACall);
        FScript->LastText = S;
        FScript->LastInterrupt = Interrupt;
        return FScript->Result;
    }

    std::shared_ptr<TFakeDriverScript> FScript;
};
