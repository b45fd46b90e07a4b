#pragma once

#include "screenreader/NvdaControllerClient.h"
#include "screenreader/ScreenReaderDriver.h"

#include <cstdint>
#include <memory>

// NVDA through its controller client library, loaded once for the driver's whole life; whether
// NVDA runs is asked anew at every detection.
class TScreenReaderDriverNVDA final : public TScreenReaderDriver {
public:
    TScreenReaderDriverNVDA(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille,
                            std::unique_ptr<TNvdaSystem> ASystem = CreateNvdaSystem());
    ~TScreenReaderDriverNVDA() override;

    bool Speak(const std::u16string& S, bool Interrupt) override;
    bool Braille(const std::u16string& S) override;
    bool IsSpeaking() override;
    bool Silence() override;
    bool IsActive() override;

    // The controller client's module handle, 0 when it could not be loaded.
    std::uintptr_t ControllerModule() const { return Controller; }

private:
    std::unique_ptr<TNvdaSystem> FSystem;
    std::uintptr_t Controller = 0;
    TnvdaController_speakText nvdaController_speakText = nullptr;
    TnvdaController_brailleMessage nvdaController_brailleMessage = nullptr;
    TnvdaController_cancelSpeech nvdaController_cancelSpeech = nullptr;
    TnvdaController_testIfRunning nvdaController_testIfRunning = nullptr;
};
