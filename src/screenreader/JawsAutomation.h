#pragma once

#include "screenreader/ComInitialization.h"

#include <cstdint>
#include <memory>
#include <string>

// JAWS's automation object as the JAWS driver uses it. Freeing it releases the object.
// Each call answers a COM status code (negative: failure); AResult is an automation Boolean
// (-1 true, 0 false) that the object sets.
class TJawsAutomation {
public:
    virtual ~TJawsAutomation() = default;

    // Speaks AText; AFlush -1 first silences what JAWS is saying.
    virtual std::int32_t SayString(const std::u16string& AText, std::int16_t AFlush, std::int16_t& AResult) = 0;
    virtual std::int32_t StopSpeech() = 0;
    // Runs a JAWS function given as a call text, e.g. BrailleString("text").
    virtual std::int32_t RunFunction(const std::u16string& AFunction, std::int16_t& AResult) = 0;
};

// What the JAWS driver needs from the system: the window lookup, COM on the calling thread and the
// creation of the automation object.
class TJawsSystem {
public:
    virtual ~TJawsSystem() = default;

    // A top-level window of JAWS's class "JFWUI2" exists, whatever its title.
    virtual bool JawsWindowExists() = 0;
    // COM on the calling thread as a single-threaded apartment.
    virtual TComInitResult ComInitialize() = 0;
    virtual void ComUninitialize() = 0;
    // The automation object as an in-process server, or none.
    virtual std::unique_ptr<TJawsAutomation> CreateAutomation() = 0;
};

// The running system's: on Windows JAWS itself; elsewhere JAWS never exists.
std::unique_ptr<TJawsSystem> CreateJawsSystem();
