/*
 * Turns stored colour numbers into QColors and back. A number whose high byte is FF is a system
 * colour: its low byte picks a palette role. Any other number packs red, green and blue in its low
 * three bytes. NumberFromColor packs only those three, so its result never has the high byte FF.
 */
#include "common/ColorNumbers.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
QColor SystemColor(int AIndex)
{
    // Without a QGuiApplication, a default-constructed QPalette supplies the colours.
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (AIndex) {
    case 4: // menu
    case 5: // window
        return palette.color(QPalette::Base);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 7: // menu text
    case 8: // window text
    default:
        return palette.color(QPalette::Text);
    }
}
} // namespace

QColor ColorFromNumber(int AColor)
{
    const auto bits = static_cast<unsigned>(AColor);
    // For example, clWindow (0xFF000005) gives SystemColor(5), the palette's Base. 0x0000FF gives
    // red 255.
    if ((bits & 0xFF000000u) == 0xFF000000u)
        return SystemColor(static_cast<int>(bits & 0xFFu));
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

int NumberFromColor(const QColor& AColor)
{
    // Alpha is dropped. Components of 0 to 255 give at most 0xFFFFFF, never a system number.
    return AColor.red() + 256 * AColor.green() + 65536 * AColor.blue();
}
