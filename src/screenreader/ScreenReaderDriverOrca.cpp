#include "screenreader/ScreenReaderDriverOrca.h"

#include "screenreader/OrcaProcess.h"
#include "screenreader/SpeechText.h"

#include <unistd.h>

TScreenReaderDriverOrca::TScreenReaderDriverOrca(const std::u16string& AScreenReaderName, bool ASpeech, bool ABraille)
    : TScreenReaderDriverOrca(AScreenReaderName, ASpeech, ABraille, TOptions())
{
}

TScreenReaderDriverOrca::TScreenReaderDriverOrca(const std::u16string& AScreenReaderName, bool ASpeech,
                                                 [[maybe_unused]] bool ABraille, TOptions AOptions)
    // Braille would go through BrlAPI, which takes the display from Orca: never offered.
    : TScreenReaderDriver(AScreenReaderName, ASpeech, false)
    , FOptions(std::move(AOptions))
    , FStatus(FOptions.ReplyTimeout)
    , FSpeech(FOptions.ReplyTimeout)
{
}

TScreenReaderDriverOrca::~TScreenReaderDriverOrca() = default;

std::chrono::steady_clock::time_point TScreenReaderDriverOrca::Now() const
{
    return FOptions.Now ? FOptions.Now() : std::chrono::steady_clock::now();
}

bool TScreenReaderDriverOrca::IsActive()
{
    // Every output detects anew; within a second the last answer stands, so a burst of focus
    // changes scans the processes and asks the bus once.
    const auto now = Now();
    if (FDetectedAt && now >= *FDetectedAt && now - *FDetectedAt < FOptions.DetectionReuse)
        return FDetected;
    // The process list first: it needs no other program's answer.
    FDetected = OrcaProcessRuns(getuid()) || FStatus.ScreenReaderEnabled();
    FDetectedAt = now;
    return FDetected;
}

bool TScreenReaderDriverOrca::Speak(const std::u16string& S, bool Interrupt)
{
    if (S.empty())
        return false;
    return FSpeech.Say(SpeechText(S), Interrupt);
}

bool TScreenReaderDriverOrca::Braille(const std::u16string&)
{
    return false;
}

bool TScreenReaderDriverOrca::IsSpeaking()
{
    return FSpeech.IsSpeaking();
}

bool TScreenReaderDriverOrca::Silence()
{
    return FSpeech.Cancel();
}
