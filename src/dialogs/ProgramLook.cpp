/*
 * Converts between the stored main-font settings and the program font, in both directions, so that
 * a font read from the settings and written back keeps its face, size, styles, colour and
 * character set.
 */
#include "dialogs/ProgramLook.h"

#include "common/ProportionalStandIn.h"
#include "schedule/MainSettings.h"

TFont FontFromSettings(const TMainFontSettings& ASettings)
{
    TFont font;
    PreferProportionalStandIn(ASettings.Name);
    font.Font.setFamily(ASettings.Name);
    // A size of zero or less falls back to 12 points, so default settings still give a usable
    // font.
    font.Font.setPointSize(ASettings.Size > 0 ? ASettings.Size : 12);
    font.Font.setBold(ASettings.Bold);
    font.Font.setItalic(ASettings.Italic);
    font.Font.setUnderline(ASettings.Underline);
    font.Font.setStrikeOut(ASettings.StrikeOut);
    font.Color = ASettings.Color;
    font.CharSet = ASettings.CharSet;
    return font;
}

void FontToSettings(const TFont& AFont, TMainFontSettings& ASettings)
{
    ASettings.Name = AFont.Font.family();
    // When pointSize() is not positive, the font was sized another way, and the rounded
    // pointSizeF() is stored instead.
    ASettings.Size = AFont.Font.pointSize() > 0 ? AFont.Font.pointSize() : qRound(AFont.Font.pointSizeF());
    ASettings.Bold = AFont.Font.bold();
    ASettings.Italic = AFont.Font.italic();
    ASettings.Underline = AFont.Font.underline();
    ASettings.StrikeOut = AFont.Font.strikeOut();
    ASettings.Color = AFont.Color;
    ASettings.CharSet = AFont.CharSet;
}
