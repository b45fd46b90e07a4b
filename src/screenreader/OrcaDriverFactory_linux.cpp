/*
 * Supplies the facade with a factory that builds an Orca driver with the given name and
 * capabilities, as a base-class pointer.
 */
#include "screenreader/OrcaDriverFactory.h"

#include "screenreader/ScreenReaderDriverOrca.h"

TSprachausgabe::TDriverFactory OrcaDriverFactory()
{
    return [](const std::u16string& AName, bool ASpeech, bool ABraille) {
        return std::unique_ptr<TScreenReaderDriver>(std::make_unique<TScreenReaderDriverOrca>(AName, ASpeech, ABraille));
    };
}
