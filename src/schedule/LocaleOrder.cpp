#include "schedule/LocaleOrder.h"

#include <QLocale>

TLocaleOrder::TLocaleOrder()
    : FCollator(QLocale())
{
    FCollator.setCaseSensitivity(Qt::CaseInsensitive);
}
