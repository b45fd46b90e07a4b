#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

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
// What the user chose in the settings file: the session's language, or one of ours.
enum class TLanguageChoice { lcSystem, lcGerman, lcEnglish };

struct TUiLocale {
    // The language's code, the part of the translation file's name: "de" (the sources'), "en" ...
    QString Language = QStringLiteral("de");
    // The locale whose customs the times and dates follow, as the session names it, without its
    // encoding and modifier: "de_DE", "en_GB", "en" (a LANGUAGE entry), "fr_FR" (English texts),
    // "C" (none set).
    QString LocaleName = QStringLiteral("C");

    bool operator==(const TUiLocale&) const = default;
};

// The session's language as gettext programs find it: LANGUAGE (a colon list, the first entry in
// one of ALanguages decides; ignored while the locale is C or POSIX), then the locale of the
// messages (LC_ALL, LC_MESSAGES, LANG; the first one set and not empty): its language where it is
// one of ALanguages, German for C, POSIX or none, English for any other. ALanguages: the codes of
// the languages the program has ("de" and "en" at least). AGetenv reads a variable (empty when
// unset); by default the process's environment.
TUiLocale LocaleFromEnvironment(const std::function<QByteArray(const char*)>& AGetenv = {},
                                const QStringList& ALanguages = {QStringLiteral("de"), QStringLiteral("en")});

// The language the program uses: AChoice when it names one, else the session's. A chosen language
// keeps the session's locale where it is of that language.
TUiLocale ChooseUiLocale(TLanguageChoice AChoice, const TUiLocale& ASession);

// The language code of a locale's or LANGUAGE entry's name, in lower case: "de_AT" -> "de".
QString LanguagePart(const QString& AName);

// The program's language, set once by the program entry when its translators are in place;
// German until then.
const TUiLocale& UiLocale();
void SetUiLocale(const TUiLocale& ALocale);

// Whether the program speaks German, the language of its sources (and of its own time and date
// texts, which do not follow a locale).
bool UiIsGerman();

// The locale whose customs the program's times and dates follow in any other language: the
// session's locale, or the language's own where the session names none ("C").
QLocale UiTimeLocale();
