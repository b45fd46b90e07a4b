/*
 * Draws the menu bar's overflow chevrons itself at 8, 16 and 32 pixels and leaves every other
 * standard icon to the proxied style.
 */
#include "mainwindow/ProgramStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <QPixmap>

namespace {

// "»" as two chevrons in the window text colour, pointing along the bar.
QIcon Chevrons(bool AHorizontal, const QColor& AColour)
{
    QIcon icon;
    for (const int size : {8, 16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // For the vertical bar, rotating 90 degrees and shifting by the side maps (x, y) to (size
        // - y, x), so the right-pointing chevrons point down and stay inside the pixmap.
        if (!AHorizontal) {
            painter.translate(size, 0);
            painter.rotate(90);
        }
        // The pen is one eighth of the side, at least 1: widths 1, 2 and 4 pixels.
        painter.setPen(QPen(AColour, std::max(1.0, size / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double s = size;
        for (const double x : {s * 0.2, s * 0.5}) {
            // At 16 pixels the chevrons run (3.2,4)-(7.2,8)-(3.2,12) and (8,4)-(12,8)-(8,12).
            const QPointF points[] = {{x, s * 0.25}, {x + s * 0.25, s * 0.5}, {x, s * 0.75}};
            painter.drawPolyline(points, 3);
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon TProgramStyle::standardIcon(StandardPixmap AStandardIcon, const QStyleOption* AOption,
                                  const QWidget* AWidget) const
{
    if (AStandardIcon == SP_ToolBarHorizontalExtensionButton || AStandardIcon == SP_ToolBarVerticalExtensionButton) {
        // The colour comes from the option's palette, else the widget's, else the style's standard
        // palette.
        const QPalette palette = AOption ? AOption->palette : AWidget ? AWidget->palette() : standardPalette();
        return Chevrons(AStandardIcon == SP_ToolBarHorizontalExtensionButton, palette.color(QPalette::WindowText));
    }
    return QProxyStyle::standardIcon(AStandardIcon, AOption, AWidget);
}
