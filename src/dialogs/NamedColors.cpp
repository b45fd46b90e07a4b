/*
 * Builds the font dialog's 17 named colours by joining a value table and a translated name list by
 * index into a TColors list. That list fills the dialog's combo box texts, adding the background
 * suffix for the background list. It also maps a colour value or a typed name back to its entry.
 * Each lookup returns the first match, so the table order decides which entry a duplicate finds.
 */
#include "dialogs/NamedColors.h"

#include "dialogs/BackFontDlgTexts.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// Position i must match name i in DefaultColorNames, because TColors pairs them only by index.
constexpr std::array<int, ColorCount> ColorValues = {
    0x000000, // Schwarz
    0xFFFFFF, // Weiß
    0x00FFFF, // Gelb
    0xFF0000, // Blau
    0x800000, // Marineblau
    0xF0CAA6, // Himmelblau
    0x808000, // Blaugrün
    0x008000, // Grün
    0xC0DCC0, // Minzgrün
    0x00FF00, // Gelbgrün
    0x008080, // Olivgrün
    0x808080, // Grau
    0x0000FF, // Rot
    0x800080, // Violett
    0xFF00FF, // Lila
    0xC0C0C0, // Silber
    0x000080, // Braun
};
} // namespace

TColorNames DefaultColorNames()
{
    // Translated at each call: a translation installed later still names them.
    static constexpr std::array<const char*, ColorCount> untranslated = {
        QT_TRANSLATE_NOOP("NamedColors", "Schwarz"),
        QT_TRANSLATE_NOOP("NamedColors", "Weiß"),
        QT_TRANSLATE_NOOP("NamedColors", "Gelb"),
        QT_TRANSLATE_NOOP("NamedColors", "Blau"),
        QT_TRANSLATE_NOOP("NamedColors", "Marineblau"),
        QT_TRANSLATE_NOOP("NamedColors", "Himmelblau"),
        QT_TRANSLATE_NOOP("NamedColors", "Blaugrün"),
        QT_TRANSLATE_NOOP("NamedColors", "Grün"),
        QT_TRANSLATE_NOOP("NamedColors", "Minzgrün"),
        QT_TRANSLATE_NOOP("NamedColors", "Gelbgrün"),
        QT_TRANSLATE_NOOP("NamedColors", "Olivgrün"),
        QT_TRANSLATE_NOOP("NamedColors", "Grau"),
        QT_TRANSLATE_NOOP("NamedColors", "Rot"),
        QT_TRANSLATE_NOOP("NamedColors", "Violett"),
        QT_TRANSLATE_NOOP("NamedColors", "Lila"),
        QT_TRANSLATE_NOOP("NamedColors", "Silber"),
        QT_TRANSLATE_NOOP("NamedColors", "Braun"),
    };
    TColorNames names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = QCoreApplication::translate("NamedColors", untranslated[i]);
    return names;
}

// Delegates to the full constructor, taking the suffix from a default TBackFontDlgTexts.
TColors::TColors()
    : TColors(DefaultColorNames(), TBackFontDlgTexts().BackgroundSuffix)
{
}

TColors::TColors(const TColorNames& AColorNames, const QString& ABackgroundSuffix)
    : FBackgroundSuffix(ABackgroundSuffix)
{
    // An entry's Index always equals its position, so Get(entry.Index) returns the same entry.
    for (int i = 0; i < ColorCount; ++i)
        FList[static_cast<size_t>(i)] = TColorName{i, ColorValues[static_cast<size_t>(i)], AColorNames[static_cast<size_t>(i)]};
}

void TColors::FillStringList(QStringList& ASl, bool AIsBackground) const
{
    // Cleared first, so calling this twice on one list leaves 17 names rather than 34.
    ASl.clear();
    for (const TColorName& entry : FList)
        ASl.append(AIsBackground ? entry.Name + FBackgroundSuffix : entry.Name);
}

bool TColors::FindColor(int AColor, TColorName& AColorName) const
{
    // A value missing from the table returns false and leaves AColorName as the caller passed it.
    const auto found = std::find_if(FList.begin(), FList.end(), [&](const TColorName& e) { return e.Color == AColor; });
    if (found == FList.end())
        return false;
    AColorName = *found;
    return true;
}

bool TColors::FindName(const QString& AName, TColorName& AColorName) const
{
    // Blanks are every character up to the space, as a trimmed name would lose them.
    if (std::all_of(AName.begin(), AName.end(), [](QChar c) { return c.unicode() <= u' '; }))
        return false;
    // Case folding here maps one character to one, so "ß" stays "ß" and never meets "SS".
    const auto found = std::find_if(FList.begin(), FList.end(), [&](const TColorName& e) {
        // QString's case-insensitive compare folds without regard to locale.
        return e.Name.compare(AName, Qt::CaseInsensitive) == 0;
    });
    if (found == FList.end())
        return false;
    AColorName = *found;
    return true;
}

const TColorName& TColors::Get(int AIndex) const
{
    // An index out of range falls back to entry 0 instead of reading past the array, so Get(17)
    // and Get(-1) both return entry 0.
    return FList[static_cast<size_t>(AIndex >= 0 && AIndex < ColorCount ? AIndex : 0)];
}
