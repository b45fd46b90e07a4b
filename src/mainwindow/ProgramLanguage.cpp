#include "mainwindow/ProgramLanguage.h"

#include "schedule/LanguageSetting.h"
#include "schedule/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <cstdio>

TUiLocale ProgramUiLocale()
{
    // The settings file's place, as InitProgramValues names it later.
    const QString folder = ProgramFolders::AppDataFolder();
    const TLanguageChoice choice =
        folder.isEmpty() ? TLanguageChoice::lcSystem : StoredLanguageChoice(folder + QStringLiteral("Tickora.ini"));
    return ChooseUiLocale(choice, LocaleFromEnvironment());
}

TProgramTranslation::TProgramTranslation(const TUiLocale& ALocale)
{
    TUiLocale installed = ALocale;
    if (ALocale.Language != TUiLanguage::ulGerman) {
        const QString name = QStringLiteral("tickora_") + LanguageCode(ALocale.Language);
        const QString folder = ProgramFolders::TranslationsFolder();
        auto translator = std::make_unique<QTranslator>();
        if (!folder.isEmpty() && translator->load(name, folder) && QCoreApplication::installTranslator(translator.get())) {
            FProgram = std::move(translator);
        } else {
            // The program still works, in the language of its sources.
            const QString note = QStringLiteral("Tickora: Die Übersetzung „%1.qm“ fehlt in „%2“; Tickora bleibt deutsch.\n")
                                     .arg(name, QDir::toNativeSeparators(folder));
            std::fputs(note.toLocal8Bit().constData(), stderr);
            installed = {TUiLanguage::ulGerman, QStringLiteral("de")};
        }
    }
    SetUiLocale(installed);
}

TProgramTranslation::~TProgramTranslation()
{
    if (FQt)
        QCoreApplication::removeTranslator(FQt.get());
    if (FProgram)
        QCoreApplication::removeTranslator(FProgram.get());
}

void TProgramTranslation::InstallQtTexts()
{
    if (FQt)
        return;
    const QLocale::Language language =
        UiLocale().Language == TUiLanguage::ulEnglish ? QLocale::English : QLocale::German;
    auto translator = std::make_unique<QTranslator>();
    // English is Qt's own language: there is no file for it, and nothing is missing.
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get()))
        FQt = std::move(translator);
}
