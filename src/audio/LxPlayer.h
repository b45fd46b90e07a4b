#pragma once

#include "audio/LxAudioFiles.h"

#include <QString>

#include <cstdint>
#include <memory>

enum class TPlayerStatus : std::uint8_t {
    psNone = 0,   // nothing played yet
    psPlay = 1,
    psPause = 2,
    psStop = 3,
    psEndFile = 4,
    psErrFile = 5 // the last play failed to open its file
};

// Plays one sound file at a time on one output device at a set volume.
// The status does not change by itself when a sound ends: owners poll MainProgress.
//
// Play never waits on the file: it answers whether the play was taken on (the file exists and the
// device has room for it), the status is psPlay at once, and the file is opened on one of the
// engine's opener threads, which starts the sound as soon as it is open. What only the opened file
// can tell arrives later, and every reading answers it as soon as it has: psErrFile (with the
// previous channel and record back as current) once the file turns out to be unplayable, and
// MainProgress reads 0 until the file's length is known. Stop, a new Play or destroying the player
// while a file opens keep that file silent.
class TPlayer {
public:
    explicit TPlayer(std::uint32_t AHnd);
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Only the main device matters; the other parameters are kept for the callers' sake.
    void InitBassEngine(std::uint32_t AMainDevice, std::uint32_t ASecondDevice = 0, std::uint32_t ARecordDevice = 0,
                        std::uint32_t ARecordInput = 0, void* AStatusProc = nullptr, void* AStatusProc2 = nullptr,
                        const QString& APluginFolder = QString(), bool AMicrofonS = false);

    bool Play(const QString& AFilename, bool HeadsetS = false, bool StartPlay = true, double StartPos = 0);
    void Stop(bool HeadsetS = false, bool StreamFree = false);

    // Percent: reads the fraction times 100; writing clamps to 0..100.
    float MainVolume() const;
    void SetMainVolume(float AValue);

    // Position over length in percent; 0 without a current file channel.
    double MainProgress() const;

    TPlayerStatus MainPlayerStatus() const;

    bool Slidemodus() const { return FSlidemodus; }
    void SetSlidemodus(bool AValue) { FSlidemodus = AValue; }

    // The engine's channels: the current one and the previous one, kept stopped until the next play.
    std::uint32_t MainStream() const;
    std::uint32_t MainSlideStream() const;

    // The source record of the last successful play; null before it.
    const TAudioFile* MainAudioFile() const;

    std::uint32_t MainWindowHandle = 0;

private:
    // Takes in what the opener has learnt about the current channel's file since the last look.
    void Settle() const;

    std::uint32_t FMainDevice = 0;
    float FMainVolume = 1.0f;
    bool FSlidemodus = true;
    bool FMuteOn = false;
    bool FEngineAvailable = false;
    // Settled by readings as well: what the opener learns belongs to the last Play.
    mutable TPlayerStatus FMainPlayerStatus = TPlayerStatus::psNone;
    mutable std::uint32_t FMainStream = 0;
    mutable std::uint32_t FMainSlideStream = 0;
    mutable std::unique_ptr<TAudioFile> FMainAudioFile;
    // While the current channel's file opens: the record to take back if it cannot be played.
    mutable bool FOpening = false;
    mutable std::unique_ptr<TAudioFile> FRecordBefore;
};
