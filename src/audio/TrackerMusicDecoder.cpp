#include "audio/AudioDecoder.h"

#include "audio/SoundLibraries.h"

#include <QFile>
#include <QFileInfo>

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kRenderRate = 44100;
// Modules are small; anything far larger is no module and is not read into memory.
constexpr qint64 kMaxModuleBytes = 64 * 1024 * 1024;

class TTrackerMusicDecoder : public TAudioDecoder {
public:
    explicit TTrackerMusicDecoder(openmpt_module* AModule)
        : FModule(AModule)
    {
        const double seconds = openmpt_module_get_duration_seconds(FModule);
        // A duration beyond the limit is not converted: its frame count may not fit a number.
        if (std::isfinite(seconds) && seconds > static_cast<double>(DecoderLimits::kMaxSeconds))
            FFrames = std::numeric_limits<std::int64_t>::max();
        else if (std::isfinite(seconds) && seconds > 0)
            FFrames = static_cast<std::int64_t>(std::llround(seconds * kRenderRate));
    }
    ~TTrackerMusicDecoder() override { openmpt_module_destroy(FModule); }

    int SampleRate() const override { return kRenderRate; }
    std::int64_t AnnouncedFrames() const override { return FFrames; }

    std::int64_t Read(float* AStereo, std::int64_t AFrames) override
    {
        if (AFrames <= 0)
            return 0;
        return static_cast<std::int64_t>(
            openmpt_module_read_interleaved_float_stereo(FModule, kRenderRate, static_cast<size_t>(AFrames), AStereo));
    }

private:
    TOnDemandLibrary::THold FHold{SoundLibraries::Openmpt};
    openmpt_module* FModule;
    std::int64_t FFrames = 0;
};

} // namespace

std::unique_ptr<TAudioDecoder> OpenTrackerMusic(const QString& APath)
{
    // Only regular files: opening a FIFO would wait for a writer.
    if (!QFileInfo(APath).isFile())
        return nullptr;
    const TOnDemandLibrary::THold hold(SoundLibraries::Openmpt);
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > kMaxModuleBytes || file.isSequential())
        return nullptr;
    // A look at the header first, so that a large file of another kind is not read whole.
    const QByteArray head = file.read(static_cast<qint64>(openmpt_probe_file_header_get_recommended_size()));
    const int probe = openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, head.constData(),
                                                static_cast<size_t>(head.size()),
                                                static_cast<std::uint64_t>(file.size()), openmpt_log_func_silent,
                                                nullptr, openmpt_error_func_ignore, nullptr, nullptr, nullptr);
    if (probe == OPENMPT_PROBE_FILE_HEADER_RESULT_FAILURE || probe == OPENMPT_PROBE_FILE_HEADER_RESULT_ERROR)
        return nullptr;
    const QByteArray data = head + file.readAll();
    if (data.size() != file.size())
        return nullptr;
    int error = 0;
    openmpt_module* module = openmpt_module_create_from_memory2(data.constData(), static_cast<size_t>(data.size()),
                                                                openmpt_log_func_silent, nullptr,
                                                                openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
    if (!module)
        return nullptr;
    // Play once, and stop at the end rather than fading into silence.
    openmpt_module_set_repeat_count(module, 0);
    openmpt_module_ctl_set_text(module, "play.at_end", "stop");
    auto decoder = std::make_unique<TTrackerMusicDecoder>(module);
    if (decoder->AnnouncedFrames() <= 0 || !IsPlausibleFormat(kRenderRate, 2, decoder->AnnouncedFrames()))
        return nullptr;
    return decoder;
}
