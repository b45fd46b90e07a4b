/*
 * Checks that InitProgramValues takes the data folder, autostart link and settings file from
 * XDG_CONFIG_HOME, and falls back to .config under the home folder when the variable is empty or
 * relative. It also checks that the sound folder sits beside the program. The expected paths rely
 * on the test environment's config and home folders lying below TempRoot.
 */
#include "TestEnvironment.h"
#include "schedule/ProgramValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ProgramValues, FoldersFollowTheXdgConfigFolderAndTheProgram)
{
    const QString root = TestEnvironment::TempRoot();
    // The autostart link is named after the running executable's base name.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    InitProgramValues();
    EXPECT_EQ(AppDataFolder, root + "/config/Tickora/");
    EXPECT_EQ(StartupLinkFilename, root + "/config/autostart/" + program + ".desktop");
    EXPECT_EQ(SoundsFolder, TestEnvironment::ProgramFolder() + "/sounds/");
    EXPECT_EQ(SettingsFilename(), root + "/config/Tickora/Tickora.ini");

    // Unset or relative: the XDG default below the home folder.
    for (const char* value : {"", "relativ/config"}) {
        // Overwrites the variable each round; an empty value is treated like an unset one.
        setenv("XDG_CONFIG_HOME", value, 1);
        InitProgramValues();
        EXPECT_EQ(AppDataFolder, root + "/home/.config/Tickora/") << value;
        EXPECT_EQ(StartupLinkFilename, root + "/home/.config/autostart/" + program + ".desktop") << value;
    }
    unsetenv("XDG_CONFIG_HOME");
    InitProgramValues();
    EXPECT_EQ(AppDataFolder, root + "/home/.config/Tickora/");
}
