#pragma once

#include <QCollator>
#include <QString>

// Case-insensitive comparison by the user's locale, used for every sort the user sees.
class TLocaleOrder {
public:
    TLocaleOrder();

    int Compare(const QString& A, const QString& B) const { return FCollator.compare(A, B); }

    // Sort keys compare like the texts and make sorting long lists cheap. Qt's keys for the
    // C locale keep case, so there Compare has to be used instead.
    bool HasSortKeys() const { return FHasSortKeys; }
    QCollatorSortKey SortKey(const QString& AText) const { return FCollator.sortKey(AText); }

private:
    QCollator FCollator;
    bool FHasSortKeys = false;
};
