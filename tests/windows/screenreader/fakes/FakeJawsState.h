#pragma once

#include <cstdint>

// What the stand-in JAWS automation object was asked and what it answers; the test reaches it
// through the server's FakeJaws_State export.
struct TFakeJawsServerState {
    int ObjectsCreated;
    int ObjectsAlive;
    std::int16_t SayResult;
    std::int16_t RunResult;
    int SayCalls;
    int StopCalls;
    int RunCalls;
    int WrongCalls; // calls whose arguments did not have the expected count or types
    std::int16_t LastFlush;
    wchar_t Said[256];
    wchar_t Run[256];
};

using TFakeJaws_State = TFakeJawsServerState* (*)();
