#pragma once

#include <string>

// One screen reader behind the facade TSprachausgabe. Texts are UTF-16; every operation answers
// false when the screen reader cannot do it, never raises an error to the user.
class TScreenReaderDriver {
public:
    TScreenReaderDriver(const TScreenReaderDriver&) = delete;
    TScreenReaderDriver& operator=(const TScreenReaderDriver&) = delete;
    virtual ~TScreenReaderDriver();

    const std::u16string& Name() const { return FName; }
    bool HasSpeech() const { return FHasSpeech; }
    bool HasBraille() const { return FHasBraille; }

    virtual bool Speak(const std::u16string& S, bool Interrupt) = 0;
    virtual bool Braille(const std::u16string& S) = 0;
    virtual bool IsSpeaking() = 0;
    virtual bool Silence() = 0;
    virtual bool IsActive() = 0;
    // Speaks S and shows it in braille, each where the screen reader can; true when either took it.
    virtual bool Output(const std::u16string& S, bool Interrupt);

protected:
    TScreenReaderDriver(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille);

private:
    std::u16string FName;
    bool FHasSpeech;
    bool FHasBraille;
};
