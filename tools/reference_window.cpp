// The yardstick for Tickora's start-up figure: a bare Qt window that shows the same schedule rows
// (check box, time, sound) read from the same settings file, and nothing else.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTextStream>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: tickora-reference-window <Tickora.ini>\n";
        return 2;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tickora-Referenz"));
    window.resize(1200, 900);
    auto* list = new QTreeWidget(&window);
    list->setHeaderLabels({QStringLiteral("Zeit"), QStringLiteral("Sound")});
    list->setRootIsDecorated(false);
    window.setCentralWidget(list);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Item<n>=<active> | <hh:mm> | <sound file>
        static const QRegularExpression item(QStringLiteral("^Item\\d+=\\s*(\\d)\\s*\\|\\s*([^|]*?)\\s*\\|\\s*(.*?)\\s*$"));
        QList<QTreeWidgetItem*> rows;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QRegularExpressionMatch m = item.match(in.readLine());
            if (!m.hasMatch())
                continue;
            QString sound = m.captured(3);
            sound = sound.isEmpty() ? QStringLiteral("Kuckucksuhr (Standardsound)") : sound.section(u'.', 0, -2);
            auto* row = new QTreeWidgetItem({m.captured(2), sound});
            row->setCheckState(0, m.captured(1) == u"1" ? Qt::Checked : Qt::Unchecked);
            rows << row;
        }
        list->addTopLevelItems(rows);
        if (!rows.isEmpty())
            list->setCurrentItem(rows.front());
    }
    window.show();
    return app.exec();
}
