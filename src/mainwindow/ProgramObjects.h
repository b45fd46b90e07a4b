#pragma once

#include "screenreader/Sprachausgabe.h"

#include <memory>
#include <optional>

class TScheduleRunner;

// What the program runs on besides its window: the screen reader facade, through which the program
// speaks all its own texts, and the running schedule, which speaks through it. The program entry
// makes them before the window and lends them to it, and they outlive it; tests make them the same
// way. Destroyed in a safe order: the schedule with the texts waiting for a sound first, then the
// audio engine stopped, then the facade.
class TProgramObjects final {
public:
    // ASpeechSystem: the screen reader facade's system; unset: the running system's screen readers.
    explicit TProgramObjects(std::optional<TSprachausgabe::TSystem> ASpeechSystem = std::nullopt);
    ~TProgramObjects();
    TProgramObjects(const TProgramObjects&) = delete;
    TProgramObjects& operator=(const TProgramObjects&) = delete;

    TSprachausgabe& Sprachausgabe() { return *FSprachausgabe; }
    TScheduleRunner& Runner() { return *FRunner; }

    // Finds the screen reader, lists the sound devices and sets the chime clock up on the standard
    // device, so that a missing audio output is reported now. Needed before the schedule runs; the
    // program does it once its window shows, so as not to hold up its appearance. Once only.
    void SetUpSoundAndSpeech();

private:
    std::unique_ptr<TSprachausgabe> FSprachausgabe;
    std::unique_ptr<TScheduleRunner> FRunner;
    bool FSoundSetUp = false;
};
