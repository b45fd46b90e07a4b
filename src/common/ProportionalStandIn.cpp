/*
 * Picks a proportional sans family from the installed fonts and registers it as Qt's substitute
 * for a missing family that would otherwise be drawn in a fixed-pitch font. ProportionalSansFamily
 * searches in three passes of falling preference, and PreferProportionalStandIn checks the family
 * before it asks for one.
 */
#include "common/ProportionalStandIn.h"

#include <QFont>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

QString ProportionalSansFamily()
{
    const QStringList families = QFontDatabase::families();
    const auto proportional = [](const QString& AFamily) {
        // Private families are left out as well as fixed-pitch ones, so only ordinary proportional
        // faces can be chosen.
        return !QFontDatabase::isFixedPitch(AFamily) && !QFontDatabase::isPrivateFamily(AFamily);
    };
    // Well-known sans faces first, then any family that calls itself sans, then any proportional one.
    for (const char* known : {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Nimbus Sans", "FreeSans"})
        if (families.contains(QLatin1String(known)) && proportional(QLatin1String(known)))
            return QLatin1String(known);
    const auto sans = [](const QString& AFamily) {
        return AFamily.contains(QLatin1String("Sans"), Qt::CaseInsensitive)
            && !AFamily.contains(QLatin1String("Mono"), Qt::CaseInsensitive);
    };
    for (const QString& family : families)
        if (sans(family) && proportional(family))
            return family;
    for (const QString& family : families)
        if (proportional(family))
            return family;
    // With no proportional family at all the answer is empty, and no substitution gets inserted.
    return {};
}

void PreferProportionalStandIn(const QString& AFamily)
{
    // Fonts can only be looked at once the program's GUI exists (not by static initialisers).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Installed families and families that already have substitutes are left alone, so an earlier
    // substitution is never overwritten and a second call changes nothing.
    if (AFamily.isEmpty() || QFontDatabase::hasFamily(AFamily) || !QFont::substitutes(AFamily).isEmpty())
        return;
    if (!QFontInfo(QFont(AFamily)).fixedPitch())
        return;
    const QString standIn = ProportionalSansFamily();
    if (!standIn.isEmpty())
        QFont::insertSubstitution(AFamily, standIn);
}
