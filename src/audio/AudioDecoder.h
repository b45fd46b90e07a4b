#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// A source of decoded sound, read piece by piece so that a long file is never held whole.
// Every decoder delivers interleaved stereo floats: a mono file gives the same signal on both sides,
// so it sounds as loud as a stereo file.
class TAudioDecoder {
public:
    virtual ~TAudioDecoder() = default;

    virtual int SampleRate() const = 0;
    // Frames as the file announces them; the count read to the end may differ for damaged files.
    virtual std::int64_t AnnouncedFrames() const = 0;
    // Fills up to AFrames stereo frames; answers the frames written, 0 at the end or on an error.
    virtual std::int64_t Read(float* AStereo, std::int64_t AFrames) = 0;
    // Whether the exact length was asked for but left to a later ScanMpegLength of the same file.
    virtual bool LengthFollows() const { return false; }
};

// What a file states is believed only within these limits: beyond them it is damaged or hostile, and
// no buffer is ever sized by such a number.
namespace DecoderLimits {
constexpr int kMaxSampleRate = 768000;
constexpr int kMaxChannels = 64;
// Two days of sound: far beyond any sound a schedule plays.
constexpr std::int64_t kMaxSeconds = 48LL * 3600;
// Frames a decoder converts in one piece, whatever a caller asks for.
constexpr std::int64_t kPieceFrames = 4096;
} // namespace DecoderLimits

// Whether a file with this rate, channel count and announced length (frames; 0 or less for unknown)
// can be played.
bool IsPlausibleFormat(std::int64_t ASampleRate, std::int64_t AChannels, std::int64_t AFrames);

// When the exact length of a file without a length tag is learnt: reading it through (all of a long
// MP3) before opening answers, or later, by ScanMpegLength, while the sound already plays.
enum class TLengthScan { lsBeforeOpening, lsLater };

// A file libsndfile recognises (WAV, MP3, FLAC, Ogg and more; the content decides, not the name).
// MPEG audio is decoded by libmpg123 directly, which plays a file to its real end even when its
// announced length is short; APrescan asks for the exact length.
std::unique_ptr<TAudioDecoder> OpenSoundFile(const QString& APath, bool APrescan,
                                             TLengthScan AScan = TLengthScan::lsBeforeOpening);

// MPEG audio (layers 1 to 3) through libmpg123.
std::unique_ptr<TAudioDecoder> OpenMpegFile(const QString& APath, bool APrescan,
                                            TLengthScan AScan = TLengthScan::lsBeforeOpening);

// The exact length in frames of the MPEG audio file, read through its frame headers on a handle of its
// own, as a decoder of the same file counts them; -1 when it cannot be read.
std::int64_t ScanMpegLength(const QString& APath);

// A tracker module (MOD, XM, S3M, IT and more) rendered by libopenmpt.
std::unique_ptr<TAudioDecoder> OpenTrackerMusic(const QString& APath);
