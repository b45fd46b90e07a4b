#pragma once

#include <cstdint>

// What the stand-in NVDA controller client was asked and what it answers; the test reaches it
// through the library's FakeNvda_State export.
struct TFakeNvdaClientState {
    std::uint32_t RunningAnswer;
    std::uint32_t CancelAnswer;
    int SpeakCalls;
    int BrailleCalls;
    int CancelCalls;
    int TestCalls;
    wchar_t Spoken[256];
    wchar_t Brailled[256];
};

using TFakeNvda_State = TFakeNvdaClientState* (*)();
