/*
 * Tests how the interface language and locale name are chosen: from the session's environment
 * variables, read through a lookup function so no real variable is touched, matched against the
 * list of available translations; and how a language chosen by the user overrides the session.
 */
#include "common/UiLanguage.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using Env = QMap<QByteArray, QByteArray>;

// Names missing from the map read as an empty value, which counts as unset.
TUiLocale FromEnv(const Env& AEnv, const QStringList& ALanguages = {"de", "en"})
{
    return LocaleFromEnvironment([&AEnv](const char* AName) { return AEnv.value(AName); }, ALanguages);
}

// Lists the variables in key order for the trace; an empty map gets its own text.
std::string Describe(const Env& AEnv)
{
    std::string text;
    for (auto it = AEnv.begin(); it != AEnv.end(); ++it)
        text += it.key().toStdString() + "=" + it.value().toStdString() + " ";
    return text.empty() ? "(nothing set)" : text;
}

TEST(UiLanguageTest, TheSessionsVariablesDecideAsForGettextPrograms)
{
    const char* de = "de";
    const char* en = "en";
    struct TCase {
        Env Variables;
        const char* Language;
        const char* Locale;
    };
    // A non-C locale keeps its name with encoding and modifier dropped, and German is the fallback
    // only for C, POSIX or no locale; an unknown language maps to English. An entry from LANGUAGE
    // becomes the locale name itself unless the locale has the same language, as en with en_GB
    // giving en_GB.
    const std::vector<TCase> cases{
        {{}, de, "C"},
        {{{"LANG", "de_DE.UTF-8"}}, de, "de_DE"},
        {{{"LANG", "de_AT"}}, de, "de_AT"},
        {{{"LANG", "de_CH.UTF-8@euro"}}, de, "de_CH"},
        {{{"LANG", "C"}}, de, "C"},
        {{{"LANG", "POSIX"}}, de, "C"},
        {{{"LANG", "C.UTF-8"}}, de, "C"},
        {{{"LANG", "en_US.UTF-8"}}, en, "en_US"},
        {{{"LANG", "en_GB.UTF-8"}}, en, "en_GB"},
        {{{"LANG", "fr_FR.UTF-8"}}, en, "fr_FR"},
        // LC_ALL before LC_MESSAGES before LANG; an empty value counts as unset.
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, en, "en_GB"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, en, "en_US"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}}, en, "en_US"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, de, "de_DE"},
        // LANGUAGE: the first entry that is German or English decides.
        {{{"LANGUAGE", "fr:de"}, {"LANG", "fr_FR.UTF-8"}}, de, "de"},
        {{{"LANGUAGE", "fr:en_GB:de"}, {"LANG", "fr_FR.UTF-8"}}, en, "en_GB"},
        {{{"LANGUAGE", "en"}, {"LANG", "de_DE.UTF-8"}}, en, "en"},
        {{{"LANGUAGE", "en"}, {"LANG", "en_GB.UTF-8"}}, en, "en_GB"},
        {{{"LANGUAGE", "de"}, {"LANG", "en_US.UTF-8"}}, de, "de"},
        {{{"LANGUAGE", "de:en"}, {"LANG", "de_AT.UTF-8"}}, de, "de_AT"},
        // None of ours in the list: the locale decides.
        {{{"LANGUAGE", "fr:it"}, {"LANG", "de_DE.UTF-8"}}, de, "de_DE"},
        {{{"LANGUAGE", "fr:it"}, {"LANG", "it_IT.UTF-8"}}, en, "it_IT"},
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, en, "en_US"},
        {{{"LANGUAGE", "::"}, {"LANG", "en_US.UTF-8"}}, en, "en_US"},
        // A C or POSIX locale, or none, ignores LANGUAGE.
        {{{"LANGUAGE", "en"}, {"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, de, "C"},
        {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, de, "C"},
        {{{"LANGUAGE", "en"}, {"LANG", "POSIX"}}, de, "C"},
        {{{"LANGUAGE", "en"}}, de, "C"},
    };
    // The variables are traced so a failing case shows what was set.
    for (const TCase& c : cases) {
        SCOPED_TRACE(Describe(c.Variables));
        const TUiLocale found = FromEnv(c.Variables);
        EXPECT_EQ(found.Language.toStdString(), c.Language);
        EXPECT_EQ(found.LocaleName.toStdString(), c.Locale);
    }
}

// A language whose translation was added is chosen as German and English are.
TEST(UiLanguageTest, AnAddedLanguageIsChosenLikeTheOthers)
{
    const QStringList languages{"de", "en", "fr"};
    // The region stays in the locale name, as fr_CA shows.
    EXPECT_EQ(FromEnv({{"LANG", "fr_FR.UTF-8"}}, languages), (TUiLocale{"fr", "fr_FR"}));
    EXPECT_EQ(FromEnv({{"LANG", "fr_CA.UTF-8"}}, languages), (TUiLocale{"fr", "fr_CA"}));
    // The first available entry decides: it is skipped and fr wins over the later en.
    EXPECT_EQ(FromEnv({{"LANGUAGE", "it:fr:en"}, {"LANG", "it_IT.UTF-8"}}, languages), (TUiLocale{"fr", "fr"}));
    EXPECT_EQ(FromEnv({{"LANG", "it_IT.UTF-8"}}, languages), (TUiLocale{"en", "it_IT"}));
    // With a C locale, LANGUAGE is ignored even for an added language.
    EXPECT_EQ(FromEnv({{"LANGUAGE", "fr"}, {"LANG", "C"}}, languages), (TUiLocale{"de", "C"}));
}

TEST(UiLanguageTest, AChosenLanguageOverridesTheSessionAndKeepsItsLocaleOfThatLanguage)
{
    const TUiLocale germanSession{"de", "de_AT"};
    const TUiLocale britishSession{"en", "en_GB"};
    const TUiLocale frenchSession{"en", "fr_FR"};
    const TUiLocale plainSession{};
    struct TCase {
        TLanguageChoice Choice;
        TUiLocale Session;
        TUiLocale Expected;
    };
    // The system choice keeps the session as it is; German or English keeps the session's locale
    // only when it has that language, otherwise the locale name is the bare language code.
    const std::vector<TCase> cases{
        {TLanguageChoice::lcSystem, germanSession, germanSession},
        {TLanguageChoice::lcSystem, frenchSession, frenchSession},
        {TLanguageChoice::lcSystem, plainSession, plainSession},
        {TLanguageChoice::lcEnglish, britishSession, britishSession},
        {TLanguageChoice::lcEnglish, germanSession, {"en", "en"}},
        {TLanguageChoice::lcEnglish, frenchSession, {"en", "en"}},
        {TLanguageChoice::lcEnglish, plainSession, {"en", "en"}},
        {TLanguageChoice::lcGerman, germanSession, germanSession},
        {TLanguageChoice::lcGerman, britishSession, {"de", "de"}},
        {TLanguageChoice::lcGerman, plainSession, {"de", "de"}},
    };
    for (const TCase& c : cases) {
        // Both the choice and the session's locale are traced to tell the cases apart.
        SCOPED_TRACE(static_cast<int>(c.Choice));
        SCOPED_TRACE(c.Session.LocaleName.toStdString());
        const TUiLocale chosen = ChooseUiLocale(c.Choice, c.Session);
        EXPECT_EQ(chosen.Language.toStdString(), c.Expected.Language.toStdString());
        EXPECT_EQ(chosen.LocaleName.toStdString(), c.Expected.LocaleName.toStdString());
    }
}

} // namespace
