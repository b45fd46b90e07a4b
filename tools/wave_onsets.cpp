// Prints, one a line, the second at which each burst of sound begins in a wave file as OpenAL's wave
// writer leaves it (32-bit float or 16-bit PCM; a file still being written has no sizes yet, and
// one written over by a resumed writer has no intact header: it is read as float stereo at 44100 Hz
// from just behind the RIFF size). A burst is a stretch louder than the threshold; bursts closer
// than the gap are one. Usage: tickora-wave-onsets FILE [THRESHOLD] [GAP_SECONDS]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::uint32_t U32(const unsigned char* AAt)
{
    return AAt[0] | (AAt[1] << 8) | (AAt[2] << 16) | (std::uint32_t(AAt[3]) << 24);
}

std::uint16_t U16(const unsigned char* AAt)
{
    return static_cast<std::uint16_t>(AAt[0] | (AAt[1] << 8));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [THRESHOLD] [GAP_SECONDS]\n", argv[0]);
        return 2;
    }
    const float threshold = argc > 2 ? std::strtof(argv[2], nullptr) : 0.05f;
    const double gap = argc > 3 ? std::strtod(argv[3], nullptr) : 0.5;
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return 1;
    std::size_t data = 8, size = bytes.size() - 8;
    int channels = 2, bits = 32, format = 3;
    double rate = 44100;
    if (std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        std::size_t pos = 12;
        bool found = false;
        while (pos + 8 <= bytes.size()) {
            std::size_t chunk = U32(bytes.data() + pos + 4);
            const std::size_t body = pos + 8;
            if (std::memcmp(bytes.data() + pos, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
                format = U16(bytes.data() + body);
                channels = U16(bytes.data() + body + 2);
                rate = U32(bytes.data() + body + 4);
                bits = U16(bytes.data() + body + 14);
                if (format == 0xFFFE && body + 26 <= bytes.size())
                    format = U16(bytes.data() + body + 24);
            } else if (std::memcmp(bytes.data() + pos, "data", 4) == 0) {
                if (chunk == 0 || body + chunk > bytes.size())
                    chunk = bytes.size() - body;
                data = body;
                size = chunk;
                found = true;
                break;
            }
            pos = body + chunk + (chunk & 1);
        }
        if (!found || channels <= 0 || (bits != 32 && bits != 16))
            return 1;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    const std::size_t frames = size / frameBytes;
    double lastLoud = -1e9;
    for (std::size_t i = 0; i < frames; ++i) {
        float loudest = 0;
        for (int c = 0; c < channels; ++c) {
            const unsigned char* at = bytes.data() + data + i * frameBytes + c * (bits / 8);
            float value;
            if (bits == 32 && format == 3) {
                const std::uint32_t raw = U32(at);
                std::memcpy(&value, &raw, sizeof value);
            } else if (bits == 16)
                value = static_cast<std::int16_t>(U16(at)) / 32768.0f;
            else
                value = static_cast<std::int32_t>(U32(at)) / 2147483648.0f;
            loudest = std::max(loudest, std::fabs(value));
        }
        if (loudest < threshold)
            continue;
        const double at = i / rate;
        if (at - lastLoud > gap)
            std::printf("%.4f\n", at);
        lastLoud = at;
    }
    return 0;
}
