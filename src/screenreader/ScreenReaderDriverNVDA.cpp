/*
 * Drives NVDA through its controller client module, which the TNvdaSystem loads in the constructor
 * and frees in the destructor. The four entry points are looked up once by name. Any entry point
 * that is not found stays null and makes its method answer false. Each call counts as done only
 * when the entry point returns 0. IsActive needs both NVDA's window and the client's own running
 * test.
 */
#include "screenreader/ScreenReaderDriverNVDA.h"

namespace {

template <typename TEntry>
TEntry LookUp(TNvdaSystem& ASystem, std::uintptr_t AModule, const char* AName)
{
    // Casts the address that TNvdaSystem reports for AName in AModule to the function type TEntry.
    return reinterpret_cast<TEntry>(ASystem.EntryPoint(AModule, AName));
}

} // namespace

TScreenReaderDriverNVDA::TScreenReaderDriverNVDA(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille,
                                                 std::unique_ptr<TNvdaSystem> ASystem)
    : TScreenReaderDriver(AScreenReaderName, ASpeech, ABraille)
    , FSystem(std::move(ASystem))
{
    if (!FSystem)
        return;
    // 0 means the client could not be loaded, and then all entry points stay null.
    Controller = FSystem->LoadControllerClient();
    if (!Controller)
        return;
    nvdaController_speakText = LookUp<TnvdaController_speakText>(*FSystem, Controller, "nvdaController_speakText");
    nvdaController_brailleMessage =
        LookUp<TnvdaController_brailleMessage>(*FSystem, Controller, "nvdaController_brailleMessage");
    nvdaController_cancelSpeech =
        LookUp<TnvdaController_cancelSpeech>(*FSystem, Controller, "nvdaController_cancelSpeech");
    nvdaController_testIfRunning =
        LookUp<TnvdaController_testIfRunning>(*FSystem, Controller, "nvdaController_testIfRunning");
}

TScreenReaderDriverNVDA::~TScreenReaderDriverNVDA()
{
    // Controller is nonzero only when FSystem was present, so FSystem is never dereferenced while
    // null here.
    if (Controller)
        FSystem->FreeControllerClient(Controller);
}

bool TScreenReaderDriverNVDA::IsActive()
{
    if (!nvdaController_testIfRunning)
        return false;
    // The window is checked first, so the client's running test is asked only while a window
    // exists.
    if (!FSystem->NvdaWindowExists())
        return false;
    return nvdaController_testIfRunning() == 0;
}

bool TScreenReaderDriverNVDA::Speak(const std::u16string& S, bool Interrupt)
{
    // An interruption that cannot silence NVDA would talk over it: then nothing is spoken.
    if (Interrupt && !Silence())
        return false;
    if (S.empty() || !nvdaController_speakText)
        return false;
    // S.c_str() is a null-terminated UTF-16 buffer that lives until the call returns.
    return nvdaController_speakText(S.c_str()) == 0;
}

bool TScreenReaderDriverNVDA::Braille(const std::u16string& S)
{
    if (S.empty() || !nvdaController_brailleMessage)
        return false;
    return nvdaController_brailleMessage(S.c_str()) == 0;
}

bool TScreenReaderDriverNVDA::Silence()
{
    if (!nvdaController_cancelSpeech)
        return false;
    return nvdaController_cancelSpeech() == 0;
}

bool TScreenReaderDriverNVDA::IsSpeaking()
{
    // The controller client offers no way to ask.
    return false;
}
