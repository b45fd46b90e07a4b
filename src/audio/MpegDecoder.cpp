/*
 * Opens MPEG audio files through libmpg123 as TAudioDecoder objects that deliver interleaved float
 * stereo. OpenMpegFile opens a handle limited to 32-bit float output at the file's own rate. It
 * then decides whether an exact length needs a scan, which is skipped when the first frame carries
 * a length tag. It either scans at once or flags LengthFollows so the caller can run
 * ScanMpegLength later. The resulting TMpegDecoder owns the handle and closes it. Each function
 * and each decoder holds the library while it uses handles.
 */
#include "audio/AudioDecoder.h"

#include "audio/SoundLibraries.h"

#include <QFile>
#include <QFileInfo>

#include <mpg123.h>

#include <vector>

namespace {

class TMpegDecoder : public TAudioDecoder {
public:
    // The decoder takes ownership of AHandle; the destructor closes and deletes it.
    TMpegDecoder(mpg123_handle* AHandle, int ASampleRate, int AChannels, std::int64_t AFrames, bool ALengthFollows)
        : FHandle(AHandle)
        , FSampleRate(ASampleRate)
        , FChannels(AChannels)
        , FFrames(AFrames)
        , FLengthFollows(ALengthFollows)
    {
    }
    ~TMpegDecoder() override
    {
        mpg123_close(FHandle);
        mpg123_delete(FHandle);
    }

    int SampleRate() const override { return FSampleRate; }
    std::int64_t AnnouncedFrames() const override { return FFrames; }
    bool LengthFollows() const override { return FLengthFollows; }

    // Mono files are decoded into FScratch and then copied to both sides of each output frame.
    // Once the stream has ended, every further call returns 0.
    std::int64_t Read(float* AStereo, std::int64_t AFrames) override
    {
        if (AFrames <= 0 || FEnded)
            return 0;
        float* target = AStereo;
        if (FChannels == 1) {
            FScratch.resize(static_cast<std::size_t>(AFrames));
            target = FScratch.data();
        }
        // For example, stereo takes 8 bytes per frame, so 1024 frames want 8192 bytes.
        const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(FChannels);
        const std::size_t wanted = frameBytes * static_cast<std::size_t>(AFrames);
        std::size_t filled = 0;
        // mpg123_read may deliver less than asked for, so the loop keeps reading until the buffer
        // is full or the stream ends.
        while (filled < wanted && !FEnded) {
            std::size_t done = 0;
            const int result = mpg123_read(FHandle, reinterpret_cast<unsigned char*>(target) + filled,
                                           wanted - filled, &done);
            filled += done;
            if (result == MPG123_NEW_FORMAT) {
                // A stream that changes its rate or channels half-way ends there.
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                mpg123_getformat(FHandle, &rate, &channels, &encoding);
                // A new format that repeats the same rate and channel count lets decoding
                // continue.
                FEnded = rate != FSampleRate || channels != FChannels;
            } else if (result != MPG123_OK) {
                FEnded = true; // the end, or damage that decoding cannot pass
            } else if (done == 0) {
                FEnded = true;
            }
        }
        // Integer division drops the bytes of any incomplete trailing frame.
        const auto frames = static_cast<std::int64_t>(filled / frameBytes);
        if (FChannels == 1) {
            for (std::int64_t frame = 0; frame < frames; ++frame) {
                AStereo[2 * frame] = FScratch[static_cast<std::size_t>(frame)];
                AStereo[2 * frame + 1] = FScratch[static_cast<std::size_t>(frame)];
            }
        }
        return frames;
    }

private:
    // The hold lives as long as the decoder, so the library stays open through the destructor
    // body's close calls, which run before any member is destroyed.
    TOnDemandLibrary::THold FHold{SoundLibraries::Mpg123};
    mpg123_handle* FHandle;
    int FSampleRate;
    int FChannels;
    // The announced length in frames, or 0 when it is unknown.
    std::int64_t FFrames;
    bool FLengthFollows;
    bool FEnded = false;
    std::vector<float> FScratch;
};

// Whether the first frame is a "Xing", "Info" or "VBRI" frame, which encoders write to announce the
// number of frames.
bool HasLengthTag(const QString& APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(10);
    qint64 start = 0;
    if (head.size() == 10 && head.startsWith("ID3")) {
        const auto byte = [&head](int AIndex) { return static_cast<qint64>(static_cast<unsigned char>(head[AIndex]) & 0x7F); };
        // The ID3v2 size is stored as four 7-bit bytes. For example, the bytes 00 00 02 01 give
        // 257, so the audio starts at byte 267.
        start = 10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
        if (static_cast<unsigned char>(head[5]) & 0x10)
            start += 10; // footer
    }
    if (!file.seek(start))
        return false;
    constexpr int kLook = 4096;
    const QByteArray data = file.read(kLook);
    // A frame sync is 0xFF followed by a byte whose top three bits are all set. Only the first
    // sync found is examined, and only its first 200 bytes are searched.
    for (int i = 0; i + 1 < data.size(); ++i) {
        if (static_cast<unsigned char>(data[i]) == 0xFF && (static_cast<unsigned char>(data[i + 1]) & 0xE0) == 0xE0) {
            const QByteArray frame = data.mid(i, 200);
            return frame.contains("Xing") || frame.contains("Info") || frame.contains("VBRI");
        }
    }
    // A file with no sync in its first 4096 bytes counts as untagged.
    return false;
}

// A handle on the file that decodes to float at the file's own rate, or null. ARate and AChannels
// answer the format.
mpg123_handle* OpenHandle(const QString& APath, long& ARate, int& AChannels)
{
    if (!QFileInfo(APath).isFile())
        return nullptr;
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle)
        return nullptr;
    // Quiet: damaged files are met on purpose and need no notes on the terminal.
    mpg123_param2(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // All formats are cleared first, and then float mono and stereo are allowed at every rate the
    // library supports, so the output stays at the file's own rate.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    int encoding = 0;
    // A handle whose open fails, or whose format is not float mono or stereo, is closed and
    // deleted here.
    if (mpg123_open(handle, QFile::encodeName(APath).constData()) != MPG123_OK
        || mpg123_getformat(handle, &ARate, &AChannels, &encoding) != MPG123_OK || ARate <= 0
        || (AChannels != 1 && AChannels != 2) || encoding != MPG123_ENC_FLOAT_32) {
        mpg123_close(handle);
        mpg123_delete(handle);
        return nullptr;
    }
    return handle;
}

void CloseHandle(mpg123_handle* AHandle)
{
    mpg123_close(AHandle);
    mpg123_delete(AHandle);
}

} // namespace

std::unique_ptr<TAudioDecoder> OpenMpegFile(const QString& APath, bool APrescan, TLengthScan AScan)
{
    const TOnDemandLibrary::THold hold(SoundLibraries::Mpg123);
    long rate = 0;
    int channels = 0;
    mpg123_handle* handle = OpenHandle(APath, rate, channels);
    if (!handle)
        return nullptr;
    // Exact length: a tagged file tells it; any other is read through its frame headers once.
    const bool needsScan = APrescan && !HasLengthTag(APath);
    // With lsBeforeOpening the scan runs here; with lsLater the decoder flags LengthFollows
    // instead; with any other value, no scan runs.
    if (needsScan && AScan == TLengthScan::lsBeforeOpening)
        mpg123_scan(handle);
    const off_t length = mpg123_length(handle);
    if (!IsPlausibleFormat(rate, channels, length)) {
        CloseHandle(handle);
        return nullptr;
    }
    // A length of 0 or below is announced as 0 frames.
    return std::make_unique<TMpegDecoder>(handle, static_cast<int>(rate), channels,
                                          length > 0 ? static_cast<std::int64_t>(length) : 0,
                                          needsScan && AScan == TLengthScan::lsLater);
}

// Returns the length in frames, or -1 when the open fails, the scan fails or the length is not
// positive.
std::int64_t ScanMpegLength(const QString& APath)
{
    const TOnDemandLibrary::THold hold(SoundLibraries::Mpg123);
    long rate = 0;
    int channels = 0;
    mpg123_handle* handle = OpenHandle(APath, rate, channels);
    if (!handle)
        return -1;
    const bool scanned = mpg123_scan(handle) == MPG123_OK;
    const off_t length = mpg123_length(handle);
    CloseHandle(handle);
    if (!scanned || length <= 0 || !IsPlausibleFormat(rate, channels, length))
        return -1;
    return static_cast<std::int64_t>(length);
}
