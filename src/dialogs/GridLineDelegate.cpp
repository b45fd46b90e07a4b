/*
 * Each cell gets its bottom and right edges in the palette's Mid colour, and neighbouring cells'
 * edges join into a grid.
 */
#include "dialogs/GridLineDelegate.h"

#include <QPainter>

void TGridLineDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    QStyledItemDelegate::paint(APainter, AOption, AIndex);
    APainter->save();
    APainter->setPen(AOption.palette.color(QPalette::Mid));
    const QRect r = AOption.rect;
    APainter->drawLine(r.bottomLeft(), r.bottomRight());
    APainter->drawLine(r.topRight(), r.bottomRight());
    // Restoring keeps the grid pen from leaking into later painting.
    APainter->restore();
}
