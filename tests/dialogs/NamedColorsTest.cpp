/*
 * Checks TColors, the table of 17 named colours with German default names, and the helpers of
 * TBackFontDlgTexts that fill empty texts with defaults and format "%d"/"%s" patterns. The colour
 * tests cover the table entries, lookup by index, by name and by value, and the list the dialog's
 * combo boxes are filled from.
 */
#include "dialogs/BackFontDlgTexts.h"
#include "dialogs/NamedColors.h"

#include <gtest/gtest.h>

#include <set>

TEST(NamedColors, TheTableOfSeventeenWithDefaultNamesAndColourNumbers)
{
    const TColors colors;
    ASSERT_EQ(colors.Count(), 17);
    const struct {
        const char16_t* Name;
        int Red, Green, Blue;
    } table[] = {{u"Schwarz", 0, 0, 0},       {u"Weiß", 255, 255, 255},      {u"Gelb", 255, 255, 0},
                 {u"Blau", 0, 0, 255},        {u"Marineblau", 0, 0, 128},    {u"Himmelblau", 166, 202, 240},
                 {u"Blaugrün", 0, 128, 128},  {u"Grün", 0, 128, 0},          {u"Minzgrün", 192, 220, 192},
                 {u"Gelbgrün", 0, 255, 0},    {u"Olivgrün", 128, 128, 0},    {u"Grau", 128, 128, 128},
                 {u"Rot", 255, 0, 0},         {u"Violett", 128, 0, 128},     {u"Lila", 255, 0, 255},
                 {u"Silber", 192, 192, 192},  {u"Braun", 128, 0, 0}};
    std::set<int> values;
    for (int i = 0; i < 17; ++i) {
        const TColorName& entry = colors.Get(i);
        EXPECT_EQ(entry.Index, i);
        EXPECT_EQ(entry.Name, QString::fromUtf16(table[i].Name));
        // A colour number keeps red in the low byte: Rot (255, 0, 0) gives 255, and Gelb (255,
        // 255, 0) gives 255 + 65280 = 65535, as checked below.
        EXPECT_EQ(entry.Color, table[i].Red + 256 * table[i].Green + 65536 * table[i].Blue) << i;
        values.insert(entry.Color);
    }
    // No two entries share a colour value, so a lookup by value can find at most one.
    EXPECT_EQ(values.size(), 17u);
    EXPECT_EQ(colors.Get(12).Color, 255);
    EXPECT_EQ(colors.Get(2).Color, 65535);
}

TEST(NamedColors, AnIndexOutsideTheTableGivesBlack)
{
    const TColors colors;
    // Both just-outside indices (-1, 17) and far ones fall back to entry 0.
    for (const int index : {-1, 17, 1000, -1000}) {
        EXPECT_EQ(colors.Get(index).Index, 0) << index;
        EXPECT_EQ(colors.Get(index).Name, QStringLiteral("Schwarz"));
    }
}

TEST(NamedColors, FindNameIgnoresLetterCaseCharacterByCharacter)
{
    const TColors colors;
    const struct {
        const char16_t* Name;
        // The index expected in the table, or -1 for no match.
        int Found; // -1: nothing
    } cases[] = {
        {u"Weiß", 1},       {u"weiß", 1},        {u"WEIß", 1},     {u"WEISS", -1}, {u"weiss", -1},
        {u"", -1},          {u"   ", -1},        {u"\t ", -1},     {u" Weiß", -1}, {u"Weiß ", -1},
        {u"bRaUn", 16},     {u"blaugrün", 6},    {u"BLAUGRÜN", 6}, {u"Blau", 3},   {u"Purpur", -1},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.Name);
        // Sentinel values; when no name matches, found must come back untouched with Index 99.
        TColorName found{99, 99, QStringLiteral("unchanged")};
        EXPECT_EQ(colors.FindName(name, found), c.Found >= 0) << name.toStdString();
        if (c.Found >= 0)
            EXPECT_EQ(found.Index, c.Found) << name.toStdString();
        else
            EXPECT_EQ(found.Index, 99) << name.toStdString();
    }
}

TEST(NamedColors, FindColorWantsTheExactValue)
{
    const TColors colors;
    TColorName found;
    ASSERT_TRUE(colors.FindColor(0xFFFFFF, found));
    EXPECT_EQ(found.Index, 1);
    ASSERT_TRUE(colors.FindColor(0x000080, found));
    // 0x000080 is red 128 with no green or blue, which is Braun's (128, 0, 0), not Marineblau.
    EXPECT_EQ(found.Name, QStringLiteral("Braun"));
    ASSERT_TRUE(colors.FindColor(0, found));
    EXPECT_EQ(found.Index, 0);
    // Off by one, the system's window-text colour, and the background table's Dunkelgrau are not here.
    for (const int color : {0xFFFFFE, static_cast<int>(0xFF000008u), 0x404040})
        EXPECT_FALSE(colors.FindColor(color, found)) << color;
}

TEST(NamedColors, FillStringListEmptiesTheListAndAppendsTheSuffixForBackgrounds)
{
    const TColors colors;
    QStringList list{QStringLiteral("alt")};
    // The list is cleared first: "alt" is gone and exactly 17 entries remain.
    colors.FillStringList(list, false);
    ASSERT_EQ(list.size(), 17);
    EXPECT_EQ(list.first(), QStringLiteral("Schwarz"));
    EXPECT_EQ(list.last(), QStringLiteral("Braun"));
    // With the background flag each name gets the " (Hintergrund)" suffix.
    colors.FillStringList(list, true);
    ASSERT_EQ(list.size(), 17);
    EXPECT_EQ(list.first(), QStringLiteral("Schwarz (Hintergrund)"));
    EXPECT_EQ(list[1], QStringLiteral("Weiß (Hintergrund)"));
}

TEST(NamedColors, GivenNamesAndSuffixKeepTheColourValues)
{
    TColorNames names;
    for (int i = 0; i < ColorCount; ++i)
        names[static_cast<size_t>(i)] = QStringLiteral("Farbe %1").arg(i);
    // Names and suffix can be replaced, while each entry keeps its table colour.
    const TColors colors(names, QStringLiteral(" [bg]"));
    EXPECT_EQ(colors.Get(12).Name, QStringLiteral("Farbe 12"));
    EXPECT_EQ(colors.Get(12).Color, 255);
    QStringList list;
    colors.FillStringList(list, true);
    EXPECT_EQ(list[3], QStringLiteral("Farbe 3 [bg]"));
    TColorName found;
    // Names are searched case-insensitively among the given names; entry 16 still has Braun's
    // value 128.
    EXPECT_TRUE(colors.FindName(QStringLiteral("FARBE 16"), found));
    EXPECT_EQ(found.Color, 128);
    // The default names no longer match once names are given.
    EXPECT_FALSE(colors.FindName(QStringLiteral("Rot"), found));
}

TEST(BackFontDlgTexts, EmptyTextsAndColourNamesTakeTheirDefaults)
{
    TBackFontDlgTexts texts;
    texts.WindowCaption = QStringLiteral("Font settings");
    texts.OkCaption.clear();
    texts.SpokenFontSize.clear();
    texts.EqualColorsQuestion.clear();
    texts.ColorNames[0] = QStringLiteral("Black");
    texts.ColorNames[1].clear();
    texts.BackgroundSuffix.clear();
    // Each empty field is filled with its German default and each non-empty one is kept, for
    // single colour names as well.
    const TBackFontDlgTexts used = WithDefaultTexts(texts);
    EXPECT_EQ(used.WindowCaption, QStringLiteral("Font settings"));
    EXPECT_EQ(used.OkCaption, QStringLiteral("O&K"));
    EXPECT_EQ(used.SpokenFontSize, QStringLiteral("Schriftgröße (%d bis %d): %s"));
    EXPECT_EQ(used.EqualColorsQuestion,
              QStringLiteral("Schriftfarbe und Hintergrundfarbe sind identisch!\r\nSoll trotzdem fortgesetzt werden?"));
    EXPECT_EQ(used.ColorNames[0], QStringLiteral("Black"));
    EXPECT_EQ(used.ColorNames[1], QStringLiteral("Weiß"));
    EXPECT_EQ(used.BackgroundSuffix, QStringLiteral(" (Hintergrund)"));
}

TEST(BackFontDlgTexts, FormatsTakeTheirArgumentsInOrder)
{
    const struct {
        const char16_t* Format;
        QStringList Args;
        const char16_t* Expected;
    } cases[] = {
        {u"Schrift&größe (%d-%d):", {"5", "35"}, u"Schrift&größe (5-35):"},
        {u"Schriftgröße (%d bis %d): %s", {"5", "35", "12"}, u"Schriftgröße (5 bis 35): 12"},
        {u"Schriftart: %s", {"*Liberation Sans"}, u"Schriftart: *Liberation Sans"},
        {u"Schriftart: %s", {""}, u"Schriftart: "},
        {u"100%% %s", {"sicher"}, u"100% sicher"},
        {u"%s und %s", {"eins"}, u"eins und "},
        {u"ohne", {"x"}, u"ohne"},
        {u"%x bleibt, 50%", {}, u"%x bleibt, 50%"},
        {u"%s", {"%d"}, u"%d"},
    };
    // Each "%d" or "%s" takes the next argument; "%%" gives one "%"; a missing argument gives
    // nothing; extra arguments are dropped; "%x" and a trailing "%" stay as written; inserted text
    // is not scanned again.
    for (const auto& c : cases)
        EXPECT_EQ(FormatDlgText(QString::fromUtf16(c.Format), c.Args), QString::fromUtf16(c.Expected));
}
