/*
 * Maps the thread model onto CoInitializeEx's flags and sorts its result into three cases. S_FALSE
 * also counts as an initialisation that must be undone.
 */
#include "screenreader/ComInitialization.h"

#include <objbase.h>

TComInitResult ComInitialize(TComThreadModel AModel)
{
    const DWORD model = AModel == TComThreadModel::ctApartment ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED;
    const HRESULT result = CoInitializeEx(nullptr, model);
    if (result == S_OK)
        return TComInitResult::ciInitialized;
    if (result == S_FALSE)
        return TComInitResult::ciAlreadyInitialized;
    // Any other result, such as a different model already chosen on this thread, leaves nothing to
    // undo.
    return TComInitResult::ciFailed;
}

void ComUninitialize()
{
    CoUninitialize();
}
