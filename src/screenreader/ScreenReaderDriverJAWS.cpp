/*
 * Drives JAWS through an automation object got from a TJawsSystem, which also reports whether
 * JAWS's window exists and wraps COM start-up. CreateController initialises COM on the calling
 * thread and makes the object if there is none. ReleaseController drops the object and undoes
 * every counted COM initialisation. IsActive picks between the two at each detection. Speak and
 * Braille need an object, and succeed only when the call's status is non-negative and JAWS's own
 * result is the automation true value.
 */
#include "screenreader/ScreenReaderDriverJAWS.h"

#include <algorithm>

namespace {

// The automation boolean true; 0 is passed for false, as in a Speak that does not interrupt.
constexpr std::int16_t AutomationTrue = -1;

bool Succeeded(std::int32_t AStatus)
{
    // Negative statuses are failures and zero or positive ones are successes, as with COM result
    // codes.
    return AStatus >= 0;
}

} // namespace

TScreenReaderDriverJAWS::TScreenReaderDriverJAWS(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille,
                                                 std::unique_ptr<TJawsSystem> ASystem)
    : TScreenReaderDriver(AScreenReaderName, ASpeech, ABraille)
    , FSystem(std::move(ASystem))
{
    // If CreateAutomation yields nothing here, IsActive tries again at a later detection.
    CreateController();
}

TScreenReaderDriverJAWS::~TScreenReaderDriverJAWS()
{
    ReleaseController();
}

bool TScreenReaderDriverJAWS::JawsWindowExists()
{
    return FSystem && FSystem->JawsWindowExists();
}

void TScreenReaderDriverJAWS::CreateController()
{
    if (!FSystem)
        return;
    // "Already initialised" still raises COM's count on this thread, so it is undone like a new one.
    if (FSystem->ComInitialize() != TComInitResult::ciFailed)
        ++FComInitialisations;
    if (!Controller)
        Controller = FSystem->CreateAutomation();
}

void TScreenReaderDriverJAWS::ReleaseController()
{
    Controller.reset();
    // Each ComInitialize that did not fail in CreateController is matched by one uninitialisation
    // here, so create and release cycles leave COM's count on this thread where it was.
    for (; FComInitialisations > 0; --FComInitialisations)
        FSystem->ComUninitialize();
}

bool TScreenReaderDriverJAWS::IsActive()
{
    // No window, so the object is dropped, and a JAWS started later gets a fresh one from
    // CreateController.
    if (!JawsWindowExists()) {
        ReleaseController();
        return false;
    }
    if (!Controller)
        CreateController();
    return Controller != nullptr;
}

bool TScreenReaderDriverJAWS::Speak(const std::u16string& S, bool Interrupt)
{
    if (S.empty() || !Controller)
        return false;
    std::int16_t result = 0;
    // Interrupt becomes -1 or 0, and result receives JAWS's own answer beside the call's status.
    const std::int32_t status = Controller->SayString(S, Interrupt ? AutomationTrue : 0, result);
    return Succeeded(status) && result == AutomationTrue;
}

std::u16string TScreenReaderDriverJAWS::BrailleCall(const std::u16string& S)
{
    std::u16string text = S;
    // For example, say "Hi" becomes BrailleString("say 'Hi'").
    std::replace(text.begin(), text.end(), u'"', u'\'');
    return u"BrailleString(\"" + text + u"\")";
}

bool TScreenReaderDriverJAWS::Braille(const std::u16string& S)
{
    if (S.empty() || !Controller)
        return false;
    std::int16_t result = 0;
    const std::int32_t status = Controller->RunFunction(BrailleCall(S), result);
    return Succeeded(status) && result == AutomationTrue;
}

bool TScreenReaderDriverJAWS::Silence()
{
    if (!Controller)
        return false;
    // Only the status decides, because StopSpeech hands back no result of its own.
    return Succeeded(Controller->StopSpeech());
}

bool TScreenReaderDriverJAWS::IsSpeaking()
{
    // JAWS offers no way to ask.
    return false;
}
