#pragma once

#include "screenreader/AccessibilityStatus.h"
#include "screenreader/ScreenReaderDriver.h"
#include "screenreader/SpeechDispatcherClient.h"

#include <chrono>
#include <functional>
#include <optional>

// Orca, the screen reader of Linux desktops. Orca offers programs no way to hand it a text, but it
// speaks through Speech Dispatcher, so this driver speaks there too, on a connection of its own.
// Braille is not offered: writing through BrlAPI would take the braille display away from Orca.
class TScreenReaderDriverOrca final : public TScreenReaderDriver {
public:
    struct TOptions {
        // The longest the speech server or the session bus may hold up the caller, once.
        std::chrono::milliseconds ReplyTimeout{250};
        // How long a detection's answer is reused.
        std::chrono::milliseconds DetectionReuse{1000};
        // The clock for that reuse; empty: the steady clock.
        std::function<std::chrono::steady_clock::time_point()> Now;
    };

    TScreenReaderDriverOrca(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille);
    TScreenReaderDriverOrca(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille, TOptions AOptions);
    ~TScreenReaderDriverOrca() override;

    bool Speak(const std::u16string& S, bool Interrupt) override;
    bool Braille(const std::u16string& S) override;
    bool IsSpeaking() override;
    bool Silence() override;
    // Orca runs in this user's session: the desktop's screen reader flag is set, or a process of
    // this user runs the program orca (Orca started by hand sets no flag).
    bool IsActive() override;

private:
    std::chrono::steady_clock::time_point Now() const;

    TOptions FOptions;
    TAccessibilityStatus FStatus;
    TSpeechDispatcherClient FSpeech;
    std::optional<std::chrono::steady_clock::time_point> FDetectedAt;
    bool FDetected = false;
};
