#include "mainwindow/Haupt.h"

#include "dialogs/ProgramLook.h"
#include "schedule/MainSettings.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QDir>

bool TForm1_SP::LoadIni()
{
    TMainSettings settings;
    // Sizes the file does not give (or gives too small) leave the window's size as it is. The file
    // holds the outer size, frame included.
    settings.Width = frameGeometry().width();
    settings.Height = frameGeometry().height();
    settings.BackColor = BackColor;
    FontToSettings(MainFont, settings.Font);
    settings.Chime = FChime;
    const bool loaded = LoadSettingsFile(SettingsFilename(), settings, *FPlan, FSettingsFile);
    FChime = settings.Chime;
    // Mode and volume as read, also for a hidden start, where the icon's menu is all there is.
    PM_CtiPopup();
    if (!loaded)
        return false;

    // The size first: it is the size a maximised window returns to, and a resize ends maximising.
    SetOuterSize(QSize(settings.Width, settings.Height));
    if (settings.WindowState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() & ~Qt::WindowMaximized);
    MainFont = FontFromSettings(settings.Font);
    BackColor = settings.BackColor;
    SchriftartZuweisen();
    return true;
}

bool TForm1_SP::SaveIni()
{
    TMainSettings settings;
    settings.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    const QSize outer = PendingOuterSize().isValid() ? PendingOuterSize() : frameGeometry().size();
    settings.Width = outer.width();
    settings.Height = outer.height();
    settings.BackColor = BackColor;
    FontToSettings(MainFont, settings.Font);
    settings.Chime = FChime;
    return SaveSettingsFile(SettingsFilename(), settings, *FPlan, FSettingsFile);
}

bool TForm1_SP::SaveSettings(TSaveOccasion AOccasion)
{
    const bool saved = SaveIni();
    // Only a close on another's behalf goes on unattended; the user's own close may show a box.
    const bool boxAllowed = AOccasion != TSaveOccasion::soClosing;
    if (const QString copy = FSettingsFile.TakeKeptCopy(); !copy.isEmpty()) {
        const QStringList notTaken = FSettingsFile.TakeKeptReasons();
        const QString what = notTaken.isEmpty()
                                 ? QStringLiteral("Die Einstellungsdatei enthielt Einstellungen, die das Programm nicht geladen hatte.")
                                 : QStringLiteral("Die Einstellungsdatei enthielt, was das Programm nicht unverändert "
                                                  "übernehmen konnte: %1.")
                                       .arg(notTaken.join(QStringLiteral("; ")));
        Tell(TMessageKind::mkWarning,
             what + QStringLiteral(" Sie wurde vor dem Speichern als Kopie aufbewahrt:\n%1").arg(QDir::toNativeSeparators(copy)),
             boxAllowed);
    }
    const bool wasFailing = FSaveFailing;
    FSaveFailing = !saved;
    if (!saved && !wasFailing && !(AOccasion == TSaveOccasion::soCloseQuestion && isVisible()))
        Tell(TMessageKind::mkWarning,
             QStringLiteral("Die Einstellungen konnten nicht gespeichert werden!\n"
                            "Die Änderungen gelten weiter und werden beim nächsten gelungenen Speichern "
                            "mitgespeichert."),
             boxAllowed);
    if (FSaveFailing != wasFailing && !IsClosing)
        UpdateStatusBar(true);
    return saved;
}

void TForm1_SP::Tell(TMessageKind AKind, const QString& AText, bool ABoxAllowed)
{
    if (ABoxAllowed && isVisible() && !IsClosing) {
        ShowMessage(AKind, AText);
        return;
    }
    if (FSprachausgabe)
        FSprachausgabe->Output(QString(AText).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdU16String(), false);
}

void TForm1_SP::SetOuterSize(const QSize& AOuter)
{
    const QMargins frame = FrameMargins();
    resize(AOuter.width() - frame.left() - frame.right(), AOuter.height() - frame.top() - frame.bottom());
    // The frame is known only once the window manager has framed the window: until then the outer
    // size waits, and the frame is taken off when it appears.
    FPendingOuterSize = frame.isNull() ? AOuter : QSize();
}

QSize TForm1_SP::PendingOuterSize() const
{
    // Until framed, the window has the outer size as its own; once resized otherwise it no longer waits.
    return size() == FPendingOuterSize ? FPendingOuterSize : QSize();
}

void TForm1_SP::ApplyPendingOuterSize()
{
    if (FrameMargins().isNull())
        return;
    if (const QSize outer = PendingOuterSize(); outer.isValid())
        SetOuterSize(outer);
    FPendingOuterSize = QSize();
}

QMargins TForm1_SP::FrameMargins() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}
