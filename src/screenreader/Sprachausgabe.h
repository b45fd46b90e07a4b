#pragma once

#include "screenreader/ComInitialization.h"
#include "screenreader/ScreenReaderDriver.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// The one way to hand texts to the running screen reader, JAWS or NVDA, for speech and braille.
// Every call looks anew for a running screen reader; with none, every output quietly answers false.
// Calling order: Load once, then any outputs, then destruction (which unloads).
class TSprachausgabe {
public:
    // What the facade takes from the system. The default is the running system's JAWS and NVDA
    // drivers and COM; tests hand in drivers of their own.
    struct TSystem {
        std::function<std::unique_ptr<TScreenReaderDriver>(const std::u16string& AScreenReaderName, bool ASpeech,
                                                           bool ABraille)>
            CreateJAWS;
        std::function<std::unique_ptr<TScreenReaderDriver>(const std::u16string& AScreenReaderName, bool ASpeech,
                                                           bool ABraille)>
            CreateNVDA;
        std::function<TComInitResult()> ComInitialize;
        std::function<void()> ComUninitialize;
    };
    static TSystem RunningSystem();

    TSprachausgabe();
    explicit TSprachausgabe(TSystem ASystem);
    ~TSprachausgabe();
    TSprachausgabe(const TSprachausgabe&) = delete;
    TSprachausgabe& operator=(const TSprachausgabe&) = delete;

    void Load();
    void Unload();
    bool IsLoaded() const { return FIsLoaded; }

    // "JAWS" or "NVDA" for the screen reader found running, else empty. JAWS wins over NVDA.
    std::u16string DetectScreenReader();

    bool HasSpeech();
    bool HasBraille();
    bool Output(const std::u16string& S, bool Interrupt = false);
    bool Speak(const std::u16string& S, bool Interrupt = false);
    bool Braille(const std::u16string& S);
    bool IsSpeaking();
    bool Silence();
    bool Stop();

private:
    template <typename TCall>
    bool WithScreenReader(TCall ACall);
    void UndoComInitialisation();

    TSystem FSystem;
    bool FIsLoaded = false;
    // Detection order: JAWS, then NVDA.
    std::array<std::unique_ptr<TScreenReaderDriver>, 2> List;
    TScreenReaderDriver* CurrentSRD = nullptr;
    // COM initialisations that Load kept, undone in Unload.
    int FComInitialisations = 0;
};
