/*
 * Stands in for NVDA's controller client behind TNvdaSystem: loading yields a fixed module handle
 * or 0, and EntryPoint hands out the plain FakeNvda functions for the four controller names. Those
 * functions cannot carry state, so they reach the test through the static TFakeNvdaState::Current,
 * which a test must point at its state before any returned entry point runs. TFakeNvdaSystem holds
 * a reference to the same state, which must outlive it. Each function logs its name in Calls,
 * keeps the text it got, and returns the answer the test set.
 */
#pragma once

#include "screenreader/NvdaControllerClient.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// NVDA's controller client as a test sets it up. The entry points are plain functions, so they
// reach the state of the running test through one pointer.
struct TFakeNvdaState {
    bool Loadable = true;
    std::set<std::string> Missing; // entry points the library lacks
    bool WindowExists = true;
    std::uint32_t RunningAnswer = 0;
    std::uint32_t SpeakAnswer = 0;
    std::uint32_t BrailleAnswer = 0;
    std::uint32_t CancelAnswer = 0;

    int Loads = 0;
    std::vector<std::uintptr_t> Freed;
    std::vector<std::string> Calls;
    std::u16string Spoken;
    std::u16string Brailled;

    // Null until a test sets it, and every FakeNvda function reads through it.
    static inline TFakeNvdaState* Current = nullptr;
};

namespace FakeNvda {

// The handle only needs to be nonzero, since 0 is what a failed load returns below.
constexpr std::uintptr_t Module = 0x4e56;

inline std::uint32_t TICKORA_NVDA_CALL SpeakText(const char16_t* AText)
{
    TFakeNvdaState::Current->Calls.push_back("speakText");
    TFakeNvdaState::Current->Spoken = AText;
    return TFakeNvdaState::Current->SpeakAnswer;
}
inline std::uint32_t TICKORA_NVDA_CALL BrailleMessage(const char16_t* AMessage)
{
    TFakeNvdaState::Current->Calls.push_back("brailleMessage");
    TFakeNvdaState::Current->Brailled = AMessage;
    return TFakeNvdaState::Current->BrailleAnswer;
}
inline std::uint32_t TICKORA_NVDA_CALL CancelSpeech()
{
    TFakeNvdaState::Current->Calls.push_back("cancelSpeech");
    return TFakeNvdaState::Current->CancelAnswer;
}
inline std::uint32_t TICKORA_NVDA_CALL TestIfRunning()
{
    TFakeNvdaState::Current->Calls.push_back("testIfRunning");
    return TFakeNvdaState::Current->RunningAnswer;
}

} // namespace FakeNvda

class TFakeNvdaSystem final : public TNvdaSystem {
public:
    explicit TFakeNvdaSystem(TFakeNvdaState& AState)
        : FState(AState)
    {
    }
    std::uintptr_t LoadControllerClient() override
    {
        ++FState.Loads;
        return FState.Loadable ? FakeNvda::Module : 0;
    }
    TNvdaEntryPoint EntryPoint(std::uintptr_t AModule, const char* AName) override
    {
        const std::string name = AName;
        // A foreign module, or a name listed in Missing, yields null, just as for a name the
        // library does not export.
        if (AModule != FakeNvda::Module || FState.Missing.count(name))
            return nullptr;
        // Each function is cast to the common entry point type, so the caller has to cast back to
        // the matching signature before calling it.
        if (name == "nvdaController_speakText")
            return reinterpret_cast<TNvdaEntryPoint>(&FakeNvda::SpeakText);
        if (name == "nvdaController_brailleMessage")
            return reinterpret_cast<TNvdaEntryPoint>(&FakeNvda::BrailleMessage);
        if (name == "nvdaController_cancelSpeech")
            return reinterpret_cast<TNvdaEntryPoint>(&FakeNvda::CancelSpeech);
        if (name == "nvdaController_testIfRunning")
            return reinterpret_cast<TNvdaEntryPoint>(&FakeNvda::TestIfRunning);
        return nullptr;
    }
    // Every handle passed in is recorded, whether or not LoadControllerClient returned it.
    void FreeControllerClient(std::uintptr_t AModule) override { FState.Freed.push_back(AModule); }
    bool NvdaWindowExists() override { return FState.WindowExists; }

private:
    TFakeNvdaState& FState;
};
