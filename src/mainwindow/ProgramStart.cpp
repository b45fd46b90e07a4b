#include "mainwindow/ProgramStart.h"

#include "common/Clock.h"
#include "system/Autostart.h"

#include <QDateTime>

#include <cmath>

bool IsHiddenStart(const QStringList& AArguments)
{
    return AArguments.size() > 1
        && AArguments.at(1).compare(QString::fromStdU16String(SystemStartupParameter), Qt::CaseInsensitive) == 0;
}

bool ApplyTestClockOffset(const QString& AValue)
{
    bool ok = false;
    const double seconds = AValue.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds))
        return false;
    const qint64 milliseconds = std::llround(seconds * 1000.0);
    Clock::SetNowFunction(
        [milliseconds] { return FromQDateTime(QDateTime::currentDateTime().addMSecs(milliseconds)); });
    return true;
}
