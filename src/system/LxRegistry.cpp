/*
 * Converts between the relay store's values and the running instance's calls. A sending instance
 * builds a TRegistrySettings and writes its non-empty fields with WriteRegistrySettings. The
 * running instance takes them, together with callers' waiting requests, with ReadRegistrySettings.
 * RunRegistryCommand hands one command to the TRelayReceiver, and RunRelayRequest carries out a
 * waiting request and writes its answer back.
 */
#include "system/LxRegistry.h"

#include "system/RelayStore.h"
#include "system/SystemTexts.h"

namespace {

bool IsBlank(char16_t AChar)
{
    // Every code unit up to and including the space counts as blank, so tabs, line breaks and
    // other control characters are trimmed along with spaces.
    return AChar <= u' ';
}

} // namespace

std::u16string TrimBlanks(const std::u16string& AText)
{
    std::size_t first = 0;
    std::size_t last = AText.size();
    while (first < last && IsBlank(AText[first]))
        ++first;
    while (last > first && IsBlank(AText[last - 1]))
        --last;
    return AText.substr(first, last - first);
}

std::u16string ParametersToText(const std::u16string& AText, const std::vector<std::u16string>& AProgramParameters)
{
    if (!AText.empty())
        return AText;
    std::u16string result;
    for (std::size_t i = 0; i < AProgramParameters.size(); ++i) {
        const std::u16string parameter = TrimBlanks(AProgramParameters[i]);
        if (parameter.empty())
            continue;
        result += parameter;
        // The separator test looks at the index, not at whether a later parameter survives
        // trimming, so ["a", " "] gives "a|".
        if (i + 1 < AProgramParameters.size())
            result += u'|';
    }
    return result;
}

std::u16string ParametersToText(const std::u16string& AText)
{
    if (!AText.empty())
        return AText;
    return ParametersToText(AText, ProgramParameters());
}

TRegistrySettings MakeRegistrySettings(const std::u16string& AParameters, const std::u16string& ASetFocus,
                                       const std::u16string& AClose)
{
    return TRegistrySettings{AParameters, ASetFocus, AClose, {}};
}

TRegistrySettings MakeSetFocusSettings(const std::u16string& AText)
{
    // "1" only makes the field non-empty; RunRegistryCommand tests emptiness and passes no text to
    // RelaySetFocus.
    return TRegistrySettings{{}, AText.empty() ? std::u16string(u"1") : AText, {}, {}};
}

bool WriteRegistrySettings(const std::u16string& AAppName, const TRegistrySettings& ASettings)
{
    // With nothing to relay the store is never opened, so no store is created for an empty
    // request.
    if (ASettings.Parameters.empty() && ASettings.SetFocus.empty() && ASettings.Close.empty())
        return true;
    const std::unique_ptr<TRelayStore> store = OpenRelayStore(AAppName, true);
    if (!store)
        return false;
    const std::pair<const char16_t*, const std::u16string*> values[] = {
        {kRelayValueParameters, &ASettings.Parameters},
        {kRelayValueSetFocus, &ASettings.SetFocus},
        {kRelayValueClose, &ASettings.Close},
    };
    for (const auto& [name, text] : values) {
        // Empty fields are skipped, and the first failed write ends the loop; values written
        // before it stay in the store.
        if (!text->empty() && !store->WriteValue(name, *text))
            return false;
    }
    return true;
}

bool ReadRegistrySettings(const std::u16string& AAppName, TRegistrySettings& ASettings)
{
    // Cleared first so that a false answer never carries values from an earlier read.
    ASettings = TRegistrySettings{};
    const std::unique_ptr<TRelayStore> store = OpenRelayStore(AAppName, false);
    if (!store)
        return false;
    const std::pair<const char16_t*, std::u16string*> values[] = {
        {kRelayValueParameters, &ASettings.Parameters},
        {kRelayValueSetFocus, &ASettings.SetFocus},
        {kRelayValueClose, &ASettings.Close},
    };
    bool found = false;
    for (const auto& [name, text] : values) {
        // A value that is no text ends the read at once, before the callers' requests are taken
        // and before the store is removed.
        switch (store->TakeValue(name, *text)) {
        case TRelayStore::TTakeResult::trMissing:
            break;
        case TRelayStore::TTakeResult::trTaken:
            found = true;
            break;
        case TRelayStore::TTakeResult::trNotText:
            return false;
        }
    }
    // A command that is no text is left alone; the others are all carried out.
    const std::size_t before = ASettings.Commands.size();
    TakeRelayRequests(*store, ASettings.Commands);
    found = found || ASettings.Commands.size() > before;
    store->DeleteIfEmpty();
    return found;
}

TRegistrySettings FirstRegistryCommand(const TRegistrySettings& ASettings)
{
    if (!ASettings.Parameters.empty())
        return TRegistrySettings{ASettings.Parameters, {}, {}, {}};
    if (!ASettings.SetFocus.empty())
        return TRegistrySettings{{}, ASettings.SetFocus, {}, {}};
    if (!ASettings.Close.empty())
        return TRegistrySettings{{}, {}, ASettings.Close, {}};
    return TRegistrySettings{};
}

void RunRelayRequest(TRelayReceiver* AAppHandle, const std::u16string& AAppName, const TRelayRequest& ARequest)
{
    // With no window the caller still gets an answer: exit code 1 and the text that the program is
    // ending. If an answer cannot be written, only one with exit code 0 is retried, with the short
    // "Erledigt."; a failed answer is not written again.
    const TRelayAnswer answer = AAppHandle ? AAppHandle->RelayCommand(ARequest.Words)
                                           : TRelayAnswer{1, SystemTexts::translate("LxRegistry", "Tickora wird gerade beendet.")};
    // An answer too long for the store still tells the caller that the command ran.
    if (!WriteRelayAnswer(AAppName, ARequest.Token, answer) && answer.ExitCode == 0)
        WriteRelayAnswer(AAppName, ARequest.Token, TRelayAnswer{0, SystemTexts::translate("LxRegistry", "Erledigt.")});
}

void SendParameters(TRelayReceiver* AWindow, const std::u16string& AText)
{
    if (!AWindow)
        return;
    // Trimming after ParametersToText means a given text of only blanks sends nothing.
    const std::u16string text = TrimBlanks(ParametersToText(AText));
    if (!text.empty())
        AWindow->RelayParameters(text);
}

void RunRegistryCommand(TRelayReceiver* AAppHandle, const std::u16string& AParameters, const std::u16string& ASetFocus,
                        const std::u16string& AClose)
{
    if (!AAppHandle)
        return;
    // Only one command runs, in the order Parameters, SetFocus, Close, so a focus or close request
    // that comes with parameters is dropped.
    if (!AParameters.empty())
        SendParameters(AAppHandle, AParameters);
    else if (!ASetFocus.empty())
        AAppHandle->RelaySetFocus();
    else if (!AClose.empty())
        AAppHandle->RelayClose();
}
