#pragma once

#include "dialogs/NamedColors.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Every text of the font and colour dialog, by default in the program's language (translated as
// the texts are made), so that a caller may hand in others. Formats take %d and %s in order; %%
// stands for a percent sign.
struct TBackFontDlgTexts {
    QString WindowCaption = QCoreApplication::translate("TBackFontDlgTexts", "Schrifteinstellungen");
    QString FontColumnCaption = QCoreApplication::translate("TBackFontDlgTexts", "Schriftart");
    // The smallest and the largest size.
    QString FontSizeCaption = QCoreApplication::translate("TBackFontDlgTexts", "Schrift&größe (%d-%d):");
    QString BoldCaption = QCoreApplication::translate("TBackFontDlgTexts", "&Fett");
    QString PreviewText =
        QCoreApplication::translate("TBackFontDlgTexts", "Das ist eine Vorschau, wie der Text aussehen wird.");
    QString OkCaption = QCoreApplication::translate("TBackFontDlgTexts", "O&K");
    QString CancelCaption = QCoreApplication::translate("TBackFontDlgTexts", "&Abbrechen");
    QString InsertCaption = QCoreApplication::translate("TBackFontDlgTexts", "Einfügen");
    QString CopyCaption = QCoreApplication::translate("TBackFontDlgTexts", "&Kopieren");
    QString SelectAllCaption = QCoreApplication::translate("TBackFontDlgTexts", "Alles &markieren");
    QString BackgroundSuffix = QCoreApplication::translate("TBackFontDlgTexts", " (Hintergrund)");
    QString EqualColorsQuestion =
        QCoreApplication::translate("TBackFontDlgTexts",
                                    "Schriftfarbe und Hintergrundfarbe sind identisch!\r\nSoll trotzdem fortgesetzt werden?");
    QString SpokenFontName = QCoreApplication::translate("TBackFontDlgTexts", "Schriftart: %s");
    QString SpokenFontColor = QCoreApplication::translate("TBackFontDlgTexts", "Schriftfarbe: %s");
    // The smallest size, the largest size and the field's text.
    QString SpokenFontSize =
        QCoreApplication::translate("TBackFontDlgTexts", "Schriftgröße (%d bis %d): %s");
    QString SpokenBackColor = QCoreApplication::translate("TBackFontDlgTexts", "Hintergrundfarbe: %s");
    TColorNames ColorNames = DefaultColorNames();
};

// ATexts with every empty text and every empty colour name replaced by its default.
TBackFontDlgTexts WithDefaultTexts(const TBackFontDlgTexts& ATexts);

// AFormat with each %d or %s replaced by the next of AArgs (nothing once they run out) and each %%
// by one percent sign.
QString FormatDlgText(const QString& AFormat, const QStringList& AArgs);
