#pragma once

#include "common/ProgramFont.h"
#include "dialogs/BackFontDlgTexts.h"
#include "dialogs/NamedColors.h"

#include <QDialog>
#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class TControlFocusWatcher;
class TFontSizeEdit;
class TSprachausgabe;

// Font face, size, bold, font colour and background colour of the main window, chosen from named
// lists. The current choices carry a "*", each list and field speaks its value when it is entered,
// the preview shows the text in the new font and colours, and equal font and background colours
// need a confirmation.
class TBackFontDlg : public QDialog {
    Q_OBJECT
public:
    // AAktFont is the caller's object: the dialog reads it while it lives and never changes it.
    // ASprachausgabe may be null; it belongs to the caller.
    TBackFontDlg(QWidget* AOwner, int AAktBackColor, const TFont& AAktFont, TSprachausgabe* ASprachausgabe);
    // With the caller's texts; each empty text and empty colour name is replaced by its default.
    TBackFontDlg(QWidget* AOwner, int AAktBackColor, const TFont& AAktFont, const TBackFontDlgTexts& ATexts,
                 TSprachausgabe* ASprachausgabe);
    ~TBackFontDlg() override;

    // AFont becomes a copy of the current font with the chosen face, size, bold (and no other
    // style) and font colour.
    void GetNewFont(TFont& AFont) const;
    int NewBackColor() const;
    // The preview takes the new font and colours.
    void UpdateEditTest();

    const TBackFontDlgTexts& Texts() const { return FTexts; }

    // The speech handler's tags of the controls that speak when entered.
    enum TTag { tgFonts = 1, tgFontColor = 2, tgFontSize = 3, tgBackColor = 4 };

    QMenu* PuMenuVorschau;
    QAction* PuVorschauAllesMarkieren;
    QAction* PuVorschauKopieren;

    QTreeWidget* LvFonts;
    QLabel* LeSizeLabel;
    // The size field with its attached spin control UpDown1.
    TFontSizeEdit* LeSize;
    QCheckBox* CbBold;
    QComboBox* CoBoColors;
    QComboBox* CoBoBackColors;
    QLineEdit* EditTest;
    QPushButton* Btn1OK;
    QPushButton* Btn2Cancel;
    QMenu* PuMenu1;
    QAction* PuEinfuegen;
    QTimer* TimerSprache;

    // Runs when the preview's menu opens: enables its entries by what the preview holds.
    void PuMenuVorschauPopup();
    // TimerSprache's tick: once shown, the font list takes the focus and so names the font.
    void TimerSpracheTimer();

    // Closing with OK asks first when both colours are the same.
    void done(int AResult) override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormCreate();
    void CaptionZuweisen();
    void FillFontList();
    void ShowCurrentValues();
    void MarkCurrentColor(QComboBox* AList, int AColor, bool AIsBackground);
    void SchriftartZuweisen();
    void SchalterEinrichten();
    void LeSizeChange();
    void LeSizeExit();
    void Enters(QWidget* AControl);

    int FAktBackColor;
    const TFont* FAktFont;
    int FBtnWidth = 125;
    TColors FColors;
    int FLeer = 5;
    int FMaxLvFontsWidth = 0;
    int FRand = 10;
    TSprachausgabe* FSprachausgabe;
    TBackFontDlgTexts FTexts;
    QList<TControlFocusWatcher*> FFocusWatchers;
};
