// The yardstick for Tickora's wake-up figure: a Qt program that has only an icon in the notification
// area and its menu, and no timer. What it wakes for at rest is what Qt and the desktop cost anyway.
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    // A plain square: the icon's look does not matter, only that one is there.
    QPixmap square(32, 32);
    square.fill(Qt::darkBlue);
    QMenu menu;
    menu.addAction(QStringLiteral("&Fenster wiederherstellen"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Beenden"), &app, &QApplication::quit);

    QSystemTrayIcon icon{QIcon(square)};
    icon.setToolTip(QStringLiteral("Tickora-Referenz"));
    icon.setContextMenu(&menu);
    icon.show();
    return app.exec();
}
