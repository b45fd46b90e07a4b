#pragma once

#include "common/UiLanguage.h"

#include <QString>

class TMemIniFile;

// The language the user chose, kept in [Settings] as "Sprache": "System" (the session's language,
// the default), "de" or "en". Any other value, or none, reads as System. The key is written only
// once a language was chosen, so that the files of those who never chose one stay as they were.
TLanguageChoice LanguageChoiceFromText(const QString& AText);
QString LanguageChoiceText(TLanguageChoice AChoice);

TLanguageChoice LoadLanguageChoice(const TMemIniFile& AIni);
void SaveLanguageChoice(TMemIniFile& AIni, TLanguageChoice AChoice);

// The choice kept in the settings file AFilename, read ahead of the rest, before any text is made;
// System when the file is missing or cannot be read.
TLanguageChoice StoredLanguageChoice(const QString& AFilename);
