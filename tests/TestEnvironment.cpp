/*
 * Gives each test its own temporary folder tree and environment through a googletest listener that
 * Install appends. OnTestStart creates the folders and points HOME and the XDG variables at them.
 * OnTestEnd resets the clock and message hooks, then removes the tree. TScopedEnv and TUiLanguage
 * change process-wide state for the lifetime of an object and put it back in their destructors.
 */
#include "TestEnvironment.h"

#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "common/UiLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Null between tests and replaced at each test start, so TempRoot and everything below it belong
// to the running test only.
std::unique_ptr<QTemporaryDir> gRoot;

void SetEnv(const char* AName, const QString& AValue)
{
    // The last argument 1 overwrites a value that is already set; encodeName gives the local 8-bit
    // encoding used for file names.
    setenv(AName, QFile::encodeName(AValue).constData(), 1);
}

class PrivateFoldersListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        gRoot = std::make_unique<QTemporaryDir>();
        const QString root = gRoot->path();
        QDir(root).mkpath("home");
        QDir(root).mkpath("config");
        QDir(root).mkpath("runtime");
        // Owner-only access, as the XDG base directory rules ask of a runtime folder.
        QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetEnv("HOME", root + "/home");
        SetEnv("XDG_CONFIG_HOME", root + "/config");
        SetEnv("XDG_RUNTIME_DIR", root + "/runtime");
        // Unlike the three others, the state folder is not created here.
        SetEnv("XDG_STATE_HOME", root + "/state");
        // No session bus and no speech server of the real user's: tests that need them start their own.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("SPEECHD_ADDRESS");
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // The hooks go back to their defaults before the folder is removed, so no replaced
        // function outlives the test that set it.
        Clock::SetNowFunction({});
        Clock::SetSinceBootFunction({});
        SetMessageHandler({});
        gRoot.reset();
    }
};

} // namespace

namespace TestEnvironment {

QString TempRoot()
{
    return gRoot ? gRoot->path() : QString();
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

// FHad is kept apart from FOld because qgetenv gives an empty array both for an unset variable and
// for an empty one. Only the name pointer is stored, so the caller's string must outlive the
// object.
TScopedEnv::TScopedEnv(const char* AName, const QByteArray& AValue, bool ASet)
    : FName(AName), FHad(qEnvironmentVariableIsSet(AName)), FOld(qgetenv(AName))
{
    if (ASet)
        qputenv(AName, AValue);
    else
        qunsetenv(AName);
}

TScopedEnv::~TScopedEnv()
{
    if (FHad)
        qputenv(FName, FOld);
    else
        qunsetenv(FName);
}

void Install()
{
    testing::UnitTest::GetInstance()->listeners().Append(new PrivateFoldersListener);
}

TUiLanguage::TUiLanguage(const char* ALanguage, const char* ALocaleName)
{
    const QString language = QString::fromLatin1(ALanguage);
    // The translator is installed only when the file loaded, so FLoaded is false for a missing
    // translation; the locale below is set either way.
    FLoaded = FTranslator.load(QStringLiteral("tickora_") + language, TestEnvironment::ProgramFolder() + QStringLiteral("/translations"))
              && QCoreApplication::installTranslator(&FTranslator);
    SetUiLocale(TUiLocale{language, QString::fromLatin1(ALocaleName)});
}

TUiLanguage::~TUiLanguage()
{
    QCoreApplication::removeTranslator(&FTranslator);
    SetUiLocale(TUiLocale{});
}

} // namespace TestEnvironment
