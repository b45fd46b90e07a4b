/*
 * Speaks a text through the screen reader facade first, queued without interrupting. Only when the
 * facade does not take the text does it use the direct speech service.
 */
#include "screenreader/SpeechRoute.h"

#include "screenreader/Sprachausgabe.h"

TSpeechRoute::TSpeechRoute(TSprachausgabe* AScreenReader)
    : FScreenReader(AScreenReader)
{
}

TSpeechRoute::~TSpeechRoute() = default;

bool TSpeechRoute::Say(const std::u16string& S)
{
    if (S.empty())
        return false;
    if (FScreenReader && FScreenReader->Output(S, false))
        return true;
    return FDirect.Say(S);
}
