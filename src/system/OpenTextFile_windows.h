#pragma once

#include "system/OpenTextFile.h"

// The steps of OpenTextFile after the editor search, for given editors: a window that already shows
// the file is raised; else the file opens in WordPad, else in Notepad, else with its associated
// program.
bool OpenTextFileWithEditors(const std::u16string& AFileName, const TextEditors::TEditors& AEditors);

// Brings the top-level window with exactly this title to the front; false when there is none.
bool RaiseWindowByTitle(const std::u16string& ATitle);
