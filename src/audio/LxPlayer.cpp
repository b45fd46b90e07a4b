/*
 * Plays one file at a time through AudioEngine on the main device. Play checks that the file
 * exists, stops the current channel and opens the new file in the background, already set to play.
 * The previous channel moves to the slide slot, and the previous record is kept aside in
 * FRecordBefore. Settle runs from Stop, Play and the status, stream, record and progress readings.
 * It asks the engine how the pending open went and then either keeps the new channel or rolls back
 * to the previous channel and record with psErrFile. InitBassEngine must find the engine usable
 * before Play does anything.
 */
#include "audio/LxPlayer.h"

#include "audio/AudioEngine.h"
#include "common/MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// The same rate goes to device setup and to every opened channel.
constexpr std::uint32_t kOutputFrequency = 44100;

// The suffix is lowercased before the comparison, so "Song.MP3" matches too; only these names get
// kPrescan when opened.
bool IsPrescanExtension(const QString& AFilename)
{
    const QString suffix = QFileInfo(AFilename).suffix().toLower();
    return suffix == QLatin1String("mp3") || suffix == QLatin1String("mp2") || suffix == QLatin1String("mp1");
}

// A directory is not a file that can be played.
bool FileExists(const QString& AFilename)
{
    const QFileInfo info(AFilename);
    return !AFilename.isEmpty() && info.exists() && !info.isDir();
}

} // namespace

TPlayer::TPlayer(std::uint32_t AHnd)
    : MainWindowHandle(AHnd)
{
}

// Stop with StreamFree frees only the current channel; Stop never touches the slide channel, so it
// is freed here on its own.
TPlayer::~TPlayer()
{
    Stop(false, true);
    if (FMainSlideStream != 0)
        AudioEngine::FreeChannel(FMainSlideStream);
}

void TPlayer::InitBassEngine(std::uint32_t AMainDevice, std::uint32_t /*ASecondDevice*/,
                             std::uint32_t /*ARecordDevice*/, std::uint32_t /*ARecordInput*/,
                             void* /*AStatusProc*/, void* /*AStatusProc2*/, const QString& /*APluginFolder*/,
                             bool /*AMicrofonS*/)
{
    FMainDevice = AMainDevice;
    // Only the upper 16 bits of the two versions must agree. For example, 0x00030001 and
    // 0x0003FFFF match. If they differ, or the engine is unavailable, every later Play returns
    // false.
    FEngineAvailable = (AudioEngine::Version() >> 16) == (AudioEngine::kVersion >> 16) && AudioEngine::Available();
    if (!FEngineAvailable) {
        // One box per program run: every schedule entry sets up a player of its own.
        if (AudioEngine::ClaimUnavailableNotice())
            ShowMessage(TMessageKind::mkError, QCoreApplication::translate("LxPlayer", "Audioausgabe nicht verfügbar!"));
        return;
    }
    AudioEngine::SetOption(AudioEngine::TEngineOption::eoFloatMixing, 1);
    AudioEngine::SetOption(AudioEngine::TEngineOption::eoDefaultDevice, 1);
    AudioEngine::SetOption(AudioEngine::TEngineOption::eoNetPlaylist, 1);
    AudioEngine::SetOption(AudioEngine::TEngineOption::eoNetPrebuffer, 0);
    AudioEngine::InitDevice(FMainDevice, kOutputFrequency, AudioEngine::kInitLatency, MainWindowHandle);
    AudioEngine::SelectDevice(FMainDevice);
}

// The true answer only means the channel was created; whether the file can actually be played is
// learnt later by Settle.
bool TPlayer::Play(const QString& AFilename, bool HeadsetS, bool /*StartPlay*/, double /*StartPos*/)
{
    if (!FEngineAvailable)
        return false;
    // Looking the name up reads no content; a missing file changes nothing, not even the sound playing.
    if (!FileExists(AFilename))
        return false;
    // Any earlier pending open is settled first, so a failed earlier file is already rolled back
    // before the current channel becomes the slide channel below.
    Settle();

    const TAudioFile record = TAudioFile::FromFilename(AFilename);
    // The channel is stopped but not freed, because it stays allocated in the slide slot.
    Stop(HeadsetS, false);

    std::uint32_t flags = AudioEngine::kUnicodeName;
    if (IsPrescanExtension(AFilename))
        flags |= AudioEngine::kPrescan;
    // A channel of 0 means the engine took nothing. The current channel stays where it is, already
    // stopped, and only the status reports the failure.
    const std::uint32_t channel = AudioEngine::OpenFileInBackground(FMainDevice, kOutputFrequency, AFilename, flags);
    if (channel == 0) {
        FMainPlayerStatus = TPlayerStatus::psErrFile;
        return false;
    }

    if (FMainPlayerStatus == TPlayerStatus::psNone)
        FMainPlayerStatus = TPlayerStatus::psStop;
    // The previous record is kept until Settle learns that the open worked, so a failed open can
    // put it back.
    FRecordBefore = std::move(FMainAudioFile);
    FMainAudioFile = std::make_unique<TAudioFile>();
    FMainAudioFile->Assign(record);

    // The channels rotate by one. After plays of A, B and C, C is current, B is the stopped slide
    // channel and A has been freed here.
    if (FMainSlideStream != 0)
        AudioEngine::FreeChannel(FMainSlideStream);
    FMainSlideStream = FMainStream;
    FMainStream = channel;
    // This marks the open as pending, so the next Settle asks the engine about it.
    FOpening = true;

    // A muted player starts the new channel at volume 0 rather than at the stored volume.
    AudioEngine::SetChannelVolume(channel, FMuteOn ? 0.0f : FMainVolume);
    AudioEngine::PlayChannel(channel, true);
    FMainPlayerStatus = TPlayerStatus::psPlay;
    return true;
}

// This method is const but changes the mutable members. While the engine still reports osOpening,
// nothing changes, and the next reading asks again.
void TPlayer::Settle() const
{
    if (!FOpening)
        return;
    switch (AudioEngine::ChannelOpenState(FMainStream)) {
    case AudioEngine::TOpenState::osOpening:
        return;
    case AudioEngine::TOpenState::osOpen:
        FOpening = false;
        FRecordBefore.reset();
        return;
    case AudioEngine::TOpenState::osFailed:
        // As if the play had failed at once: the previous channel and record are current again. The
        // channel before them went with the play; it was stopped and is not missed.
        AudioEngine::FreeChannel(FMainStream);
        // For example, if A plays and then B fails, B is freed, A is current again, the slide slot
        // is 0 and A's record is back.
        FMainStream = FMainSlideStream;
        FMainSlideStream = 0;
        FMainAudioFile = std::move(FRecordBefore);
        FMainPlayerStatus = TPlayerStatus::psErrFile;
        FOpening = false;
        return;
    }
}

// Settling first means a failed open is rolled back before anything is stopped, so the channel
// that is stopped is the one that stays current.
void TPlayer::Stop(bool /*HeadsetS*/, bool StreamFree)
{
    Settle();
    if (FMainStream == 0)
        return;
    // A file still opening stays silent: its channel is stopped before it could start.
    AudioEngine::StopChannel(FMainStream);
    FMainPlayerStatus = TPlayerStatus::psStop;
    // Once the channel is freed there is nothing left to settle, so the pending flag and the
    // record kept aside are dropped with it.
    if (StreamFree) {
        AudioEngine::FreeChannel(FMainStream);
        FMainStream = 0;
        FOpening = false;
        FRecordBefore.reset();
    }
}

TPlayerStatus TPlayer::MainPlayerStatus() const
{
    Settle();
    return FMainPlayerStatus;
}

std::uint32_t TPlayer::MainStream() const
{
    Settle();
    return FMainStream;
}

std::uint32_t TPlayer::MainSlideStream() const
{
    Settle();
    return FMainSlideStream;
}

const TAudioFile* TPlayer::MainAudioFile() const
{
    Settle();
    return FMainAudioFile.get();
}

float TPlayer::MainVolume() const
{
    // The volume is stored as a fraction; 0.5 reads as 50.
    return FMainVolume * 100.0f;
}

void TPlayer::SetMainVolume(float AValue)
{
    // Only positive values are divided as percent: 50 gives 0.5, and 250 gives 2.5, which is
    // clamped to 1. Zero and negative values are passed on as they are and end at 0 on the next
    // line.
    float fraction = AValue > 0 ? AValue / 100.0f : AValue;
    fraction = fraction >= 0.0f ? std::min(fraction, 1.0f) : 0.0f; // NaN reads as silence
    FMainVolume = fraction;
    // Setting the volume also ends muting.
    FMuteOn = false;
    // Settling first makes the volume reach the channel that stays current, not one that is about
    // to be rolled back.
    Settle();
    if (FMainStream != 0)
        AudioEngine::SetChannelVolume(FMainStream, FMainVolume);
}

double TPlayer::MainProgress() const
{
    Settle();
    // URL plays and the time before any play report 0.
    if (FMainStream == 0 || !FMainAudioFile || !FMainAudioFile->IsFile())
        return 0;
    const std::int64_t length = AudioEngine::ChannelLength(FMainStream);
    const std::int64_t position = AudioEngine::ChannelPosition(FMainStream);
    // A length of 0 or below means the file's length is not known yet. Otherwise, for example,
    // position 1000 of length 4000 gives 25.
    if (length <= 0 || position < 0)
        return 0;
    return static_cast<double>(position) / static_cast<double>(length) * 100.0;
}
