/*
 * Turns settings file bytes into text and back, and keeps the form the file was found in.
 * DecodeText checks the UTF-8, UTF-16 LE and UTF-16 BE marks in turn and decodes what follows the
 * mark. Without a mark it checks whether the bytes are valid UTF-8 and otherwise decodes one
 * character per byte as Windows-1252. The encoding it reports is meant to be passed to EncodeText
 * when the file is written.
 */
#include "schedule/TextEncoding.h"

#include "common/Utf8.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five unassigned bytes map to the
// control characters of the same number, as Windows itself does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool StartsWith(const QByteArray& ABytes, const char* AMark, qsizetype ALength)
{
    // Input shorter than the mark never matches, so an empty or one-byte file takes the unmarked
    // path.
    return ABytes.size() >= ALength && std::memcmp(ABytes.constData(), AMark, static_cast<std::size_t>(ALength)) == 0;
}

QString DecodeUtf16(const QByteArray& ABytes, QStringConverter::Encoding AEncoding)
{
    QStringDecoder decoder(AEncoding, QStringConverter::Flag::Stateless);
    // Drops the two-byte mark. With Stateless, nothing is kept for a later call.
    return decoder(QByteArrayView(ABytes).sliced(2));
}

} // namespace

bool IsValidUtf8(const char* AData, qsizetype ASize)
{
    const std::string_view bytes(AData, static_cast<std::size_t>(ASize));
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Most lines are plain ASCII.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        // Utf8::Read gives the sequence's length, or 0 for an invalid sequence. The decoded code
        // point is not used here.
        const std::size_t length = Utf8::Read(bytes, i, code);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

QString DecodeWindows1252(const char* AData, qsizetype ASize)
{
    // One character per byte, so the result has exactly ASize characters. Outside 0x80..0x9F a
    // byte keeps its own number, so 0xE4 becomes U+00E4.
    QString result(ASize, Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < ASize; ++i) {
        const auto c = static_cast<unsigned char>(AData[i]);
        out[i] = (c >= 0x80 && c <= 0x9F) ? QChar(kCp1252High[c - 0x80]) : QChar(c);
    }
    return result;
}

QString DecodeText(const QByteArray& ABytes, TTextEncoding& AEncoding)
{
    if (StartsWith(ABytes, "\xEF\xBB\xBF", 3)) {
        AEncoding = TTextEncoding::teUtf8Bom;
        // Broken sequences inside a marked file become replacement characters.
        return QString::fromUtf8(QByteArrayView(ABytes).sliced(3));
    }
    if (StartsWith(ABytes, "\xFF\xFE", 2)) {
        AEncoding = TTextEncoding::teUtf16LE;
        return DecodeUtf16(ABytes, QStringConverter::Utf16LE);
    }
    if (StartsWith(ABytes, "\xFE\xFF", 2)) {
        AEncoding = TTextEncoding::teUtf16BE;
        return DecodeUtf16(ABytes, QStringConverter::Utf16BE);
    }
    // Unmarked text reports teUtf8 whether it was UTF-8 or Windows-1252, so a Windows-1252 file is
    // written back as UTF-8.
    AEncoding = TTextEncoding::teUtf8;
    if (IsValidUtf8(ABytes.constData(), ABytes.size()))
        return QString::fromUtf8(ABytes);
    return DecodeWindows1252(ABytes.constData(), ABytes.size());
}

QByteArray EncodeText(const QString& AText, TTextEncoding AEncoding)
{
    switch (AEncoding) {
    case TTextEncoding::teUtf8Bom:
        return QByteArray("\xEF\xBB\xBF") + AText.toUtf8();
    case TTextEncoding::teUtf16LE:
    case TTextEncoding::teUtf16BE: {
        // WriteBom puts the mark in front again, the one DecodeText dropped.
        QStringEncoder encoder(AEncoding == TTextEncoding::teUtf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::WriteBom);
        return encoder(AText);
    }
    case TTextEncoding::teUtf8:
        break;
    }
    return AText.toUtf8();
}
