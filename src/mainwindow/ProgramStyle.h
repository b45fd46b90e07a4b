#pragma once

#include <QProxyStyle>

// The platform's style, with the menu bar's overflow arrow drawn here. Qt's own arrow is a picture
// file whose first reading loads every image format plugin, which held up the main window's
// appearance by several milliseconds for a button that the window's minimum width never shows.
class TProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap AStandardIcon, const QStyleOption* AOption = nullptr,
                       const QWidget* AWidget = nullptr) const override;
};
