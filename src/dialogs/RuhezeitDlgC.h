#pragma once

#include "dialogs/ProgramLook.h"
#include "schedule/Ruhezeit.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TTimePicker;

// The chime's quiet hours: switched on or off, and the span from one time of day to another. The
// caller sets the quiet hours, shows the dialog modally and takes them on OK.
class TRuhezeitDlg : public QDialog {
    Q_OBJECT
public:
    // Laid out in ALook.
    TRuhezeitDlg(QWidget* AOwner, const TProgramLook& ALook);
    ~TRuhezeitDlg() override;

    TRuhezeit Ruhezeit() const;
    void SetRuhezeit(const TRuhezeit& AValue);

    QCheckBox* CbRuhezeit;
    QLabel* LblVon;
    TTimePicker* TpVon;
    QLabel* LblBis;
    TTimePicker* TpBis;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void CaptionZuweisen();
    void SchriftartZuweisen();
    void SchalterEinrichten();

    TProgramLook FLook;
};
