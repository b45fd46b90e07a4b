#pragma once

#include <string>

// The file of the running program, as an absolute path; empty when the system does not tell it.
// Qt-free, so that it answers before any application object exists.
std::u16string OwnProgramFile();
