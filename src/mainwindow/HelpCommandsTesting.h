#pragma once

#include "mainwindow/MakerSettings.h"

#include <QString>

#include <functional>

// Seams for the help commands' tests; the program never calls these.
namespace HelpCommandsTesting {

// The folder the help texts and the updater are looked for in; empty: the running program's folder.
void SetProgramFolder(const QString& AFolder);

// Called between two failed attempts to write the updater's file, with the wait in milliseconds;
// empty: the thread sleeps.
void SetRetryWait(std::function<void(int AMilliseconds)> AWait);

// The maker's addresses and lines in force; Reset puts back those the program was built with.
void SetMakerSettings(const TMakerSettings& ASettings);
void ResetMakerSettings();

} // namespace HelpCommandsTesting
