#include "screenreader/ComInitialization.h"

// No COM here: nothing is initialised and nothing needs undoing.
TComInitResult ComInitialize(TComThreadModel)
{
    return TComInitResult::ciFailed;
}

void ComUninitialize()
{
}
