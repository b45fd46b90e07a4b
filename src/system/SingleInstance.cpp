#include "system/SingleInstance.h"

#include "system/LxRegistry.h"
#include "system/RelayStore.h"
#include "system/SystemTexts.h"
#include "system/WindowLookup.h"

bool SingleInstanceCheck(const TSingleInstanceLock& ALock, const std::u16string& ACaption,
                         const std::u16string& AAppName, std::u16string* AProblem)
{
    if (AProblem)
        AProblem->clear();
    if (!ALock.AlreadyExisted())
        return true;
    // Without the window the running instance is still starting; its watcher would discard the
    // request anyway, so nothing is written.
    if (FindWindowByCaption(ACaption) != 0 && !WriteRegistrySettings(AAppName, MakeSetFocusSettings({})) && AProblem)
        *AProblem = SystemTexts::Filled(
            SystemTexts::translate("SingleInstance", "Tickora läuft schon, kann aber nicht nach vorn geholt werden. %1"),
            {RelayStoreProblem(AAppName)});
    return false;
}
