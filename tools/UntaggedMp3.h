#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Writes a variable-bitrate MP3 (44.1 kHz stereo, both sides ASample of the frame) without the first
// frame's "Xing"/"Info" tag, which announces the length: as old encoders wrote them, so that the length
// shows only when the file is read through. The encoded frames are written ARepeats times in a row, so
// that a long file costs one short encoding. False when the file cannot be written.
bool WriteUntaggedMp3(const QString& APath, std::int64_t AFrames, const std::function<float(std::int64_t)>& ASample,
                      int ARepeats = 1);
