/*
 * Translates through QCoreApplication's installed translators; with no matching entry the source
 * text comes back.
 */
#include "system/SystemTexts.h"

#include <QCoreApplication>

namespace SystemTexts {

std::u16string translate(const char* AContext, const char* ASource)
{
    return QCoreApplication::translate(AContext, ASource).toStdU16String();
}

} // namespace SystemTexts
