/*
 * Keeps a driver's name and capability flags. Output tries speech and braille one after the other.
 */
#include "screenreader/ScreenReaderDriver.h"

TScreenReaderDriver::TScreenReaderDriver(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille)
    : FName(AScreenReaderName)
    , FHasSpeech(ASpeech)
    , FHasBraille(ABraille)
{
}

TScreenReaderDriver::~TScreenReaderDriver() = default;

bool TScreenReaderDriver::Output(const std::u16string& S, bool Interrupt)
{
    // Both results are taken before they are combined, so braille is tried even when speaking
    // already worked.
    const bool spoken = Speak(S, Interrupt);
    const bool shown = Braille(S);
    return spoken || shown;
}
