#pragma once

#include "common/MessageBoxes.h"
#include "common/UiLanguage.h"
#include "dialogs/ProgramLook.h"
#include "schedule/ChimeSettings.h"
#include "schedule/SettingsFileGuard.h"
#include "screenreader/Sprachausgabe.h"
#include "system/LxRegistry.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QSystemTrayIcon;
class QTimer;
class QTreeWidgetItem;
class TScheduleList;
class TTimerList;
class TScheduleRunner;
struct TMainSettings;
struct TPlanTickResult;

// How the program starts its main window.
struct TMainWindowOptions {
    // "/systemstartup": the window is not shown at start.
    bool HiddenStart = false;
    // Tests set it to false: the notification area counts as missing, as on a desktop without one.
    bool UseNotificationArea = true;
};

// Why the program saves, which decides how trouble with the save reaches the user.
enum class TSaveOccasion {
    soChange,        // after a change: a message box while the window is shown, else the screen reader
    soClosing,       // a close on another's behalf: no box may hold it up, the screen reader speaks
    soCloseQuestion, // the user's close: the close check asks its own question when the save fails
};

// The main window: the schedule list with its buttons, menus, status bar and notification-area
// icon. It shows the running schedule and changes it through its commands; the screen reader
// facade and the running schedule are lent to it by the program entry and outlive it. It holds the
// program's look, and hands the look and the facade to each dialog it opens.
class TForm1_SP final : public QMainWindow, public TRelayReceiver {
    Q_OBJECT

public:
    TForm1_SP(TSprachausgabe& ASprachausgabe, TScheduleRunner& ARunner, const TMainWindowOptions& AOptions = {});
    ~TForm1_SP() override;

    // Lifecycle fields.
    bool IsClosing = false;
    bool IsRunning = false;
    bool AutoClose = true;
    bool StandBy = false;
    bool IsItemChecked = true;
    QPointer<QWidget> MerkActiveControl;

    // Controls, menus and timers, by their names.
    QLabel* LblZeitplan = nullptr;
    TScheduleList* LvZeitplan = nullptr;
    // The running countdown timers, below the schedule; shown only while one runs.
    QLabel* LblKurzzeitwecker = nullptr;
    TTimerList* LvKurzzeitwecker = nullptr;
    QPushButton* BtnNeu = nullptr;
    QPushButton* BtnMinimieren = nullptr;
    QPushButton* BtnBeenden = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QList<QLabel*> StatusPanels;
    QTimer* TimerStatusBarNurZeit = nullptr;
    QSystemTrayIcon* Cti = nullptr;

    QMenu* MM_Datei = nullptr;
    QAction* MM_D_Neu = nullptr;
    QAction* MM_D_ZeitAnsagen = nullptr;
    QAction* MM_D_Kurzzeitwecker = nullptr;
    QAction* MM_D_KurzzeitweckerAnsagen = nullptr;
    QAction* MM_D_ErinnerungErledigt = nullptr;
    QAction* MM_D_Minimieren = nullptr;
    QAction* MM_D_Beenden = nullptr;
    QMenu* MM_Einstellungen = nullptr;
    QAction* MM_E_NurPlan = nullptr;
    QAction* MM_E_60Minuten = nullptr;
    QAction* MM_E_30Minuten = nullptr;
    QAction* MM_E_15Minuten = nullptr;
    QAction* MM_E_Standardsound = nullptr;
    QAction* MM_E_Volume = nullptr;
    QAction* MM_E_WindowsStart = nullptr;
    QAction* MM_E_Ruhezeit = nullptr;
    QMenu* MM_E_Zeitansage = nullptr;
    QAction* MM_E_ZeitansageAus = nullptr;
    QAction* MM_E_ZeitansageStatt = nullptr;
    QAction* MM_E_ZeitansageNach = nullptr;
    QMenu* MM_Ansicht = nullptr;
    QAction* MM_A_BackFont = nullptr;
    QMenu* MM_A_Sprache = nullptr;
    QAction* MM_A_SpracheSystem = nullptr;
    QAction* MM_A_SpracheDeutsch = nullptr;
    QAction* MM_A_SpracheEnglish = nullptr;
    QMenu* MM_Hilfe = nullptr;
    QAction* MM_H_Hilfe = nullptr;
    QAction* MM_H_Kurztasten = nullptr;
    QAction* MM_H_History = nullptr;
    QAction* MM_H_Mail = nullptr;
    QAction* MM_H_Homepage = nullptr;
    QAction* MM_H_Spenden = nullptr;
    QAction* MM_H_Update = nullptr;
    QAction* MM_H_Info = nullptr;

    QMenu* PM_LvZeitplan = nullptr;
    QAction* PM_LZ_Neu = nullptr;
    QAction* PM_LZ_Bearbeiten = nullptr;
    QAction* PM_LZ_Entfernen = nullptr;
    QAction* PM_LZ_Play = nullptr;
    QAction* PM_LZ_AlleAkt = nullptr;
    QAction* PM_LZ_AlleDeakt = nullptr;

    QMenu* PM_Cti = nullptr;
    QMenu* PM_Cti_Signalmodus = nullptr;
    QMenu* PM_Cti_Volume = nullptr;
    QMenu* PM_Cti_Zeitansage = nullptr;
    QAction* PM_Cti_ZeitAnsagen = nullptr;
    QAction* PM_Cti_Kurzzeitwecker = nullptr;
    QAction* PM_Cti_KurzzeitweckerAnsagen = nullptr;
    QAction* PM_Cti_ErinnerungErledigt = nullptr;
    QAction* PM_Cti_WindowsStart = nullptr;
    QAction* PM_Cti_FensterWiederherstellen = nullptr;
    QAction* PM_Cti_Beenden = nullptr;

    // Start-up: shows the window, or at a hidden start only the icon (a minimised window where no
    // notification area exists).
    void ShowAtStart();
    // The running schedule: its plan, chime clock and settings.
    TScheduleRunner& Runner() { return *FRunner; }
    const TScheduleRunner& Runner() const { return *FRunner; }

    // The settings file as a whole. LoadIni applies font and colours to the window.
    bool LoadIni();
    bool SaveIni();
    // Every save of the program goes through here. A failure is told once per run of failures and
    // marked in the status bar until a save works again; the changes stay in memory and go into the
    // file with the next save that works. A copy kept of a file the program had not read is told
    // with its place.
    bool SaveSettings(TSaveOccasion AOccasion = TSaveOccasion::soChange);
    // Whether the last save failed: changes wait in memory.
    bool SaveFailing() const { return FSaveFailing; }
    // After the close: the state could be saved neither in the settings file nor beside it.
    bool StateLost() const { return FStateLost; }
    // At the start: tells where the state went that an earlier run could not save at its close.
    void TellRescuedState();

    void CaptionZuweisen();
    void FillLvZeitplan();
    void SchriftartZuweisen();
    void SchalterEinrichten();
    void FensterEinrichten();
    void UpdateStatusBar(bool NurZeit);
    void TimerStatusBarNurZeitTimer();

    // Commands.
    void ButtonClicks(QObject* ASender);
    void MM_EinstellungenClick();
    void MM_E_MinutenClicks(QObject* ASender);
    void MM_E_StandardsoundClick();
    void MM_A_BackFontClick();
    // The language for the next start by the item's tag (TLanguageChoice): stored at once and
    // told in that language.
    void MM_A_SpracheClicks(QObject* ASender);
    // The chime's quiet hours through their dialog; saved on OK.
    void MM_E_RuhezeitClick();
    // The spoken time's choice by the item's tag (0 off, 1 instead of the chime, 2 after it).
    void MM_E_ZeitansageClicks(QObject* ASender);
    // Says the time now; where no speech takes it, shows it.
    void ZeitAnsagenClick();
    // A new countdown timer through its dialog; what the runner answers is said.
    void KurzzeitweckerClick();
    // Says every running timer with its time left; where no speech takes it, shows it.
    void KurzzeitweckerAnsagenClick();
    // Ends the reminders waiting to be confirmed and says which; where no speech takes it, shows it.
    void ErinnerungErledigtClick();
    // A one-off entry that sounded shows as done and is saved at once.
    void RunnerTicked(const TPlanTickResult& AResult);
    // The program font and background colour, from the settings file or the font dialog.
    const TProgramLook& Look() const { return FLook; }
    void SetActiveControl();
    void PM_LvZeitplanPopup();
    void PM_LZ_AlleAktDeaktClick(QObject* ASender);
    void MM_HilfeClick();
    void MM_H_HilfeKurztastenHistoryClick(QObject* ASender);
    void MM_H_MailHomepageSpendenClick(QObject* ASender);
    void MM_H_UpdateClick();
    void MM_H_InfoClick();

    // The notification area and the front.
    void FensterMinimierenWiederherstellen(bool MiniS);
    void CtiClick();
    void BringProgramToFront();
    static void RaiseVisibleForms(QWidget* AOwner);
    // Sets the icon's menu marks (mode, volume, autostart) to the program's values; done whenever
    // one of them changes, and again on each opening.
    void PM_CtiPopup();
    void PM_Cti_VolumeClicks(QObject* ASender);
    // Whether a notification area exists to hide into.
    bool NotificationAreaAvailable() const;
    // The icon's hint says the time now, while the window is hidden. Hidden, the program sleeps until
    // something is due: the hint is brought up to date whenever it wakes anyway, and when the user is
    // about to see it (the icon's menu opens, the pointer rests on the icon).
    void RefreshTrayHint();

    // The list.
    void LvZeitplanItemChecked(int ARow);
    void LvZeitplanEnter();
    void LblZeitplanClick();

    // System events.
    // The real end of the log-on: save and close without asking.
    void EndSession();
    // Suspend (true) and resume (false): the schedule and the status bar's clock stop and start.
    void PrepareForSleep(bool ASuspend);
    void CloseByCommand();
    void CloseAndCleanAutostart();

    // TRelayReceiver: the relay's commands, on the main thread.
    void RelayParameters(const std::u16string& AText) override;
    void RelaySetFocus() override;
    void RelayClose() override;
    // A caller's command (RemoteCommands.h), checked against the table and carried out.
    TRelayAnswer RelayCommand(const std::vector<std::u16string>& AWords) override;
    // The commands of the table, in HauptRemote.
    TRelayAnswer SayTimeByCommand(const std::vector<std::u16string>& AArguments);
    TRelayAnswer NextEntryByCommand(const std::vector<std::u16string>& AArguments);
    TRelayAnswer TimerByCommand(const std::vector<std::u16string>& AArguments);
    TRelayAnswer TimersByCommand(const std::vector<std::u16string>& AArguments);
    TRelayAnswer DoneByCommand(const std::vector<std::u16string>& AArguments);

signals:
    // The window has closed for good; the program entry ends its message loop.
    void Closed();

protected:
    void showEvent(QShowEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CreateControls();
    void CreateTimerList();
    // The timers changed: the list shows them, the settings file keeps them.
    void KurzzeitweckerGeaendert();
    // Shows the running timers, and the list only while one runs.
    void ZeigeKurzzeitwecker();
    // Height the timer list takes below the schedule, its label included, of ARoom for both; 0 while
    // none runs.
    int KurzzeitweckerHoehe(int ARoom) const;
    void CreateMenus();
    void CreateTrayIcon();
    void FillTrayMenus();
    void SizeWindow();
    // Where the status bar's panels go at this width, by what they hold.
    QList<QRect> PlaceStatusPanels(int ABarWidth) const;
    // The close check: whether the close may go ahead.
    bool FormCloseQuery();
    // A close for another program or for the system, saved already: it asks nothing, and answers
    // the user's close questions if they are open.
    void CloseWithoutAsking();
    void FormShow();
    void FormClose();
    void StopTimers();
    // New (ANew) or edit of the selected entry through the schedule entry dialog.
    void NeuBearbeiten(bool ANew);
    void Entfernen();
    void PlaySelected();
    void VolumeDialog();
    void SwitchAutostart();
    void RefreshZeitansageMarks();
    void RefreshSpracheMarks();
    int SelectedRow() const;
    void SelectRow(int ARow);
    void PostBringProgramToFront();
    void RefreshAutostartMarks();
    // The window's size as the settings file keeps it: outer size, frame included.
    void SetOuterSize(const QSize& AOuter);
    void ApplyPendingOuterSize();
    // The outer size still waiting for the window's frame; invalid when none waits.
    QSize PendingOuterSize() const;
    QMargins FrameMargins() const;
    // Tells the user AText: in a message box of AKind when allowed and the window is shown, else
    // through the screen reader.
    void Tell(TMessageKind AKind, const QString& AText, bool ABoxAllowed);
    // The messages told while the window was hidden that no screen reader took: in boxes now.
    void ShowUntold();
    void FillSettings(TMainSettings& ASettings) const;
    // At the close, after a failed save: saves once more, and where that fails too, puts the state
    // into a dated file in the state folder, told at the next start.
    void RescueUnsavedState();

    // Everything the program speaks goes through it.
    TSprachausgabe* FSprachausgabe;
    TScheduleRunner* FRunner;
    TProgramLook FLook;
    QWidget* FClient = nullptr;
    bool FHiddenStart = false;
    bool FUseNotificationArea = true;
    bool FClosedSent = false;
    // The close check's questions are open; a close without asking came meanwhile.
    bool FAskingToClose = false;
    bool FCloseTakenOver = false;
    bool FInLayout = false;
    // An outer size given before the window had its frame.
    QSize FPendingOuterSize;
    // What the program last read from or wrote to the settings file.
    TSettingsFileGuard FSettingsFile;
    // The language chosen for the next start, as the settings file keeps it.
    TLanguageChoice FSprache = TLanguageChoice::lcSystem;
    bool FSaveFailing = false;
    bool FStateLost = false;
    struct TUntold {
        TMessageKind Kind;
        QString Text;
        bool WhileSaveFails; // news only while saves still fail
    };
    std::vector<TUntold> FUntold;
};
