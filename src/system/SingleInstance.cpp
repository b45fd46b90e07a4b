#include "system/SingleInstance.h"

#include "system/LxRegistry.h"
#include "system/WindowLookup.h"

bool SingleInstanceCheck(const TSingleInstanceLock& ALock, const std::u16string& ACaption,
                         const std::u16string& AAppName)
{
    if (!ALock.AlreadyExisted())
        return true;
    // Without the window the running instance is still starting; its watcher would discard the
    // request anyway, so nothing is written. Whether the write worked is not looked at.
    if (FindWindowByCaption(ACaption) != 0)
        WriteRegistrySettings(AAppName, MakeSetFocusSettings({}));
    return false;
}
