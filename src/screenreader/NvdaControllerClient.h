#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The NVDA controller client's entry points: each answers a status number, 0 meaning success
// (for nvdaController_testIfRunning: NVDA runs). Texts are zero-terminated UTF-16.
// 32-bit Windows calls them with the standard calling convention; elsewhere there is only one.
#if defined(_WIN32) && !defined(_WIN64)
#define TICKORA_NVDA_CALL __stdcall
#else
#define TICKORA_NVDA_CALL
#endif

using TnvdaController_speakText = std::uint32_t(TICKORA_NVDA_CALL*)(const char16_t* AText);
using TnvdaController_brailleMessage = std::uint32_t(TICKORA_NVDA_CALL*)(const char16_t* AMessage);
using TnvdaController_cancelSpeech = std::uint32_t(TICKORA_NVDA_CALL*)();
using TnvdaController_testIfRunning = std::uint32_t(TICKORA_NVDA_CALL*)();

// Any entry point as the library hands it out, before it is given its own type.
using TNvdaEntryPoint = void (*)();

// What the NVDA driver needs from the system: the controller client library and NVDA's window.
class TNvdaSystem {
public:
    virtual ~TNvdaSystem() = default;

    // Loads the controller client library; its module handle, or 0 when it cannot be loaded.
    virtual std::uintptr_t LoadControllerClient() = 0;
    // An entry point of the loaded library by name, or none.
    virtual TNvdaEntryPoint EntryPoint(std::uintptr_t AModule, const char* AName) = 0;
    virtual void FreeControllerClient(std::uintptr_t AModule) = 0;
    // A top-level window of class "wxWindowClassNR" with the title "NVDA" exists.
    virtual bool NvdaWindowExists() = 0;
};

// The running system's: on Windows the controller client beside the program; elsewhere NVDA never
// exists.
std::unique_ptr<TNvdaSystem> CreateNvdaSystem();
