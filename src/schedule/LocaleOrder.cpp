/*
 * Sets up a case-insensitive collator for the current locale and tests whether its sort keys
 * ignore case.
 */
#include "schedule/LocaleOrder.h"

#include <QLocale>

TLocaleOrder::TLocaleOrder()
    : FCollator(QLocale())
{
    FCollator.setCaseSensitivity(Qt::CaseInsensitive);
    FHasSortKeys = FCollator.locale().language() != QLocale::C
                   && FCollator.sortKey(QStringLiteral("a")).compare(FCollator.sortKey(QStringLiteral("A"))) == 0;
}
