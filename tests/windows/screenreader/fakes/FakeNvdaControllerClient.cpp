// A stand-in for NVDA's controller client library, built under the client's file name so that the
// driver loads it like the real one. It records what it is given and answers as the test sets.
#include "FakeNvdaState.h"

#include <cwchar>

namespace {

TFakeNvdaClientState State{};

void Keep(wchar_t (&ATarget)[256], const wchar_t* AText)
{
    std::wcsncpy(ATarget, AText ? AText : L"", 255);
    ATarget[255] = L'\0';
}

} // namespace

extern "C" {

__declspec(dllexport) TFakeNvdaClientState* FakeNvda_State()
{
    return &State;
}

__declspec(dllexport) std::uint32_t __stdcall nvdaController_speakText(const wchar_t* AText)
{
    ++State.SpeakCalls;
    Keep(State.Spoken, AText);
    return 0;
}

__declspec(dllexport) std::uint32_t __stdcall nvdaController_brailleMessage(const wchar_t* AMessage)
{
    ++State.BrailleCalls;
    Keep(State.Brailled, AMessage);
    return 0;
}

__declspec(dllexport) std::uint32_t __stdcall nvdaController_cancelSpeech()
{
    ++State.CancelCalls;
    return State.CancelAnswer;
}

__declspec(dllexport) std::uint32_t __stdcall nvdaController_testIfRunning()
{
    ++State.TestCalls;
    return State.RunningAnswer;
}

} // extern "C"
