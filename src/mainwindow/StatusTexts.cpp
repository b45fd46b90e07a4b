/*
 * Builds the translated texts of the status panels and the tray hint from a time, a chime mode, a
 * file name or a volume. It also tells when a clock timer should fire next so that its text shows
 * a new second.
 */
#include "mainwindow/StatusTexts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// "hh:mm:ss" with ":" whatever the locale.
QString TimeText(TDateTime ANow)
{
    // Each field is padded to two digits: 9 seconds becomes 09.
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
        return QCoreApplication::translate("StatusTexts", "60 Min.");
    case TSoundModus::sm30Min:
        return QCoreApplication::translate("StatusTexts", "30 Min.");
    case TSoundModus::sm15Min:
        return QCoreApplication::translate("StatusTexts", "15 Min.");
    case TSoundModus::smNurPlan:
        break;
    }
    // Nur Plan and any value not listed above share this text.
    return QCoreApplication::translate("StatusTexts", "Nur Plan");
}

} // namespace

QString ClockPanelText(TDateTime ANow)
{
    return QCoreApplication::translate("StatusTexts", "Zeit: %1").arg(TimeText(ANow));
}

QString UnsavedClockPanelText(TDateTime ANow)
{
    return QCoreApplication::translate("StatusTexts", "Nicht gespeichert! %1").arg(ClockPanelText(ANow));
}

QString SignalPanelText(TSoundModus AModus, bool AQuiet)
{
    // The quiet state first: a narrow panel cuts the mode, not the news that the chime is silent.
    const QString text = AQuiet ? QCoreApplication::translate("StatusTexts", "Ruhezeit, Signal: %1")
                                : QCoreApplication::translate("StatusTexts", "Signal: %1");
    return text.arg(ModusShortName(AModus));
}

QString StandardSoundPanelText(const QString& AFilename)
{
    // Only the name without folder and without the last extension is shown: a path ending in
    // Kuckucksuhr.wav gives Kuckucksuhr.
    return QCoreApplication::translate("StatusTexts", "Standardsound: %1")
        .arg(QFileInfo(AFilename).completeBaseName());
}

QString VolumePanelText(int AVolume)
{
    return QCoreApplication::translate("StatusTexts", "Lautstärke: %1%").arg(AVolume);
}

QString TrayHintText(const QString& ACaption, TDateTime ANow)
{
    return QCoreApplication::translate("StatusTexts", "%1 - (Zeit: %2)").arg(ACaption, TimeText(ANow));
}

int MsecsToNextClockSecond(TDateTime ANow)
{
    // Example: at 14:05:09.250 it answers 1000 - 250 + 5 = 755, so the timer fires at
    // 14:05:10.005; at exactly a whole second it waits 1005.
    constexpr int kAfterTheSecond = 5;
    // Rounded to the millisecond as the texts are, so both agree where the second begins.
    return 1000 - DecodeDateTime(ANow).MSec + kAfterTheSecond;
}
