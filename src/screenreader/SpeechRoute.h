#pragma once

#include "screenreader/DirectSpeech.h"

#include <string>

class TSprachausgabe;

// The way the program speaks a text of its own (the time, an entry's text): through the running
// screen reader, which also shows it in braille; with none running, straight through the system's
// speech service. Texts are queued, never interrupting what is being said.
class TSpeechRoute {
public:
    // AScreenReader may be null (none asked) and must outlive the route.
    explicit TSpeechRoute(TSprachausgabe* AScreenReader);
    ~TSpeechRoute();
    TSpeechRoute(const TSpeechRoute&) = delete;
    TSpeechRoute& operator=(const TSpeechRoute&) = delete;

    void SetScreenReader(TSprachausgabe* AScreenReader) { FScreenReader = AScreenReader; }

    // Whether any speech took S; false for an empty text.
    bool Say(const std::u16string& S);

private:
    TSprachausgabe* FScreenReader;
    TDirectSpeech FDirect;
};
