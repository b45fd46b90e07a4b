/*
 * Handles the language menu. MM_A_SpracheClicks turns the clicked item's tag into FSprache,
 * updates the check marks and saves. It then tells the user, in the language the next start will
 * use, that the choice takes effect then. RefreshSpracheMarks ticks the item whose tag equals
 * FSprache.
 */
#include "mainwindow/Haupt.h"

#include "mainwindow/ProgramLanguage.h"
#include "mainwindow/Tags.h"
#include "schedule/ProgramFolders.h"

#include <QAction>
#include <QTranslator>

namespace {

// ASource (a text of the window's) in ALanguage, whatever language the program speaks now: the
// user who chose a language reads the answer in it.
QString InLanguage(const QString& ALanguage, const char* ASource)
{
    // German is the source language and needs no translator; a missing file or an empty
    // translation also falls back to the source text.
    if (ALanguage != QLatin1String("de")) {
        QTranslator translator;
        if (translator.load(QStringLiteral("tickora_") + ALanguage, ProgramFolders::TranslationsFolder())) {
            const QString translated = translator.translate("TForm1_SP", ASource);
            if (!translated.isEmpty())
                return translated;
        }
    }
    return QString::fromUtf8(ASource);
}

} // namespace

void TForm1_SP::MM_A_SpracheClicks(QObject* ASender)
{
    const int tag = TagOf(ASender);
    // Any tag other than German or English becomes lcSystem.
    FSprache = tag == static_cast<int>(TLanguageChoice::lcGerman)    ? TLanguageChoice::lcGerman
               : tag == static_cast<int>(TLanguageChoice::lcEnglish) ? TLanguageChoice::lcEnglish
                                                                     : TLanguageChoice::lcSystem;
    RefreshSpracheMarks();
    SaveSettings();
    // The language the next start will use, worked out from the new choice and the environment.
    const QString next = ChooseUiLocale(FSprache, LocaleFromEnvironment({}, ProgramLanguages())).Language;
    ShowMessage(TMessageKind::mkInformation,
                InLanguage(next, QT_TR_NOOP("Die gewählte Sprache gilt ab dem nächsten Start von Tickora.")));
}

void TForm1_SP::RefreshSpracheMarks()
{
    for (QAction* item : {MM_A_SpracheSystem, MM_A_SpracheDeutsch, MM_A_SpracheEnglish}) {
        // Items not yet created are skipped.
        if (item)
            item->setChecked(TagOf(item) == static_cast<int>(FSprache));
    }
}
