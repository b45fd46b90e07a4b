#pragma once

#include <string>

// The language the program's own texts are spoken in, as the speech server names it ("de",
// "en"): the program's language, so that the synthesizer reads an English text with an English
// voice. German until the program's language is set. A connection takes it when it opens.
void SetSpeechLanguage(const std::string& ALanguage);
std::string SpeechLanguage();
