#pragma once

#include "dialogs/ProgramLook.h"
#include "schedule/Sounds.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class TPlayer;
class TOneLineEdit;
class TTimePicker;

// A new countdown timer: its duration (hours, minutes, seconds in the time field, each segment
// read on its own), an optional name and a sound from the program's sounds, the standard sound
// first chosen. OK with a duration of zero is refused with a message, and the duration field has
// the focus again. The caller starts the timer with the values on OK.
class TKurzzeitweckerDlg : public QDialog {
    Q_OBJECT
public:
    // ASounds: the program's sounds, the standard sound among them.
    TKurzzeitweckerDlg(QWidget* AOwner, const TProgramLook& ALook, std::unique_ptr<TSounds> ASounds);
    ~TKurzzeitweckerDlg() override;

    // The duration in whole seconds.
    int Sekunden();
    void SetSekunden(int ASeconds);
    QString Name() const;
    // Bare file name of the chosen sound; empty for the standard sound.
    QString Filename() const;

    QLabel* LblDauer;
    TTimePicker* TpDauer;
    QLabel* LblName;
    TOneLineEdit* EdName;
    QLabel* LblSound;
    QListWidget* LbSounds;
    QPushButton* Button1;
    QPushButton* Button2;

    void accept() override;
    void done(int AResult) override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void CaptionZuweisen();
    void SchriftartZuweisen();
    void SchalterEinrichten();
    // The sound chosen in the list plays for trial, as in the entry dialog.
    void PlaySelected();

    TProgramLook FLook;
    std::unique_ptr<TSounds> FSounds;
    std::unique_ptr<TPlayer> FPlayer;
};
