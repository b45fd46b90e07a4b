#pragma once

#include <string>

// S as UTF-8 for a speech server: line breaks and other control characters become blanks (a
// line holding only "." would otherwise end the text early), and an unpaired surrogate becomes
// U+FFFD, so whatever the text holds, it arrives as one valid line of text.
std::string SpeechText(const std::u16string& S);
