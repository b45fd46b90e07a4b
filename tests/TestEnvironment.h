#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace TestEnvironment
