#include "mainwindow/StatusTexts.h"

#include <QFileInfo>

namespace {

// "hh:mm:ss" with ":" whatever the locale.
QString TimeText(TDateTime ANow)
{
    const TDateTimeParts parts = DecodeDateTime(ANow);
    return QStringLiteral("%1:%2:%3")
        .arg(parts.Hour, 2, 10, QLatin1Char('0'))
        .arg(parts.Minute, 2, 10, QLatin1Char('0'))
        .arg(parts.Second, 2, 10, QLatin1Char('0'));
}

QString ModusShortName(TSoundModus AModus)
{
    switch (AModus) {
    case TSoundModus::sm60Min:
        return QStringLiteral("60 Min.");
    case TSoundModus::sm30Min:
        return QStringLiteral("30 Min.");
    case TSoundModus::sm15Min:
        return QStringLiteral("15 Min.");
    case TSoundModus::smNurPlan:
        break;
    }
    return QStringLiteral("Nur Plan");
}

} // namespace

QString ClockPanelText(TDateTime ANow)
{
    return QStringLiteral("Zeit: ") + TimeText(ANow);
}

QString UnsavedClockPanelText(TDateTime ANow)
{
    return QStringLiteral("Nicht gespeichert! ") + ClockPanelText(ANow);
}

QString SignalPanelText(TSoundModus AModus, bool AQuiet)
{
    // The quiet state first: a narrow panel cuts the mode, not the news that the chime is silent.
    return (AQuiet ? QStringLiteral("Ruhezeit, Signal: ") : QStringLiteral("Signal: ")) + ModusShortName(AModus);
}

QString StandardSoundPanelText(const QString& AFilename)
{
    return QStringLiteral("Standardsound: ") + QFileInfo(AFilename).completeBaseName();
}

QString VolumePanelText(int AVolume)
{
    return QStringLiteral("Lautstärke: %1%").arg(AVolume);
}

QString TrayHintText(const QString& ACaption, TDateTime ANow)
{
    return QStringLiteral("%1 - (Zeit: %2)").arg(ACaption, TimeText(ANow));
}

int MsecsToNextClockSecond(TDateTime ANow)
{
    constexpr int kAfterTheSecond = 5;
    // Rounded to the millisecond as the texts are, so both agree where the second begins.
    return 1000 - DecodeDateTime(ANow).MSec + kAfterTheSecond;
}
