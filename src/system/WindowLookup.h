#pragma once

#include <cstdint>
#include <string>

// Finding the running instance's main window by its caption. Windows walks the top-level windows.
// Linux has no such walk across programs: a main window publishes its caption (with its process
// id) in the runtime folder once it exists, and the lookup reads what is published there by
// processes that still run. Qt-free.

// Captions are read up to this many characters, like a window caption buffer of 260 characters.
inline constexpr std::size_t kMaxCaptionLength = 259;

// The caption matches when AText occurs in it and its first occurrence ends with the caption's
// last character. An empty text or caption never matches.
bool CaptionMatches(const std::u16string& ACaption, const std::u16string& AText);

// The first window whose caption matches AText: a window handle on Windows, the publishing
// process's id on Linux; 0 when there is none.
std::uintptr_t FindWindowByCaption(const std::u16string& AText);

// Publishes (or replaces) this process's main window caption. Windows: nothing to do, the window
// itself is found. Answers whether it worked.
bool PublishWindowCaption(const std::u16string& ACaption);
// Takes this process's caption back, when the main window goes away.
void WithdrawWindowCaption();
