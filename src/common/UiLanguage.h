#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The language the program speaks and shows, decided once at the start.
//
// German is the program's own language: every text in the code is the German one, and English
// comes from translations/tickora_en.ts. Conventions for texts that are shown or spoken:
// - in a QObject class, tr("...") (the context is the class name);
// - elsewhere QCoreApplication::translate("<file or area>", "..."), e.g. "CommandLine";
// - in tables, QT_TRANSLATE_NOOP("<context>", "...") and translate() where the text is used;
// - a translated text is made after the translators are installed, never in a static initialiser;
// - the German texts stay exactly as they are (tests compare them).
enum class TUiLanguage { ulGerman, ulEnglish };

// What the user chose in the settings file: the session's language, or one of ours.
enum class TLanguageChoice { lcSystem, lcGerman, lcEnglish };

struct TUiLocale {
    TUiLanguage Language = TUiLanguage::ulGerman;
    // The locale whose customs the times and dates follow, as the session names it, without its
    // encoding and modifier: "de_DE", "en_GB", "en" (a LANGUAGE entry), "fr_FR" (English texts),
    // "C" (none set).
    QString LocaleName = QStringLiteral("C");

    bool operator==(const TUiLocale&) const = default;
};

// The session's language as gettext programs find it: LANGUAGE (a colon list, the first entry
// that is German or English decides; ignored while the locale is C or POSIX), then the locale of
// the messages (LC_ALL, LC_MESSAGES, LANG; the first one set and not empty). German for a German
// locale and for C, POSIX or none; English for any other. AGetenv reads a variable (empty when
// unset); by default the process's environment.
TUiLocale LocaleFromEnvironment(const std::function<QByteArray(const char*)>& AGetenv = {});

// The language the program uses: AChoice when it names one, else the session's. A chosen language
// keeps the session's locale where it is of that language.
TUiLocale ChooseUiLocale(TLanguageChoice AChoice, const TUiLocale& ASession);

// "de" or "en": the language's part of the translation files' names.
QString LanguageCode(TUiLanguage ALanguage);

// The program's language, set once by the program entry when its translators are in place;
// German until then.
const TUiLocale& UiLocale();
void SetUiLocale(const TUiLocale& ALocale);
