/*
 * Builds the speech facade before the schedule runner, whose speech callback reaches the facade
 * through this object. Teardown runs the other way, with the audio engine stopped and freed in
 * between.
 */
#include "mainwindow/ProgramObjects.h"

#include "audio/AudioEngine.h"
#include "audio/LxSoundcards.h"
#include "schedule/ScheduleRunner.h"

#include <utility>

TProgramObjects::TProgramObjects(std::optional<TSprachausgabe::TSystem> ASpeechSystem)
    : FSprachausgabe(ASpeechSystem ? std::make_unique<TSprachausgabe>(std::move(*ASpeechSystem))
                                   : std::make_unique<TSprachausgabe>())
    , FRunner(std::make_unique<TScheduleRunner>(
          [this](const QString& AText) { return FSprachausgabe->Say(AText.toStdU16String()); }))
{
}

TProgramObjects::~TProgramObjects()
{
    // The runner goes first, as its callback still uses the facade.
    FRunner.reset();
    AudioEngine::Stop();
    AudioEngine::Free();
    FSprachausgabe.reset();
}

void TProgramObjects::SetUpSoundAndSpeech()
{
    if (FSoundSetUp)
        return;
    // Set before the work, so a failing setup is not retried.
    FSoundSetUp = true;
    FSprachausgabe->Load();
    TSoundcards soundcards(0, false);
    soundcards.LoadSoundcards(false);
    FRunner->SetUpSound(soundcards.StandardDevice());
}
