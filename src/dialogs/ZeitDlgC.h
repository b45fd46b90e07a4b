#pragma once

#include "common/DateTime.h"
#include "schedule/Planzeit.h"
#include "schedule/Sounds.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TPlayer;
class TTimePicker;

// What the dialog is opened for.
enum class TZeitUndSounds { zsSounds, zsNeu, zsBearbeiten };

// Picks a time of day and a sound of the sounds folder for a schedule entry, or the standard sound.
// Moving through the sound list plays each sound at once; leaving the list or closing stops it.
// Shown with exec(); QDialog::Accepted means OK.
class TZeitDlg : public QDialog {
    Q_OBJECT
public:
    // Takes over the catalogue.
    TZeitDlg(QWidget* AOwner, TZeitUndSounds AZeitUndSounds, std::unique_ptr<TSounds> ASounds);
    ~TZeitDlg() override;

    TDateTime Zeit();
    void SetZeit(TDateTime AValue);
    // The selected sound's bare file name. For an entry, the standard sound gives the empty name,
    // so that the entry follows whatever the standard sound is when it plays.
    QString Filename() const;
    // Shows an entry: its time and its sound, or the first sound when its file is gone.
    void SetPlanzeit(const TPlanzeit& APlanzeit);
    // A new active entry with the dialog's time and sound; the caller owns it.
    std::unique_ptr<TPlanzeit> GetPlanzeit();

    TZeitUndSounds ZeitUndSounds() const { return FZeitUndSounds; }

    // Index of the entry being changed, -1 for a new one; only the duplicate-time question uses it.
    int AktPlanIndex = -1;

    // The controls, for the program's tests and its screen reader checks.
    QLabel* LblZeit = nullptr;
    TTimePicker* TpZeit = nullptr;
    QListWidget* LbSounds = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTimer* TimerClose = nullptr;

    TPlayer& Player() { return *FPlayer; }

    // Closing with OK asks first when another entry has the same minute; No keeps the dialog open.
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

    void LbSoundsClick();
    void LbSoundsExit();
    void TimerCloseTimer();
    // FormCloseQuery: false keeps the dialog open.
    bool CanClose(int AResult);
    void FormClose();

    std::unique_ptr<TPlayer> FPlayer;
    TZeitUndSounds FZeitUndSounds;
    std::unique_ptr<TSounds> FSounds;
    // Set while the program itself selects a line: only the user's choice plays a sound.
    bool FSelectingInCode = false;
    // The selected line when a mouse button went down: a click on it plays it again.
    int FRowAtPress = -1;
};
