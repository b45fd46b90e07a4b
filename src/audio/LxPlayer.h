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

    TPlayerStatus MainPlayerStatus() const { return FMainPlayerStatus; }

    bool Slidemodus() const { return FSlidemodus; }
    void SetSlidemodus(bool AValue) { FSlidemodus = AValue; }

    // The engine's channels: the current one and the previous one, kept stopped until the next play.
    std::uint32_t MainStream() const { return FMainStream; }
    std::uint32_t MainSlideStream() const { return FMainSlideStream; }

    // The source record of the last successful play; null before it.
    const TAudioFile* MainAudioFile() const { return FMainAudioFile.get(); }

    std::uint32_t MainWindowHandle = 0;

private:
    std::uint32_t FMainDevice = 0;
    TPlayerStatus FMainPlayerStatus = TPlayerStatus::psNone;
    float FMainVolume = 1.0f;
    std::uint32_t FMainStream = 0;
    std::uint32_t FMainSlideStream = 0;
    bool FSlidemodus = true;
    bool FMuteOn = false;
    bool FEngineAvailable = false;
    std::unique_ptr<TAudioFile> FMainAudioFile;
};
