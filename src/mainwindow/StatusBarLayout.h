#pragma once

#include <QList>
#include <QRect>

#include <functional>

// How the status bar's panels share its width. While every panel's text fits an equal share (a
// quarter of four), each gets that share (the last the rest). Otherwise they go in their order into rows, as many to a row as
// fit by what they hold, and each row shares its spare width evenly; a panel wider than the whole
// bar has a row of its own and wraps its text onto more lines.
struct TStatusPanelNeed {
    int Width = 0; // the panel's text on one line, with the panel's frame and margins
};

// ALines answers how many lines the panel's text takes at a width; ALineHeight is one line's
// height with the bar's addend. Answers a rectangle per panel within the bar.
QList<QRect> ArrangeStatusPanels(const QList<TStatusPanelNeed>& ANeeds, int ABarWidth, int ALineHeight,
                                 int ATextHeight, const std::function<int(int APanel, int AWidth)>& ALines);
// The bar's height for the arranged panels.
int StatusBarHeight(const QList<QRect>& APanels, int ALineHeight);
