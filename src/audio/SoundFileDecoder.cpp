/*
 * Opens a sound file through libsndfile and rejects files that are empty or of an implausible
 * rate, channel count or length. An MPEG file goes to OpenMpegFile first, and libsndfile's handle
 * is kept only if that fails. What remains is wrapped in TSoundFileDecoder, which owns the handle
 * and yields interleaved stereo floats. Files that are not stereo are mixed down with one
 * left/right gain pair per channel. StereoDownmixGains computes these gains once at open, from the
 * file's channel map or the common order. The library is held during the open and for the
 * decoder's whole life.
 */
#include "audio/AudioDecoder.h"

#include "audio/SoundLibraries.h"
#include "audio/StereoDownmix.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

class TSoundFileDecoder : public TAudioDecoder {
public:
    TSoundFileDecoder(SNDFILE* AFile, const SF_INFO& AInfo, std::vector<std::pair<float, float>> AGains)
        : FFile(AFile)
        , FInfo(AInfo)
        , FGains(std::move(AGains))
    {
    }
    ~TSoundFileDecoder() override { sf_close(FFile); }

    int SampleRate() const override { return FInfo.samplerate; }
    std::int64_t AnnouncedFrames() const override { return FInfo.frames; }

    std::int64_t Read(float* AStereo, std::int64_t AFrames) override
    {
        if (AFrames <= 0)
            return 0;
        // Stereo needs no mixing, so it is read straight into the caller's buffer.
        if (FInfo.channels == 2) {
            const sf_count_t got = sf_readf_float(FFile, AStereo, AFrames);
            // An error or the end of the file reads as 0 frames.
            return got > 0 ? got : 0;
        }
        // Piece by piece, so the scratch buffer stays small whatever the caller asks for.
        const int channels = FInfo.channels;
        // Sized for one piece of interleaved frames; with 6 channels that is 6 * kPieceFrames
        // floats.
        FScratch.resize(static_cast<std::size_t>(DecoderLimits::kPieceFrames) * static_cast<std::size_t>(channels));
        std::int64_t done = 0;
        while (done < AFrames) {
            const sf_count_t got =
                sf_readf_float(FFile, FScratch.data(), std::min(AFrames - done, DecoderLimits::kPieceFrames));
            // Stops at the end of the file or on an error. The frames done so far are returned,
            // possibly fewer than asked for.
            if (got <= 0)
                break;
            for (sf_count_t frame = 0; frame < got; ++frame) {
                const float* in = FScratch.data() + frame * channels;
                float left = 0;
                float right = 0;
                for (int channel = 0; channel < channels; ++channel) {
                    // FGains holds one pair per channel. For mono the pair is {1, 1}, so left and
                    // right both equal the sample. For a centre channel the pair is {0.707,
                    // 0.707}.
                    left += FGains[static_cast<std::size_t>(channel)].first * in[channel];
                    right += FGains[static_cast<std::size_t>(channel)].second * in[channel];
                }
                // Frame done + frame lands at index 2n for left and 2n + 1 for right.
                AStereo[2 * (done + frame)] = left;
                AStereo[2 * (done + frame) + 1] = right;
            }
            done += got;
        }
        return done;
    }

private:
    // Declared first, so it is destroyed last, after the destructor has called sf_close.
    TOnDemandLibrary::THold FHold{SoundLibraries::Sndfile};
    SNDFILE* FFile;
    SF_INFO FInfo;
    std::vector<std::pair<float, float>> FGains;
    std::vector<float> FScratch;
};

std::vector<int> ChannelMapOf(SNDFILE* AFile, int AChannels)
{
    std::vector<int> map(static_cast<std::size_t>(AChannels));
    // The size is given in bytes. If the file has no map, the map is emptied and the downmix falls
    // back to the common order.
    if (sf_command(AFile, SFC_GET_CHANNEL_MAP_INFO, map.data(), static_cast<int>(map.size() * sizeof(int))) != SF_TRUE)
        map.clear();
    return map;
}

} // namespace

bool IsPlausibleFormat(std::int64_t ASampleRate, std::int64_t AChannels, std::int64_t AFrames)
{
    // The length limit scales with the rate: a file may hold at most kMaxSeconds of frames.
    return ASampleRate >= 1 && ASampleRate <= DecoderLimits::kMaxSampleRate && AChannels >= 1
        && AChannels <= DecoderLimits::kMaxChannels && AFrames <= ASampleRate * DecoderLimits::kMaxSeconds;
}

std::unique_ptr<TAudioDecoder> OpenSoundFile(const QString& APath, bool APrescan, TLengthScan AScan)
{
    // Only regular files: a FIFO or a device node would block or never end.
    const QFileInfo fileInfo(APath);
    if (!fileInfo.isFile())
        return nullptr;
    // Keeps libsndfile loaded while the file is probed, even when no decoder comes of it.
    const TOnDemandLibrary::THold hold(SoundLibraries::Sndfile);
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(APath).constData(), SFM_READ, &info);
    if (!file)
        return nullptr;
    if (info.frames == 0 || !IsPlausibleFormat(info.samplerate, info.channels, info.frames)) {
        sf_close(file);
        return nullptr;
    }
    // libsndfile's handle is closed only if the MPEG decoder opened. Otherwise libsndfile decodes
    // the file after all.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
        // libsndfile stops at the length it announced, which for an untagged VBR file can be a
        // fraction of the sound.
        if (auto mpeg = OpenMpegFile(APath, APrescan, AScan)) {
            sf_close(file);
            return mpeg;
        }
    }
    // The decoder takes ownership of file from here on.
    return std::make_unique<TSoundFileDecoder>(file, info, StereoDownmixGains(ChannelMapOf(file, info.channels), info.channels));
}
