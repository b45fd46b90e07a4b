#pragma once

#include "common/UiLanguage.h"

#include <QString>
#include <QTranslator>

#include <memory>

// The codes of the languages the program has: German, English, and any other whose translation
// lies beside the program (translations/tickora_fr.qm: "fr").
QStringList ProgramLanguages();

// The language the program starts in: the one chosen in the settings file, else the session's.
TUiLocale ProgramUiLocale();

// The program's own translation (translations/tickora_<language>.qm beside the program) installed
// into the running application for as long as it lives; German, the language of the sources, needs
// none. A translation that cannot be loaded leaves the program German, with a note on standard
// error. The application object must exist; the program's language (UiLocale) is set to what
// was installed.
class TProgramTranslation {
public:
    explicit TProgramTranslation(const TUiLocale& ALocale);
    ~TProgramTranslation();
    TProgramTranslation(const TProgramTranslation&) = delete;
    TProgramTranslation& operator=(const TProgramTranslation&) = delete;

    // Qt's own texts (standard buttons, context menus) in the program's language, where Qt has
    // them: a second step, as no text of the first window needs them.
    void InstallQtTexts();

private:
    std::unique_ptr<QTranslator> FProgram;
    std::unique_ptr<QTranslator> FQt;
};
