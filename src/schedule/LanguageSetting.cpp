/*
 * Reads and writes the user's language choice under the "Sprache" key of the settings section.
 * Values are compared after trimming and ignoring case, and anything unknown reads as the system
 * language.
 */
#include "schedule/LanguageSetting.h"

#include "schedule/IniFile.h"
#include "schedule/SettingsSection.h"

namespace {
const QString kSprache = QStringLiteral("Sprache");
} // namespace

TLanguageChoice LanguageChoiceFromText(const QString& AText)
{
    const QString text = AText.trimmed();
    // "DE", " de " and "de" all read as German.
    if (text.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0)
        return TLanguageChoice::lcGerman;
    if (text.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return TLanguageChoice::lcEnglish;
    return TLanguageChoice::lcSystem;
}

QString LanguageChoiceText(TLanguageChoice AChoice)
{
    switch (AChoice) {
    case TLanguageChoice::lcGerman:
        return QStringLiteral("de");
    case TLanguageChoice::lcEnglish:
        return QStringLiteral("en");
    case TLanguageChoice::lcSystem:
        break;
    }
    return QStringLiteral("System");
}

TLanguageChoice LoadLanguageChoice(const TMemIniFile& AIni)
{
    const QString* value = AIni.FindValue(kSettings, kSprache);
    return value ? LanguageChoiceFromText(*value) : TLanguageChoice::lcSystem;
}

void SaveLanguageChoice(TMemIniFile& AIni, TLanguageChoice AChoice)
{
    // A system choice writes nothing when the key is missing. Once the key exists, a return to
    // System writes "System" rather than removing the key.
    if (AChoice != TLanguageChoice::lcSystem || AIni.ValueExists(kSettings, kSprache))
        AIni.WriteString(kSettings, kSprache, LanguageChoiceText(AChoice));
}

TLanguageChoice StoredLanguageChoice(const QString& AFilename)
{
    QByteArray bytes;
    bool exists = false;
    QString value;
    // Only the one key is looked up in the bytes, without loading the whole file; a failed read or
    // a missing key gives System.
    if (!TMemIniFile::ReadFileBytes(AFilename, bytes, exists)
        || !TMemIniFile::FindValueInBytes(bytes, kSettings, kSprache, value))
        return TLanguageChoice::lcSystem;
    return LanguageChoiceFromText(value);
}
