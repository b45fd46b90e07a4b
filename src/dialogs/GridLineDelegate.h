#pragma once

#include <QStyledItemDelegate>

// Grid lines between rows and columns, as a report-style list shows them and Qt's item views do not.
class TGridLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
};
