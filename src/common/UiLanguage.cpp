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
    for (char end : {'.', '@'}) {
        const qsizetype at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    return QString::fromLatin1(name);
}

// The language part of a locale or LANGUAGE entry, in lower case: "de_AT" -> "de".
QString LanguagePart(const QString& AName)
{
    const qsizetype at = AName.indexOf(QLatin1Char('_'));
    return (at < 0 ? AName : AName.first(at)).toLower();
}

// C, POSIX and their encodings (C.UTF-8): no language at all.
bool IsPlainLocale(const QString& AName)
{
    return AName.isEmpty() || AName == QLatin1String("C") || AName == QLatin1String("POSIX");
}

} // namespace

TUiLocale LocaleFromEnvironment(const std::function<QByteArray(const char*)>& AGetenv)
{
    const auto getenv = AGetenv ? AGetenv : [](const char* AName) { return qgetenv(AName); };
    QString messages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = getenv(variable);
        if (!value.isEmpty()) {
            messages = WithoutEncoding(value);
            break;
        }
    }
    if (IsPlainLocale(messages))
        return {TUiLanguage::ulGerman, QStringLiteral("C")};

    for (const QByteArray& entry : getenv("LANGUAGE").split(':')) {
        const QString name = WithoutEncoding(entry);
        const QString language = LanguagePart(name);
        if (language != QLatin1String("de") && language != QLatin1String("en"))
            continue;
        // The locale's own name says more ("en_GB" for "en") where it is of the same language.
        const QString locale = LanguagePart(messages) == language ? messages : name;
        return {language == QLatin1String("de") ? TUiLanguage::ulGerman : TUiLanguage::ulEnglish, locale};
    }
    return {LanguagePart(messages) == QLatin1String("de") ? TUiLanguage::ulGerman : TUiLanguage::ulEnglish, messages};
}

TUiLocale ChooseUiLocale(TLanguageChoice AChoice, const TUiLocale& ASession)
{
    if (AChoice == TLanguageChoice::lcSystem)
        return ASession;
    const TUiLanguage language = AChoice == TLanguageChoice::lcGerman ? TUiLanguage::ulGerman : TUiLanguage::ulEnglish;
    if (ASession.Language == language && LanguagePart(ASession.LocaleName) == LanguageCode(language))
        return ASession;
    return {language, LanguageCode(language)};
}

QString LanguageCode(TUiLanguage ALanguage)
{
    return ALanguage == TUiLanguage::ulEnglish ? QStringLiteral("en") : QStringLiteral("de");
}

const TUiLocale& UiLocale()
{
    return CurrentLocale();
}

void SetUiLocale(const TUiLocale& ALocale)
{
    CurrentLocale() = ALocale;
}
