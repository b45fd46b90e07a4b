/*
 * Chooses the program's interface language and installs its translations. ProgramLanguages lists
 * German, English and the languages found in the translation files. ProgramUiLocale weighs the
 * choice stored in the settings file against the environment. TProgramTranslation installs the
 * program's translator and sets UiLocale and the speech language from what was really installed,
 * then undoes all of this in its destructor. InstallQtTexts reads UiLocale, so it must come after
 * the constructor.
 */
#include "mainwindow/ProgramLanguage.h"

#include "schedule/LanguageSetting.h"
#include "schedule/ProgramFolders.h"
#include "screenreader/SpeechLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <cstdio>

QStringList ProgramLanguages()
{
    // German and English head the list even without translation files beside the program.
    QStringList languages{QStringLiteral("de"), QStringLiteral("en")};
    const QString folder = ProgramFolders::TranslationsFolder();
    if (folder.isEmpty())
        return languages;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("tickora_*.qm")}, QDir::Files)) {
        // "tickora_fr.qm" has 13 characters; mid(8, 13 - 8 - 3) gives "fr". The result is
        // lowercased and duplicates are skipped.
        const QString language = file.mid(8, file.size() - 8 - 3).toLower();
        if (!language.isEmpty() && !languages.contains(language))
            languages << language;
    }
    return languages;
}

TUiLocale ProgramUiLocale()
{
    // The settings file's place, as InitProgramValues names it later.
    const QString folder = ProgramFolders::AppDataFolder();
    // With no app-data folder there is no settings file to read, so the system's language is
    // chosen.
    const TLanguageChoice choice =
        folder.isEmpty() ? TLanguageChoice::lcSystem : StoredLanguageChoice(folder + QStringLiteral("Tickora.ini"));
    return ChooseUiLocale(choice, LocaleFromEnvironment({}, ProgramLanguages()));
}

TProgramTranslation::TProgramTranslation(const TUiLocale& ALocale)
{
    TUiLocale installed = ALocale;
    if (ALocale.Language != QLatin1String("de")) {
        const QString name = QStringLiteral("tickora_") + ALocale.Language;
        const QString folder = ProgramFolders::TranslationsFolder();
        auto translator = std::make_unique<QTranslator>();
        // The translator is kept only if it both loads and installs; otherwise it is destroyed at
        // the end of this block.
        if (!folder.isEmpty() && translator->load(name, folder) && QCoreApplication::installTranslator(translator.get())) {
            FProgram = std::move(translator);
        } else {
            // The program still works, in the language of its sources.
            const QString note = QStringLiteral("Tickora: Die Übersetzung „%1.qm“ fehlt in „%2“; Tickora bleibt deutsch.\n")
                                     .arg(name, QDir::toNativeSeparators(folder));
            std::fputs(note.toLocal8Bit().constData(), stderr);
            // After a failed load both the language and the locale fall back to German, so
            // UiLocale and the speech language agree with the texts shown.
            installed = TUiLocale{QStringLiteral("de"), QStringLiteral("de")};
        }
    }
    SetUiLocale(installed);
    // The speech server reads the program's texts with a voice of their language.
    SetSpeechLanguage(installed.Language.toStdString());
}

TProgramTranslation::~TProgramTranslation()
{
    // Qt's translator is removed before the program's, and speech goes back to German.
    if (FQt)
        QCoreApplication::removeTranslator(FQt.get());
    if (FProgram)
        QCoreApplication::removeTranslator(FProgram.get());
    SetSpeechLanguage("de");
}

void TProgramTranslation::InstallQtTexts()
{
    // A second call does nothing, so the Qt translator is installed only once.
    if (FQt)
        return;
    auto translator = std::make_unique<QTranslator>();
    // Where Qt has no file for the language, its own English texts stay.
    if (translator->load(QLocale(UiLocale().Language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get()))
        FQt = std::move(translator);
}
