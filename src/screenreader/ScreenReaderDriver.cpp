#include "screenreader/ScreenReaderDriver.h"

TScreenReaderDriver::TScreenReaderDriver(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille)
    : FName(AScreenReaderName)
    , FHasSpeech(ASpeech)
    , FHasBraille(ABraille)
{
}

TScreenReaderDriver::~TScreenReaderDriver() = default;
