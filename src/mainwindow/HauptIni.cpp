#include "mainwindow/Haupt.h"

#include "dialogs/WindowSetup.h"
#include "mainwindow/StatusTexts.h"
#include "schedule/MainSettings.h"
#include "schedule/Plan.h"
#include "schedule/ProgramFolders.h"
#include "schedule/ProgramValues.h"
#include "schedule/RescueNotes.h"
#include "schedule/ScheduleRunner.h"

#include <QDir>
#include <QSystemTrayIcon>

#include <utility>

namespace {

// Made where it is shown, in the language installed by then.
QString NotSavedText()
{
    return TForm1_SP::tr("Die Einstellungen konnten nicht gespeichert werden!\n"
                         "Die Änderungen gelten weiter und werden beim nächsten gelungenen "
                         "Speichern mitgespeichert.");
}

} // namespace

bool TForm1_SP::LoadIni()
{
    TMainSettings settings;
    // Sizes the file does not give (or gives too small) leave the window's size as it is. The file
    // holds the outer size, frame included.
    settings.Width = frameGeometry().width();
    settings.Height = frameGeometry().height();
    settings.BackColor = FLook.BackColor;
    FontToSettings(FLook.MainFont, settings.Font);
    settings.Chime = FRunner->Chime();
    const bool loaded = LoadSettingsFile(SettingsFilename(), settings, FRunner->Plan(), FSettingsFile);
    FRunner->SetChime(settings.Chime);
    FRunner->PlanChanged();
    FRunner->LoadTimers(settings.Timers);
    ZeigeKurzzeitwecker();
    FSprache = settings.Sprache;
    RefreshSpracheMarks();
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
    FLook.MainFont = FontFromSettings(settings.Font);
    FLook.BackColor = settings.BackColor;
    SchriftartZuweisen();
    return true;
}

void TForm1_SP::FillSettings(TMainSettings& ASettings) const
{
    ASettings.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    const QSize outer = PendingOuterSize().isValid() ? PendingOuterSize() : frameGeometry().size();
    ASettings.Width = outer.width();
    ASettings.Height = outer.height();
    ASettings.BackColor = FLook.BackColor;
    FontToSettings(FLook.MainFont, ASettings.Font);
    ASettings.Chime = FRunner->Chime();
    ASettings.Timers = FRunner->TimerRecords();
    ASettings.Sprache = FSprache;
}

bool TForm1_SP::SaveIni()
{
    TMainSettings settings;
    FillSettings(settings);
    return SaveSettingsFile(SettingsFilename(), settings, FRunner->Plan(), FSettingsFile);
}

void TForm1_SP::RescueUnsavedState()
{
    // Once more: what failed a moment ago may work now.
    if (!FSaveFailing || SaveSettings(TSaveOccasion::soClosing))
        return;
    TMainSettings settings;
    FillSettings(settings);
    const QString folder = ProgramFolders::StateFolder();
    const TRescueResult rescue = RescueSettings(SettingsFilename(), settings, FRunner->Plan(), folder);
    if (!rescue.Needed)
        return;
    if (rescue.Path.isEmpty())
        FStateLost = true;
    else
        NoteRescuedFile(folder, rescue.Path);
}

void TForm1_SP::TellRescuedState()
{
    const QStringList files = TakeRescuedFiles(ProgramFolders::StateFolder());
    if (files.isEmpty())
        return;
    QStringList shown;
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    const QString settings = QDir::toNativeSeparators(SettingsFilename());
    const QString where = files.size() == 1
        ? tr("Damit sie nicht verloren gehen, stehen sie in der Datei:\n%1\n"
             "Um sie zu übernehmen, beenden Sie Tickora und kopieren Sie diese Datei nach „%2“.")
              .arg(shown.first(), settings)
        : tr("Damit sie nicht verloren gehen, stehen sie in diesen Dateien (die letzte ist die neueste):\n"
             "%1\nUm sie zu übernehmen, beenden Sie Tickora und kopieren Sie die gewünschte Datei nach „%2“.")
              .arg(shown.join(QLatin1Char('\n')), settings);
    Tell(TMessageKind::mkWarning,
         tr("Beim letzten Beenden konnten die Einstellungen nicht in „%1“ gespeichert werden.\n%2").arg(settings, where),
         true);
}

bool TForm1_SP::SaveSettings(TSaveOccasion AOccasion)
{
    const bool saved = SaveIni();
    // Only a close on another's behalf goes on unattended; the user's own close may show a box.
    const bool boxAllowed = AOccasion != TSaveOccasion::soClosing;
    if (const QString copy = FSettingsFile.TakeKeptCopy(); !copy.isEmpty()) {
        const QStringList notTaken = FSettingsFile.TakeKeptReasons();
        const QString what = notTaken.isEmpty()
                                 ? tr("Die Einstellungsdatei enthielt Einstellungen, die das Programm nicht geladen hatte.")
                                 : tr("Die Einstellungsdatei enthielt, was das Programm nicht unverändert "
                                      "übernehmen konnte: %1.")
                                       .arg(notTaken.join(QStringLiteral("; ")));
        Tell(TMessageKind::mkWarning,
             tr("%1 Sie wurde vor dem Speichern als Kopie aufbewahrt:\n%2").arg(what, QDir::toNativeSeparators(copy)),
             boxAllowed);
    }
    if (const TSettingsFileGuard::TMovedAside moved = FSettingsFile.TakeMovedAside(); !moved.NewPlace.isEmpty()) {
        const QString file = QDir::toNativeSeparators(SettingsFilename());
        QString text = tr("Die Einstellungsdatei „%1“ konnte nicht gelesen werden: %2.\n"
                          "Damit nichts verloren geht, wurde sie nicht überschrieben, sondern umbenannt in:\n%3")
                           .arg(file, moved.Reason, QDir::toNativeSeparators(moved.NewPlace));
        if (saved)
            text += u'\n' + tr("Die Einstellungen des Programms stehen jetzt in der neuen Datei „%1“.").arg(file);
        Tell(TMessageKind::mkWarning, text, boxAllowed);
    }
    const bool wasFailing = FSaveFailing;
    FSaveFailing = !saved;
    if (!saved && !wasFailing && !(AOccasion == TSaveOccasion::soCloseQuestion && isVisible()))
        Tell(TMessageKind::mkWarning, NotSavedText(), boxAllowed);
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
    const std::u16string spoken = QString(AText).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdU16String();
    if (FSprachausgabe->Output(spoken, false))
        return;
    // No screen reader took it, and the status bar is out of sight: the desktop's notification,
    // the system's speech, and a box as soon as the window shows, which a screen reader started
    // meanwhile reads.
    if (Cti && Cti->isVisible())
        Cti->showMessage(MainWindowCaption, AText,
                         AKind == TMessageKind::mkError ? QSystemTrayIcon::Critical : QSystemTrayIcon::Warning);
    FSprachausgabe->Say(spoken);
    if (!IsClosing)
        FUntold.push_back({AKind, AText, AText == NotSavedText()});
}

void TForm1_SP::ShowUntold()
{
    // Taken first: a box's own event loop may bring another showing.
    std::vector<TUntold> untold = std::exchange(FUntold, {});
    for (const TUntold& message : untold) {
        // A failed save that a save has mended since is no longer news.
        if (message.WhileSaveFails && !FSaveFailing)
            continue;
        ShowMessage(message.Kind, message.Text);
    }
}

void TForm1_SP::SetOuterSize(const QSize& AOuter)
{
    // A size kept from a larger screen, or written by hand, is never larger than the work area.
    QSize outer = AOuter;
    if (const QRect work = WorkArea(this); !work.isEmpty())
        outer = outer.boundedTo(work.size());
    const QMargins frame = FrameMargins();
    resize(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
    // The frame is known only once the window manager has framed the window: until then the outer
    // size waits, and the frame is taken off when it appears.
    FPendingOuterSize = frame.isNull() ? outer : QSize();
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
