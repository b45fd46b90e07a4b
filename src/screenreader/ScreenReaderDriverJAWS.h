#pragma once

#include "screenreader/JawsAutomation.h"
#include "screenreader/ScreenReaderDriver.h"

#include <memory>

// JAWS through its automation object. The object is created while JAWS's window exists and
// dropped at the first detection that finds no window, so a JAWS started or closed later is followed.
class TScreenReaderDriverJAWS final : public TScreenReaderDriver {
public:
    TScreenReaderDriverJAWS(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille,
                            std::unique_ptr<TJawsSystem> ASystem = CreateJawsSystem());
    ~TScreenReaderDriverJAWS() override;

    bool Speak(const std::u16string& S, bool Interrupt) override;
    bool Braille(const std::u16string& S) override;
    bool IsSpeaking() override;
    bool Silence() override;
    bool IsActive() override;

    bool JawsWindowExists();
    void CreateController();
    void ReleaseController();
    bool HasController() const { return Controller != nullptr; }

    // The call text that shows S on the braille display; double quotes become apostrophes so
    // that S cannot end the quoted argument.
    static std::u16string BrailleCall(const std::u16string& S);

private:
    std::unique_ptr<TJawsSystem> FSystem;
    std::unique_ptr<TJawsAutomation> Controller;
    // COM initialisations made by CreateController and not yet undone.
    int FComInitialisations = 0;
};
