#pragma once

#include <QProxyStyle>

// Check boxes that grow with the chosen font, so that a large font does not leave them tiny.
class TFontSizedIndicatorStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric AMetric, const QStyleOption* AOption, const QWidget* AWidget) const override;
};
