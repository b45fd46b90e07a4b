#pragma once

#include <QByteArray>
#include <QString>
#include <QTranslator>

// Each test runs with a private HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR below one temporary
// folder, removed after the test, and without the real user's session bus and speech server, so no
// test touches the real user's files or session. The clock and the
// message box handler are reset to their defaults after every test.
namespace TestEnvironment {

// The temporary folder of the running test.
QString TempRoot();

// The program folder: where the executable and sounds/ are.
QString ProgramFolder();

// Sets (or with ASet false removes) an environment variable for as long as it lives.
class TScopedEnv {
public:
    TScopedEnv(const char* AName, const QByteArray& AValue, bool ASet = true);
    ~TScopedEnv();
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

// The program in another language for the lifetime of the object, as the program entry installs it:
// the translation built beside the program (translations/tickora_<language>.qm) and the program's
// locale. German again afterwards. Loaded() tells whether the translation was found.
class TUiLanguage {
public:
    explicit TUiLanguage(const char* ALanguage, const char* ALocaleName);
    ~TUiLanguage();
    TUiLanguage(const TUiLanguage&) = delete;
    TUiLanguage& operator=(const TUiLanguage&) = delete;
    bool Loaded() const { return FLoaded; }

private:
    QTranslator FTranslator;
    bool FLoaded = false;
};

} // namespace TestEnvironment
