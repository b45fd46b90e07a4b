#pragma once

#include <QByteArray>

#include <cstdint>

// The 44-byte header of a WAV file, made without libsndfile: for tests that must not load it, and
// for headers that libsndfile would not write (odd sizes, wrong counts). AFormat 1 is PCM, 3 IEEE
// float.
inline QByteArray WavHeader(std::uint16_t AFormat, int AChannels, std::uint32_t ASampleRate, int ABitsPerSample,
                            std::uint32_t ADataBytes)
{
    QByteArray data;
    const auto put32 = [&data](std::uint32_t AValue) {
        for (int i = 0; i < 4; ++i)
            data.append(static_cast<char>((AValue >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&data](std::uint32_t AValue) {
        data.append(static_cast<char>(AValue & 0xFF));
        data.append(static_cast<char>((AValue >> 8) & 0xFF));
    };
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(AChannels) * static_cast<std::uint32_t>(ABitsPerSample / 8);
    data.append("RIFF");
    put32(36 + ADataBytes);
    data.append("WAVEfmt ");
    put32(16);
    put16(AFormat);
    put16(static_cast<std::uint32_t>(AChannels));
    put32(ASampleRate);
    put32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ASampleRate) * blockAlign));
    put16(blockAlign);
    put16(static_cast<std::uint32_t>(ABitsPerSample));
    data.append("data");
    put32(ADataBytes);
    return data;
}
