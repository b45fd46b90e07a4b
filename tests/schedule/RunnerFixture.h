#pragma once

#include "AudioTestSupport.h"
#include "ScheduleTestSupport.h"
#include "audio/LxSoundcards.h"
#include "schedule/ScheduleRunner.h"

#include <QStringList>

#include <memory>

namespace ScheduleTestSupport {

// The schedule's owner on the loopback device, set up but not started; what it says is collected in
// FSaid. A fixture that needs the engine or a clock of its own declares them beside.
class TRunnerOnLoopback : public TScheduleFolders {
protected:
    void SetUp() override
    {
        TScheduleFolders::SetUp();
        FSoundcards = AudioTestSupport::LoopbackSoundcards();
        FRunner = NewRunner();
    }
    void TearDown() override
    {
        FRunner.reset();
        FSoundcards.reset();
        TScheduleFolders::TearDown();
    }
    std::unique_ptr<TScheduleRunner> NewRunner()
    {
        auto runner = std::make_unique<TScheduleRunner>([this](const QString& AText) {
            FSaid.append(AText);
            return true;
        });
        runner->SetUpSound(FSoundcards->StandardDevice());
        return runner;
    }

    std::unique_ptr<TSoundcards> FSoundcards;
    std::unique_ptr<TScheduleRunner> FRunner;
    QStringList FSaid;
};

} // namespace ScheduleTestSupport
