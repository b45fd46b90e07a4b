/*
 * A facade over the JAWS, NVDA and Orca drivers, made through the factories of a TSystem that
 * RunningSystem fills with the real drivers and COM calls. Load creates the drivers in that fixed
 * order, and Unload destroys them in the same order. Every output first runs DetectScreenReader,
 * which takes the first driver whose IsActive is true as CurrentSRD. It then calls that driver and
 * turns any exception into false. Say falls back to direct speech when no screen reader takes the
 * text.
 */
#include "screenreader/Sprachausgabe.h"

#include "screenreader/OrcaDriverFactory.h"
#include "screenreader/ScreenReaderDriverJAWS.h"
#include "screenreader/ScreenReaderDriverNVDA.h"

TSprachausgabe::TSystem TSprachausgabe::RunningSystem()
{
    TSystem system;
    system.CreateJAWS = [](const std::u16string& AName, bool ASpeech, bool ABraille) {
        return std::unique_ptr<TScreenReaderDriver>(std::make_unique<TScreenReaderDriverJAWS>(AName, ASpeech, ABraille));
    };
    system.CreateNVDA = [](const std::u16string& AName, bool ASpeech, bool ABraille) {
        return std::unique_ptr<TScreenReaderDriver>(std::make_unique<TScreenReaderDriverNVDA>(AName, ASpeech, ABraille));
    };
    system.CreateOrca = OrcaDriverFactory();
    // COM in the multi-threaded model; the result tells a new initialisation, an existing one and
    // a failure apart.
    system.ComInitialize = [] { return ::ComInitialize(TComThreadModel::ctMultiThreaded); };
    system.ComUninitialize = [] { ::ComUninitialize(); };
    return system;
}

TSprachausgabe::TSprachausgabe()
    : TSprachausgabe(RunningSystem())
{
}

TSprachausgabe::TSprachausgabe(TSystem ASystem)
    : FSystem(std::move(ASystem))
{
}

TSprachausgabe::~TSprachausgabe()
{
    Unload();
}

void TSprachausgabe::Load()
{
    // On a thread that already lives in an apartment (the user interface thread) this fails and
    // leaves nothing to undo; a repeated initialisation is undone at once.
    switch (FSystem.ComInitialize ? FSystem.ComInitialize() : TComInitResult::ciFailed) {
    case TComInitResult::ciInitialized:
        ++FComInitialisations;
        break;
    case TComInitResult::ciAlreadyInitialized:
        UndoComInitialisation();
        break;
    case TComInitResult::ciFailed:
        break;
    }
    // A repeated Load still counts its COM initialisation above, which Unload undoes, but the
    // drivers are made only once.
    if (FIsLoaded)
        return;
    try {
        if (FSystem.CreateJAWS)
            List[0] = FSystem.CreateJAWS(u"JAWS", true, true);
        if (FSystem.CreateNVDA)
            List[1] = FSystem.CreateNVDA(u"NVDA", true, true);
        if (FSystem.CreateOrca)
            List[2] = FSystem.CreateOrca(u"Orca", true, true);
    } catch (...) {
        // A driver that cannot be made leaves the facade unloaded and silent, as before.
        List[2].reset();
        List[1].reset();
        List[0].reset();
        // A failed Load leaves none of its counted COM initialisations behind.
        for (; FComInitialisations > 0; --FComInitialisations)
            UndoComInitialisation();
        return;
    }
    // No driver is chosen until the first detection.
    CurrentSRD = nullptr;
    FIsLoaded = true;
}

void TSprachausgabe::Unload()
{
    if (!FIsLoaded)
        return;
    CurrentSRD = nullptr;
    // The drivers go one at a time in List order, JAWS first, and each slot is emptied before its
    // driver is destroyed.
    std::unique_ptr<TScreenReaderDriver> driver = std::move(List[0]);
    driver.reset();
    driver = std::move(List[1]);
    driver.reset();
    driver = std::move(List[2]);
    driver.reset();
    // COM is uninitialised only after all three drivers are destroyed.
    for (; FComInitialisations > 0; --FComInitialisations)
        UndoComInitialisation();
    FIsLoaded = false;
}

std::u16string TSprachausgabe::DetectScreenReader()
{
    if (!FIsLoaded)
        return {};
    try {
        CurrentSRD = nullptr;
        // List order sets the priority: with JAWS and NVDA both active, JAWS is chosen.
        for (const auto& driver : List) {
            if (driver && driver->IsActive()) {
                CurrentSRD = driver.get();
                break;
            }
        }
        if (CurrentSRD) {
            // The chosen driver is asked a second time, and its name is returned only if it still
            // answers true.
            if (CurrentSRD->IsActive())
                return CurrentSRD->Name();
            CurrentSRD = nullptr;
        }
    } catch (...) {
        CurrentSRD = nullptr;
    }
    return {};
}

void TSprachausgabe::UndoComInitialisation()
{
    if (FSystem.ComUninitialize)
        FSystem.ComUninitialize();
}

template <typename TCall>
bool TSprachausgabe::WithScreenReader(TCall ACall)
{
    // Every call detects anew, so a screen reader started or closed between calls is followed.
    if (DetectScreenReader().empty() || !CurrentSRD)
        return false;
    try {
        return ACall(*CurrentSRD);
    } catch (...) {
        // A failing screen reader is never the user's problem: the text is simply not output.
        return false;
    }
}

bool TSprachausgabe::HasSpeech()
{
    return WithScreenReader([](TScreenReaderDriver& ADriver) { return ADriver.HasSpeech(); });
}

bool TSprachausgabe::HasBraille()
{
    return WithScreenReader([](TScreenReaderDriver& ADriver) { return ADriver.HasBraille(); });
}

bool TSprachausgabe::Output(const std::u16string& S, bool Interrupt)
{
    if (S.empty())
        return false;
    return WithScreenReader([&](TScreenReaderDriver& ADriver) { return ADriver.Output(S, Interrupt); });
}

bool TSprachausgabe::Say(const std::u16string& S)
{
    if (S.empty())
        return false;
    if (Output(S, false))
        return true;
    // Reached when no screen reader is found or its driver answers false.
    return FDirect.Say(S);
}

bool TSprachausgabe::Speak(const std::u16string& S, bool Interrupt)
{
    if (S.empty())
        return false;
    return WithScreenReader([&](TScreenReaderDriver& ADriver) { return ADriver.Speak(S, Interrupt); });
}

bool TSprachausgabe::Braille(const std::u16string& S)
{
    if (S.empty())
        return false;
    return WithScreenReader([&](TScreenReaderDriver& ADriver) { return ADriver.Braille(S); });
}

bool TSprachausgabe::IsSpeaking()
{
    return WithScreenReader([](TScreenReaderDriver& ADriver) { return ADriver.IsSpeaking(); });
}

bool TSprachausgabe::Silence()
{
    return WithScreenReader([](TScreenReaderDriver& ADriver) { return ADriver.Silence(); });
}

bool TSprachausgabe::Stop()
{
    // Stopping is the same as silencing the current screen reader.
    return Silence();
}
