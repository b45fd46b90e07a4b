#pragma once

#include "AudioTestSupport.h"
#include "audio/LxSoundcards.h"
#include "schedule/ScheduleSound.h"
#include "common/MessageBoxes.h"
#include "screenreader/Sprachausgabe.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

class QWidget;

// Texts in failure messages as text.
static inline void PrintTo(const QString& AText, std::ostream* AStream)
{
    *AStream << '"' << AText.toStdString() << '"';
}

// What the volume and the font dialog tests share: a screen reader facade whose only screen reader
// records what it is given, the standard sound on the engine's loopback device, and a message box
// handler that answers and records.
namespace VolumeFontTest {

// A facade over one running screen reader (in the JAWS slot) that records every Output.
class TSpeechRecorder {
public:
    TSpeechRecorder();
    ~TSpeechRecorder();
    TSprachausgabe& Facade() { return *FFacade; }
    // The texts handed to Output, in order; each with its interrupt flag, which must be false.
    const QStringList& Spoken() const { return FLog->Texts; }
    bool AnyInterrupting() const { return FLog->AnyInterrupting; }
    void Clear() { FLog->Texts.clear(); }

    struct TLog {
        QStringList Texts;
        bool AnyInterrupting = false;
    };

private:
    std::shared_ptr<TLog> FLog;
    std::unique_ptr<TSprachausgabe> FFacade;
};

// The loopback device as the system's standard output device, the device list the dialogs' players
// use, and a standard sound of constant level in a sounds folder of the test's own.
class TStandardSoundOnLoopback {
public:
    static constexpr float kLevel = 0.5f;
    TStandardSoundOnLoopback();
    ~TStandardSoundOnLoopback();
    // The level of what sounds over frames 4096 to 8192 of the next rendering (after the gain settled).
    float RenderedLevel();

    AudioTestSupport::TLoopbackEngine Engine;
    // The standard sound on the loopback device, at volume 50.
    TScheduleSound Sound;

private:
    std::unique_ptr<TSoundcards> FSoundcards;
    QString FOldSoundsFolder;
};

// Records each message and answers questions with Answer.
struct TMessageRecorder {
    TMessageRecorder();
    TMessageAnswer Answer = TMessageAnswer::maNo;
    QStringList Questions;
    QStringList Others;
    // Runs inside the handler, while the question is "open".
    std::function<void()> WhileAsking;
};

// Shows the window and makes it the active one, as the user sees it after opening it.
bool ShowActive(QWidget& AWindow);

// A family this machine has, as the font database names it: tests never assume a particular font.
QString InstalledFamily();

} // namespace VolumeFontTest
