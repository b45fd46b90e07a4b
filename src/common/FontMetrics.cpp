/*
 * Turns a font into pixel sizes for laying out controls: text height and width come from Qt's font
 * metrics of the given font, or of the system title font when none is given, and a control's
 * height adds a fixed margin for its kind. Every measure answers 0 while no application object
 * exists, and the control height then builds on FallbackTextHeight instead.
 */
#include "common/FontMetrics.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

namespace {
// Metrics need the application's font machinery; without it nothing can be measured.
bool CanMeasure()
{
    return QGuiApplication::instance() != nullptr;
}

QFont FontOrTitleFont(const QFont* AFont)
{
    return AFont ? *AFont : QFontDatabase::systemFont(QFontDatabase::TitleFont);
}
} // namespace

int MeasureTextHeight(const QFont* AFont)
{
    if (!CanMeasure())
        return 0;
    const int height = QFontMetrics(FontOrTitleFont(AFont)).height();
    // Negative metrics are clamped, so callers only ever see 0 or a positive size.
    return height > 0 ? height : 0;
}

int MeasureTextWidth(const QFont* AFont, const QString& AText)
{
    if (AText.isEmpty() || !CanMeasure())
        return 0;
    const int width = QFontMetrics(FontOrTitleFont(AFont)).horizontalAdvance(AText);
    return width > 0 ? width : 0;
}

int ControlHeightForTextHeight(int ATextHeight, TControlKind AKind)
{
    // For example, a text height of 15 gives a button 27 and an edit 23, while an unmeasured 0
    // gives an edit 12 + 8 = 20.
    const int h = ATextHeight > 0 ? ATextHeight : FallbackTextHeight;
    switch (AKind) {
    case TControlKind::ckEdit:
        return h + 8;
    case TControlKind::ckButton:
        return h + 12;
    case TControlKind::ckStatusBar:
        return h + 6;
    case TControlKind::ckCheckBox:
        return h + 8;
    case TControlKind::ckOther:
        break;
    }
    return h;
}

int MeasureControlHeight(const QFont* AFont, TControlKind AKind)
{
    return ControlHeightForTextHeight(MeasureTextHeight(AFont), AKind);
}

int MeasureCaptionWidth(const QFont* AFont, const QString& AText)
{
    // The trailing blank adds one space's width, so a measurable font never yields 0, even for an
    // empty caption.
    return MeasureTextWidth(AFont, AText + QLatin1Char(' '));
}
