#pragma once

#include <string>

// Path helpers over UTF-16 texts, shared by the autostart and shell helpers. The delimiter rules are
// the platform's: "/" on Linux (where a backslash is an ordinary file-name character), "\", "/" and
// the drive colon on Windows.
namespace SystemPaths {

bool IsPathDelimiter(char16_t AChar);
char16_t PathDelimiter();

// The part after the last delimiter; the whole text when there is none.
std::u16string ExtractFileName(const std::u16string& APath);
// The folder without its trailing delimiter (a root such as "/" or "C:\" keeps it); empty when the
// path has no folder part.
std::u16string ExtractFileDir(const std::u16string& APath);
// APath with the extension of its file name (from the last "." on) replaced by AExtension.
std::u16string ChangeFileExt(const std::u16string& APath, const std::u16string& AExtension);
std::u16string IncludeTrailingPathDelimiter(const std::u16string& APath);

// Letter case folded for ASCII letters only: enough for the fixed names compared here.
bool SameTextAscii(const std::u16string& A, const std::u16string& B);

// A regular file or a folder exists at APath.
bool FileExists(const std::u16string& APath);
// Makes an existing file writable and visible again (read-only, hidden and the like cleared);
// a missing file is no error. Answers false only when a file exists and could not be changed.
bool ClearFileAttributes(const std::u16string& APath);
// Removes the file; true when it is gone afterwards.
bool DeleteFileAt(const std::u16string& APath);

// Reads an environment variable; empty when it is not set.
std::u16string GetEnvironmentText(const std::u16string& AName);

} // namespace SystemPaths
