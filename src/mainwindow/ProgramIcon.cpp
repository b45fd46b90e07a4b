#include "mainwindow/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap ClockFace(int ASize)
{
    QPixmap pixmap(ASize, ASize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = ASize;
    const QPointF centre(s / 2, s / 2);
    const double radius = s / 2 - s / 16;
    painter.setPen(QPen(QColor(0x20, 0x3a, 0x6b), std::max(1.0, s / 14)));
    painter.setBrush(QColor(0xf7, 0xf3, 0xe3));
    painter.drawEllipse(centre, radius, radius);
    // Hands at ten past ten.
    painter.setPen(QPen(QColor(0x20, 0x3a, 0x6b), std::max(1.0, s / 12), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(-radius * 0.45, -radius * 0.25));
    painter.drawLine(centre, centre + QPointF(radius * 0.35, -radius * 0.6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc0, 0x39, 0x2b));
    painter.drawEllipse(centre, s / 14, s / 14);
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    // The program's own picture where the SVG support is installed, else the same idea drawn here.
    const QIcon drawing(QStringLiteral(":/tickora.svg"));
    if (!drawing.pixmap(32, 32).isNull())
        return drawing;
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(ClockFace(size));
    return icon;
}
