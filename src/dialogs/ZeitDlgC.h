#pragma once

#include "common/DateTime.h"
#include "dialogs/ProgramLook.h"
#include "schedule/Planzeit.h"
#include "schedule/Sounds.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TDatePicker;
class QTimer;
class TPlayer;
class TSprachausgabe;
class TOneLineEdit;
class TTimePicker;

// What the dialog is opened for.
enum class TZeitUndSounds { zsSounds, zsNeu, zsBearbeiten };

// Picks a time of day and a sound of the sounds folder for a schedule entry, or the standard sound.
// Moving through the sound list plays each sound at once; leaving the list or closing stops it.
// Shown with exec(); QDialog::Accepted means OK.
class TZeitDlg : public QDialog {
    Q_OBJECT
public:
    // Takes over the catalogue; its sound settings say which is the standard sound, and the volume
    // and device the sounds are tried at. Laid out in ALook; the day keys' choice is spoken through
    // ASprachausgabe, which may be null and belongs to the caller.
    TZeitDlg(QWidget* AOwner, TZeitUndSounds AZeitUndSounds, std::unique_ptr<TSounds> ASounds,
             const TProgramLook& ALook, TSprachausgabe* ASprachausgabe);
    ~TZeitDlg() override;

    TDateTime Zeit();
    void SetZeit(TDateTime AValue);
    // The selected sound's bare file name. For an entry, the standard sound gives the empty name,
    // so that the entry follows whatever the standard sound is when it plays.
    QString Filename() const;
    // The days checked; for an entry at least one once the dialog closed with OK.
    TWochentage Wochentage() const;
    void SetWochentage(TWochentage AValue);
    // The keys for workdays and every day: the boxes take AValue, and the screen reader says it.
    void ChooseWochentage(TWochentage AValue);
    // Once on a date ("Einmalig am") instead of on the weekdays; not valid for the weekdays.
    QDate EinmaligAm();
    void SetEinmaligAm(const QDate& AValue);
    // "Wiederholen, bis erledigt" with its interval and count; Minuten 0 when not chosen.
    TWiederholung Wiederholung() const;
    void SetWiederholung(const TWiederholung& AValue);
    // The text to be spoken at the entry's minute, as typed; the text given to SetAnsage whole
    // while the field is untouched.
    QString Ansage() const;
    // The field shows the start of AValue, as much as it takes, control characters as blanks.
    void SetAnsage(const QString& AValue);
    // Shows an entry: its time, its days, its text and its sound, or the first sound when its file
    // is gone.
    void SetPlanzeit(const TPlanzeit& APlanzeit);
    // A new active entry with the dialog's time, days, text and sound; the caller owns it.
    std::unique_ptr<TPlanzeit> GetPlanzeit();

    // Index of the entry being changed, -1 for a new one; only the duplicate-time question uses it.
    int AktPlanIndex = -1;
    // Whether another entry of the schedule sounds at AZeit's minute on one of AWochentage; the
    // closing asks before making a second one. Unset: nothing is asked.
    std::function<bool(TDateTime AZeit, TWochentage AWochentage)> ZeitVorhanden;

    // The controls, for the program's tests and its screen reader checks.
    QLabel* LblZeit = nullptr;
    TTimePicker* TpZeit = nullptr;
    QLabel* LblTage = nullptr;
    // Monday to Sunday.
    std::array<QCheckBox*, kWochentagAnzahl> CbTage{};
    QPushButton* BtnWerktage = nullptr;
    QPushButton* BtnTaeglich = nullptr;
    QCheckBox* CbEinmalig = nullptr;
    TDatePicker* DpDatum = nullptr;
    QCheckBox* CbWiederholen = nullptr;
    QLabel* LblIntervall = nullptr;
    QSpinBox* SeIntervall = nullptr;
    QLabel* LblAnzahl = nullptr;
    QSpinBox* SeAnzahl = nullptr;
    QLabel* LblAnsage = nullptr;
    TOneLineEdit* EdAnsage = nullptr;
    QListWidget* LbSounds = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTimer* TimerClose = nullptr;

    TPlayer& Player() { return *FPlayer; }

    // Closing with OK refuses an entry without a day or a one-off moment already past, and asks first when another entry has the same
    // minute on one of its days; No keeps the dialog open.
    void done(int AResult) override;

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CaptionZuweisen();
    void SchriftartZuweisen();
    void SchalterEinrichten();
    void FensterEinrichten();
    void SelectSound(int ARow);
    // The days or the date can be chosen, the repeat's fields as it is chosen.
    void EnableChoices();

    void LbSoundsClick();
    void LbSoundsExit();
    void TimerCloseTimer();
    // FormCloseQuery: false keeps the dialog open.
    bool CanClose(int AResult);
    bool IsEntryMode() const { return FZeitUndSounds != TZeitUndSounds::zsSounds; }
    void FormClose();

    std::unique_ptr<TPlayer> FPlayer;
    TZeitUndSounds FZeitUndSounds;
    std::unique_ptr<TSounds> FSounds;
    TProgramLook FLook;
    TSprachausgabe* FSprachausgabe;
    // Set while the program itself selects a line: only the user's choice plays a sound.
    bool FSelectingInCode = false;
    // The selected line when a mouse button went down: a click on it plays it again.
    int FRowAtPress = -1;
    // The text given to SetAnsage, and what the field showed of it.
    QString FAnsageWhole;
    QString FAnsageShown;
};
