/*
 * Decides and keeps the program's interface language and the locale for its times and dates.
 * LocaleFromEnvironment reads the session's variables into a TUiLocale, ChooseUiLocale overrides
 * it with the user's setting, and SetUiLocale stores the result in a single static that UiLocale,
 * UiIsGerman and UiTimeLocale read.
 */
#include "common/UiLanguage.h"

#include <QList>

namespace {

TUiLocale& CurrentLocale()
{
    static TUiLocale locale;
    return locale;
}

// "en_GB.UTF-8@euro" -> "en_GB".
QString WithoutEncoding(const QByteArray& AName)
{
    QByteArray name = AName;
    // "de_DE@euro" has no '.', so only the '@' cut applies and gives "de_DE"; "C.UTF-8" becomes
    // "C".
    for (char end : {'.', '@'}) {
        const qsizetype at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    return QString::fromLatin1(name);
}

// C, POSIX and their encodings (C.UTF-8): no language at all.
bool IsPlainLocale(const QString& AName)
{
    return AName.isEmpty() || AName == QLatin1String("C") || AName == QLatin1String("POSIX");
}

} // namespace

QString LanguagePart(const QString& AName)
{
    const qsizetype at = AName.indexOf(QLatin1Char('_'));
    return (at < 0 ? AName : AName.first(at)).toLower();
}

TUiLocale LocaleFromEnvironment(const std::function<QByteArray(const char*)>& AGetenv, const QStringList& ALanguages)
{
    // An empty AGetenv falls back to the process environment.
    const auto getenv = AGetenv ? AGetenv : [](const char* AName) { return qgetenv(AName); };
    QString messages;
    // The first variable that is set and not empty wins, so LC_ALL overrides LC_MESSAGES and LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = getenv(variable);
        if (!value.isEmpty()) {
            messages = WithoutEncoding(value);
            break;
        }
    }
    // LANGUAGE is not read in this case, so a plain locale always gives German.
    if (IsPlainLocale(messages))
        return {QStringLiteral("de"), QStringLiteral("C")};

    // An unset LANGUAGE splits into one empty entry, which the empty-language check skips.
    for (const QByteArray& entry : getenv("LANGUAGE").split(':')) {
        const QString name = WithoutEncoding(entry);
        const QString language = LanguagePart(name);
        if (language.isEmpty() || !ALanguages.contains(language))
            continue;
        // The locale's own name says more ("en_GB" for "en") where it is of the same language.
        return {language, LanguagePart(messages) == language ? messages : name};
    }
    const QString language = LanguagePart(messages);
    // For example, LANG=fr_FR.UTF-8 gives English texts with French customs: {"en", "fr_FR"}.
    return {ALanguages.contains(language) ? language : QStringLiteral("en"), messages};
}

TUiLocale ChooseUiLocale(TLanguageChoice AChoice, const TUiLocale& ASession)
{
    if (AChoice == TLanguageChoice::lcSystem)
        return ASession;
    const QString language = AChoice == TLanguageChoice::lcGerman ? QStringLiteral("de") : QStringLiteral("en");
    // For example, a session "en_GB" with lcEnglish keeps {"en", "en_GB"}, while lcGerman gives
    // {"de", "de"}.
    if (LanguagePart(ASession.LocaleName) == language)
        return {language, ASession.LocaleName};
    return {language, language};
}

const TUiLocale& UiLocale()
{
    return CurrentLocale();
}

void SetUiLocale(const TUiLocale& ALocale)
{
    CurrentLocale() = ALocale;
}

bool UiIsGerman()
{
    return CurrentLocale().Language == QLatin1String("de");
}

QLocale UiTimeLocale()
{
    const QLocale locale(CurrentLocale().LocaleName);
    // Qt turns "C" and names it cannot parse into the C locale; the language code ("de" or "en")
    // then supplies the customs.
    if (locale.language() == QLocale::C)
        return QLocale(CurrentLocale().Language);
    return locale;
}
