#pragma once

#include <QByteArray>
#include <QString>

// How a settings file is stored on disk. A file keeps the form it was found in; a new file,
// and any file without byte-order mark, is written as UTF-8 without a mark.
enum class TTextEncoding { teUtf8, teUtf8Bom, teUtf16LE, teUtf16BE };

// Reads a byte-order mark (UTF-8, UTF-16 LE or BE) and decodes in it; without a mark, valid
// UTF-8 is read as UTF-8 and anything else as Windows-1252 (files written on Windows).
QString DecodeText(const QByteArray& ABytes, TTextEncoding& AEncoding);

// The bytes of AText in AEncoding, with the mark where the encoding has one.
QByteArray EncodeText(const QString& AText, TTextEncoding AEncoding);

bool IsValidUtf8(const char* AData, qsizetype ASize);
QString DecodeWindows1252(const char* AData, qsizetype ASize);
