/*
 * Encodes the samples as a variable-bitrate stereo MP3 through libsndfile into a side file named
 * after APath plus ".tagged". It then reads that file back, deletes it, checks that the first
 * frame holds a "Xing" or "Info" marker, and drops that frame. The frames that remain are written
 * to APath ARepeats times. Each failing step returns false.
 */
#include "UntaggedMp3.h"

#include <QByteArray>
#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRate = 44100;

} // namespace

bool WriteUntaggedMp3(const QString& APath, std::int64_t AFrames, const std::function<float(std::int64_t)>& ASample,
                      int ARepeats)
{
    const QString tagged = APath + QStringLiteral(".tagged");
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(QFile::encodeName(tagged).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    int mode = SF_BITRATE_MODE_VARIABLE;
    sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
    constexpr std::int64_t kPiece = 4096;
    // The buffer holds one interleaved stereo piece: two floats per frame.
    std::vector<float> piece(static_cast<std::size_t>(kPiece) * 2);
    for (std::int64_t done = 0; done < AFrames; done += kPiece) {
        // The last piece is shorter when AFrames is not a multiple of 4096; zero frames writes
        // nothing.
        const std::int64_t count = std::min(kPiece, AFrames - done);
        for (std::int64_t frame = 0; frame < count; ++frame)
            piece[static_cast<std::size_t>(2 * frame)] = piece[static_cast<std::size_t>(2 * frame + 1)] = ASample(done + frame);
        sf_writef_float(file, piece.data(), count);
    }
    sf_close(file);

    QFile in(tagged);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    in.close();
    // The side file is deleted before the header checks, so a rejected first frame leaves no side
    // file behind.
    QFile::remove(tagged);
    // The first MPEG-1 layer III frame carries the tag: cut it out whole.
    if (data.size() < 4 || static_cast<unsigned char>(data[0]) != 0xFF)
        return false;
    static const int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    // The bitrate index is the upper four bits of the third header byte; index 0 and index 15 both
    // map to 0 here.
    const int bitrate = kBitrates[(static_cast<unsigned char>(data[2]) >> 4) & 0x0F];
    const int padding = (static_cast<unsigned char>(data[2]) >> 1) & 1;
    // For example, index 9 gives 128, and 144000 * 128 / 44100 is 417 in integer division, or 418
    // with padding.
    const int frameBytes = 144000 * bitrate / kRate + padding;
    const QByteArray head = data.left(frameBytes);
    // A zero bitrate or a first frame without either marker is rejected.
    if (bitrate == 0 || !(head.contains("Xing") || head.contains("Info")))
        return false;
    const QByteArray frames = data.mid(frameBytes);
    QFile out(APath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // With ARepeats of zero or less the file is created empty and the result is still true.
    for (int i = 0; i < ARepeats; ++i) {
        if (out.write(frames) != frames.size())
            return false;
    }
    return true;
}
