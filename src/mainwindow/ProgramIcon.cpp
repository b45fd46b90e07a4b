#include "mainwindow/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace {

// The picture of data/tickora.svg (the launcher's icon), drawn here at whatever size is asked for:
// a clock face with a sound wave leaving it. Drawing it needs neither the SVG module nor an image
// plugin, which would otherwise be loaded before the window can show.
void DrawClock(QPainter& APainter, const QRectF& ARect)
{
    const QColor navy(0x1d, 0x35, 0x57);
    const QColor paper(0xf1, 0xfa, 0xee);
    const QColor orange(0xf4, 0xa2, 0x61);
    const QColor red(0xe6, 0x39, 0x46);

    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.translate(ARect.topLeft());
    APainter.scale(ARect.width() / 128.0, ARect.height() / 128.0);

    APainter.setPen(Qt::NoPen);
    APainter.setBrush(navy);
    APainter.drawRoundedRect(QRectF(4, 4, 120, 120), 24, 24);

    APainter.setPen(QPen(orange, 6));
    APainter.setBrush(paper);
    APainter.drawEllipse(QPointF(54, 66), 40, 40);

    QPen ticks(navy, 4, Qt::SolidLine, Qt::RoundCap);
    APainter.setPen(ticks);
    APainter.drawLine(QPointF(54, 32), QPointF(54, 38));
    APainter.drawLine(QPointF(54, 94), QPointF(54, 100));
    APainter.drawLine(QPointF(20, 66), QPointF(26, 66));
    APainter.drawLine(QPointF(82, 66), QPointF(88, 66));

    ticks.setWidthF(6);
    APainter.setPen(ticks);
    APainter.drawLine(QPointF(54, 66), QPointF(54, 42));
    ticks.setWidthF(5);
    APainter.setPen(ticks);
    APainter.drawLine(QPointF(54, 66), QPointF(72, 76));

    APainter.setPen(Qt::NoPen);
    APainter.setBrush(red);
    APainter.drawEllipse(QPointF(54, 66), 5, 5);

    // Two arcs to the right of the face: the sound.
    APainter.setPen(QPen(orange, 6, Qt::SolidLine, Qt::RoundCap));
    APainter.setBrush(Qt::NoBrush);
    // Each arc runs from (X, 66 - Half) to (X, 66 + Half) on a circle of the given radius.
    const struct {
        double X, Half, Radius;
    } arcs[] = {{98, 16, 20}, {108, 28, 34}};
    for (const auto& a : arcs) {
        const double centreX = a.X - std::sqrt(a.Radius * a.Radius - a.Half * a.Half);
        const double sweep = std::asin(a.Half / a.Radius) * 180.0 / M_PI;
        const QRectF circle(centreX - a.Radius, 66 - a.Radius, 2 * a.Radius, 2 * a.Radius);
        QPainterPath arc;
        arc.arcMoveTo(circle, sweep);
        arc.arcTo(circle, sweep, -2 * sweep);
        APainter.drawPath(arc);
    }

    APainter.setPen(Qt::NoPen);
    APainter.setBrush(red);
    APainter.drawRoundedRect(QRectF(38, 14, 32, 10), 4, 4);
    APainter.restore();
}

class TClockIconEngine : public QIconEngine {
public:
    void paint(QPainter* APainter, const QRect& ARect, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(ARect.width(), ARect.height());
        DrawClock(*APainter, QRectF(ARect.x() + (ARect.width() - side) / 2.0, ARect.y() + (ARect.height() - side) / 2.0,
                                    side, side));
    }

    QPixmap pixmap(const QSize& ASize, QIcon::Mode AMode, QIcon::State AState) override
    {
        const QString key = QStringLiteral("tickora-icon-%1x%2").arg(ASize.width()).arg(ASize.height());
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap))
            return pixmap;
        pixmap = QPixmap(ASize);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), ASize), AMode, AState);
        }
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    QIconEngine* clone() const override { return new TClockIconEngine; }
    QString key() const override { return QStringLiteral("TickoraClock"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                QSize(128, 128)};
    }
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new TClockIconEngine);
}
