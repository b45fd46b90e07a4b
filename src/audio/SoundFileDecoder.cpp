#include "audio/AudioDecoder.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <algorithm>
#include <vector>

namespace {

class TSoundFileDecoder : public TAudioDecoder {
public:
    TSoundFileDecoder(SNDFILE* AFile, const SF_INFO& AInfo)
        : FFile(AFile)
        , FInfo(AInfo)
    {
    }
    ~TSoundFileDecoder() override { sf_close(FFile); }

    int SampleRate() const override { return FInfo.samplerate; }
    std::int64_t AnnouncedFrames() const override { return FInfo.frames; }

    std::int64_t Read(float* AStereo, std::int64_t AFrames) override
    {
        if (AFrames <= 0)
            return 0;
        if (FInfo.channels == 2) {
            const sf_count_t got = sf_readf_float(FFile, AStereo, AFrames);
            return got > 0 ? got : 0;
        }
        FScratch.resize(static_cast<std::size_t>(AFrames) * static_cast<std::size_t>(FInfo.channels));
        const sf_count_t got = sf_readf_float(FFile, FScratch.data(), AFrames);
        if (got <= 0)
            return 0;
        const int channels = FInfo.channels;
        for (sf_count_t frame = 0; frame < got; ++frame) {
            const float* in = FScratch.data() + frame * channels;
            float left = in[0];
            float right = in[0];
            if (channels > 2) {
                // Front pair as it is, the centre half-power on both sides; further channels are left out.
                right = in[1];
                constexpr float kHalfPower = 0.70710678f;
                left += kHalfPower * in[2];
                right += kHalfPower * in[2];
            }
            AStereo[2 * frame] = left;
            AStereo[2 * frame + 1] = right;
        }
        return got;
    }

private:
    SNDFILE* FFile;
    SF_INFO FInfo;
    std::vector<float> FScratch;
};

} // namespace

std::unique_ptr<TAudioDecoder> OpenSoundFile(const QString& APath, bool APrescan)
{
    // Only regular files: a FIFO or a device node would block or never end.
    const QFileInfo fileInfo(APath);
    if (!fileInfo.isFile())
        return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(APath).constData(), SFM_READ, &info);
    if (!file)
        return nullptr;
    if (info.channels < 1 || info.samplerate < 1 || info.frames == 0) {
        sf_close(file);
        return nullptr;
    }
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
        // libsndfile stops at the length it announced, which for an untagged VBR file can be a
        // fraction of the sound.
        if (auto mpeg = OpenMpegFile(APath, APrescan)) {
            sf_close(file);
            return mpeg;
        }
    }
    return std::make_unique<TSoundFileDecoder>(file, info);
}
