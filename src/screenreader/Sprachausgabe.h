#pragma once

#include "screenreader/ComInitialization.h"
#include "screenreader/DirectSpeech.h"
#include "screenreader/ScreenReaderDriver.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// The one way the program speaks: texts go to the running screen reader, JAWS or NVDA on Windows,
// Orca on Linux, for speech and braille. Every call looks anew for a running screen reader; with
// none, every output quietly answers false, except Say, which then speaks through the system's
// speech service.
// Calling order: Load once, then any outputs, then destruction (which unloads).
// The main window owns the one facade of the program and hands it to what speaks.
class TSprachausgabe {
public:
    using TDriverFactory = std::function<std::unique_ptr<TScreenReaderDriver>(const std::u16string& AScreenReaderName,
                                                                              bool ASpeech, bool ABraille)>;

    // What the facade takes from the system. The default is the running system's JAWS and NVDA
    // drivers, the Orca driver where the platform has one, and COM; tests hand in drivers of their
    // own. An empty factory leaves its slot empty.
    struct TSystem {
        TDriverFactory CreateJAWS;
        TDriverFactory CreateNVDA;
        TDriverFactory CreateOrca;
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

    // "JAWS", "NVDA" or "Orca" for the screen reader found running, else empty. They are asked in
    // this order, so JAWS wins over NVDA.
    std::u16string DetectScreenReader();

    bool HasSpeech();
    bool HasBraille();
    bool Output(const std::u16string& S, bool Interrupt = false);
    // A text of the program's own (the time, an entry's text, news the user must hear): to the
    // screen reader as Output without interrupting, and where none takes it, straight to the
    // system's speech service (Speech Dispatcher on Linux, nothing on Windows). Queued behind what
    // is being said. Whether any speech took it; false for an empty text.
    bool Say(const std::u16string& S);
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
    // Detection order: JAWS, then NVDA, then Orca.
    std::array<std::unique_ptr<TScreenReaderDriver>, 3> List;
    TScreenReaderDriver* CurrentSRD = nullptr;
    // COM initialisations that Load kept, undone in Unload.
    int FComInitialisations = 0;
    TDirectSpeech FDirect;
};
