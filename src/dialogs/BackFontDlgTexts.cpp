/*
 * Fills gaps in a set of dialog texts from a newly built default set, and expands the texts'
 * formats with string arguments taken in order.
 */
#include "dialogs/BackFontDlgTexts.h"

namespace {
void DefaultWhenEmpty(QString& AText, const QString& ADefault)
{
    if (AText.isEmpty())
        AText = ADefault;
}
} // namespace

TBackFontDlgTexts WithDefaultTexts(const TBackFontDlgTexts& ATexts)
{
    // A default-built set carries every translated default to copy gaps from.
    const TBackFontDlgTexts defaults;
    TBackFontDlgTexts texts = ATexts;
    DefaultWhenEmpty(texts.WindowCaption, defaults.WindowCaption);
    DefaultWhenEmpty(texts.FontColumnCaption, defaults.FontColumnCaption);
    DefaultWhenEmpty(texts.FontSizeCaption, defaults.FontSizeCaption);
    DefaultWhenEmpty(texts.BoldCaption, defaults.BoldCaption);
    DefaultWhenEmpty(texts.PreviewText, defaults.PreviewText);
    DefaultWhenEmpty(texts.OkCaption, defaults.OkCaption);
    DefaultWhenEmpty(texts.CancelCaption, defaults.CancelCaption);
    DefaultWhenEmpty(texts.InsertCaption, defaults.InsertCaption);
    DefaultWhenEmpty(texts.CopyCaption, defaults.CopyCaption);
    DefaultWhenEmpty(texts.SelectAllCaption, defaults.SelectAllCaption);
    DefaultWhenEmpty(texts.BackgroundSuffix, defaults.BackgroundSuffix);
    DefaultWhenEmpty(texts.EqualColorsQuestion, defaults.EqualColorsQuestion);
    DefaultWhenEmpty(texts.SpokenFontName, defaults.SpokenFontName);
    DefaultWhenEmpty(texts.SpokenFontColor, defaults.SpokenFontColor);
    DefaultWhenEmpty(texts.SpokenFontSize, defaults.SpokenFontSize);
    DefaultWhenEmpty(texts.SpokenBackColor, defaults.SpokenBackColor);
    // Each colour name is replaced by the default name at the same index.
    for (size_t i = 0; i < texts.ColorNames.size(); ++i)
        DefaultWhenEmpty(texts.ColorNames[i], defaults.ColorNames[i]);
    return texts;
}

QString FormatDlgText(const QString& AFormat, const QStringList& AArgs)
{
    QString result;
    result.reserve(AFormat.size());
    qsizetype next = 0;
    // A percent sign is read together with the character after it; one that ends the format or
    // comes before any other character is copied as it is: "50% %x" stays "50% %x".
    for (qsizetype i = 0; i < AFormat.size(); ++i) {
        const QChar c = AFormat[i];
        if (c == u'%' && i + 1 < AFormat.size()) {
            const QChar kind = AFormat[i + 1];
            // "%%" gives one percent sign and uses no argument: "%%%d" with {"5"} gives "%5".
            if (kind == u'%') {
                result += u'%';
                ++i;
                continue;
            }
            if (kind == u'd' || kind == u's') {
                // Surplus placeholders drop out: "%d-%d" with {"8"} gives "8-".
                if (next < AArgs.size())
                    result += AArgs[next++];
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}
