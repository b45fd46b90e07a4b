#pragma once

#include "system/ShellLink.h"

#include <cstdint>
#include <string>

// Starts AFile through the shell's AVerb ("open" or empty) with AParameters in AFolder, AWindow
// (an opaque window handle, 0 for none) owning any message the shell shows. True when the shell
// accepted it; callers may ignore the answer.
// Linux: a URL (mailto:, https:, ...) or a document opens in the desktop's default application; an
// executable file (or a program name found along PATH) is started directly with a non-empty
// AParameters as its one argument, never through a shell. Other verbs are not offered there: false.
bool ShellRun(std::uintptr_t AWindow, const std::u16string& AFile, const std::u16string& AParameters,
              const std::u16string& AFolder, const std::u16string& AVerb, TShowCommand AShowCommand);

// AText in double quotes, inner double quotes doubled, when it contains a blank; else AText.
std::u16string QuoteIfSpaced(const std::u16string& AText);
