/*
 * Computes the panel rectangles in one of two ways: equal shares when every panel fits one, else
 * rows filled in order, each as high as the most lines any of its panels needs. StatusBarHeight
 * then takes the lowest rectangle's bottom.
 */
#include "mainwindow/StatusBarLayout.h"

#include <algorithm>

QList<QRect> ArrangeStatusPanels(const QList<TStatusPanelNeed>& ANeeds, int ABarWidth, int ALineHeight,
                                 int ATextHeight, const std::function<int(int APanel, int AWidth)>& ALines)
{
    QList<QRect> panels;
    const int count = static_cast<int>(ANeeds.size());
    if (count == 0)
        return panels;
    // Four panels take a quarter each, as in a small font.
    const int share = ABarWidth * (100 / count) / 100;
    const bool sharesFit = std::all_of(ANeeds.begin(), ANeeds.end(),
                                       [share](const TStatusPanelNeed& ANeed) { return ANeed.Width <= share; });
    if (sharesFit) {
        for (int i = 0; i < count; ++i)
            panels.append(QRect(i * share, 0, i < count - 1 ? share : ABarWidth - (count - 1) * share, ALineHeight));
        return panels;
    }

    int top = 0;
    for (int first = 0; first < count;) {
        // As many panels as fit by their needs; at least one.
        int last = first;
        int used = ANeeds[first].Width;
        while (last + 1 < count && used + ANeeds[last + 1].Width <= ABarWidth)
            used += ANeeds[++last].Width;
        const int inRow = last - first + 1;
        // Example: bar 500, needs 300, 150, 200: the first row holds 300 and 150, spare is 50 / 2
        // = 25, so the widths are 325 and 175, the last taking the rest; 200 goes to a second row.
        const int spare = std::max(0, ABarWidth - used) / inRow;
        int left = 0;
        int rowHeight = ALineHeight;
        QList<QRect> row;
        for (int i = first; i <= last; ++i) {
            const int width = i == last ? ABarWidth - left : ANeeds[i].Width + spare;
            const int lines = std::max(1, ALines(i, width));
            // A row is as high as its panel that wraps onto the most lines needs.
            rowHeight = std::max(rowHeight, ALineHeight + (lines - 1) * ATextHeight);
            row.append(QRect(left, top, width, 0));
            left += width;
        }
        for (QRect& rect : row) {
            rect.setHeight(rowHeight);
            panels.append(rect);
        }
        top += rowHeight;
        first = last + 1;
    }
    return panels;
}

int StatusBarHeight(const QList<QRect>& APanels, int ALineHeight)
{
    int bottom = 0;
    for (const QRect& rect : APanels)
        bottom = std::max(bottom, rect.y() + rect.height());
    return std::max(bottom, ALineHeight);
}
