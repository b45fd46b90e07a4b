#pragma once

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

} // namespace TestEnvironment
