#pragma once

#include "dialogs/ProgramLook.h"
#include "schedule/ScheduleSound.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class TControlFocusWatcher;
class TPlayer;
class TSprachausgabe;
class TVolumeEdit;

// The volume of all sounds as a number from 1 to 100. Every change of the number plays the
// standard sound at the new volume through the dialog's own player, on ASound's device. The caller
// sets the volume, shows the dialog modally and takes the volume on OK.
class TVolumeDlg : public QDialog {
    Q_OBJECT
public:
    // Plays on ASound's device; laid out in ALook; the field's label is spoken through ASprachausgabe,
    // which may be null and belongs to the caller.
    TVolumeDlg(QWidget* AOwner, const TScheduleSound& ASound, const TProgramLook& ALook,
               TSprachausgabe* ASprachausgabe);
    ~TVolumeDlg() override;

    // The position of the spin control, 1 to 100.
    int Volume() const;
    void SetVolume(int AValue);

    // Whether a change of the number plays the sample: not before the window has been shown.
    bool PlayerAktiv = false;
    std::unique_ptr<TPlayer> Player;
    // The standard sound's path, as it was when the dialog opened.
    const QString StandardSoundPath;

    QLabel* LeVolumeLabel;
    // The labeled edit box and its attached spin control UdVolume in one control.
    TVolumeEdit* LeVolume;
    QPushButton* Button1;
    QPushButton* Button2;

    void done(int AResult) override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void CaptionZuweisen();
    void SchriftartZuweisen();
    void SchalterEinrichten();
    void LeVolumeChange();
    void LeVolumeEnter();
    void LeVolumeExit();

    TProgramLook FLook;
    TSprachausgabe* FSprachausgabe;
    TControlFocusWatcher* FLeVolumeFocus;
};
