#include "dialogs/WidgetMessageBoxes.h"

#include "common/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QString& Title()
{
    static QString title = QStringLiteral("Tickora");
    return title;
}

TMessageAnswer ShowWidgetMessage(TMessageKind AKind, const QString& AText)
{
    QWidget* parent = QApplication::activeWindow();
    const QString& title = Title();
    // Windows' message texts break lines with CR LF; a box shows a plain line break.
    QString text = AText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Some texts break with a lone carriage return, which a box would not show as a break.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    switch (AKind) {
    case TMessageKind::mkQuestion:
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                == QMessageBox::Yes
            ? TMessageAnswer::maYes
            : TMessageAnswer::maNo;
    case TMessageKind::mkWarningQuestion:
        return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                == QMessageBox::Yes
            ? TMessageAnswer::maYes
            : TMessageAnswer::maNo;
    case TMessageKind::mkError:
        QMessageBox::critical(parent, title, text);
        break;
    case TMessageKind::mkWarning:
        QMessageBox::warning(parent, title, text);
        break;
    case TMessageKind::mkInformation:
        QMessageBox::information(parent, title, text);
        break;
    }
    return TMessageAnswer::maOk;
}
} // namespace

void InstallWidgetMessageHandler(const QString& ATitle)
{
    Title() = ATitle;
    SetMessageHandler(ShowWidgetMessage);
}
