/*
 * Check-box indicators never fall below three quarters of the widget font's ascent; widgetless
 * queries and other metrics keep the base style's size.
 */
#include "dialogs/FontSizedIndicatorStyle.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

int TFontSizedIndicatorStyle::pixelMetric(PixelMetric AMetric, const QStyleOption* AOption, const QWidget* AWidget) const
{
    const int size = QProxyStyle::pixelMetric(AMetric, AOption, AWidget);
    if ((AMetric == PM_IndicatorWidth || AMetric == PM_IndicatorHeight) && AWidget)
        return std::max(size, QFontMetrics(AWidget->font()).ascent() * 3 / 4);
    return size;
}
