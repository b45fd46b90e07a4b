#pragma once

#include "dialogs/NamedColors.h"

#include <QString>
#include <QStringList>

// Every text of the font and colour dialog, German by default, so that a caller may hand in
// others. Formats take %d and %s in order; %% stands for a percent sign.
struct TBackFontDlgTexts {
    QString WindowCaption = QStringLiteral("Schrifteinstellungen");
    QString FontColumnCaption = QStringLiteral("Schriftart");
    // The smallest and the largest size.
    QString FontSizeCaption = QStringLiteral("Schrift&größe (%d-%d):");
    QString BoldCaption = QStringLiteral("&Fett");
    QString PreviewText = QStringLiteral("Das ist eine Vorschau, wie der Text aussehen wird.");
    QString OkCaption = QStringLiteral("O&K");
    QString CancelCaption = QStringLiteral("&Abbrechen");
    QString InsertCaption = QStringLiteral("Einfügen");
    QString CopyCaption = QStringLiteral("&Kopieren");
    QString SelectAllCaption = QStringLiteral("Alles &markieren");
    QString BackgroundSuffix = QStringLiteral(" (Hintergrund)");
    QString EqualColorsQuestion =
        QStringLiteral("Schriftfarbe und Hintergrundfarbe sind identisch!\r\nSoll trotzdem fortgesetzt werden?");
    QString SpokenFontName = QStringLiteral("Schriftart: %s");
    QString SpokenFontColor = QStringLiteral("Schriftfarbe: %s");
    // The smallest size, the largest size and the field's text.
    QString SpokenFontSize = QStringLiteral("Schriftgröße (%d bis %d): %s");
    QString SpokenBackColor = QStringLiteral("Hintergrundfarbe: %s");
    TColorNames ColorNames = DefaultColorNames();
};

// ATexts with every empty text and every empty colour name replaced by its default.
TBackFontDlgTexts WithDefaultTexts(const TBackFontDlgTexts& ATexts);

// AFormat with each %d or %s replaced by the next of AArgs (nothing once they run out) and each %%
// by one percent sign.
QString FormatDlgText(const QString& AFormat, const QStringList& AArgs);
