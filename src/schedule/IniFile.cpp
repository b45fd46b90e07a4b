#include "schedule/IniFile.h"

#include "common/TextHelpers.h"
#include "schedule/NotTaken.h"
#include "schedule/SafeFileWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace {

// Larger files are no settings file of ours; refusing them keeps memory bounded.
constexpr qint64 kMaxFileSize = kMaxSettingsFileSize;

// Blanks and control characters; in the 8-bit encodings of the file, bytes up to 0x20 are exactly
// these characters (UTF-8 sequences of other characters hold no such byte).
bool IsTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

char16_t Unit(QChar c)
{
    return c.unicode();
}

char16_t Unit(char c)
{
    return static_cast<unsigned char>(c);
}

template <typename TView>
TView TrimRight(TView AText)
{
    qsizetype end = AText.size();
    while (end > 0 && IsTrimmed(AText[end - 1]))
        --end;
    return AText.first(end);
}

template <typename TView>
TView TrimLeft(TView AText)
{
    qsizetype begin = 0;
    while (begin < AText.size() && IsTrimmed(AText[begin]))
        ++begin;
    return AText.sliced(begin);
}

// Calls AVisit with every line of AText that is not empty once trimmed; CR LF, CR and LF end a line.
template <typename TView, typename TVisit>
void ForEachTrimmedLine(TView AText, TVisit AVisit)
{
    qsizetype begin = 0;
    while (begin <= AText.size()) {
        qsizetype end = begin;
        while (end < AText.size() && Unit(AText[end]) != u'\r' && Unit(AText[end]) != u'\n')
            ++end;
        const TView line = TrimLeft(TrimRight(AText.sliced(begin, end - begin)));
        if (end < AText.size() && Unit(AText[end]) == u'\r' && end + 1 < AText.size() && Unit(AText[end + 1]) == u'\n')
            ++end;
        begin = end + 1;
        if (!line.isEmpty())
            AVisit(line);
    }
}

template <typename TView>
bool IsSectionLine(TView ALine)
{
    return Unit(ALine.front()) == u'[' && Unit(ALine.back()) == u']';
}

// The first value of AKey in ASection among the lines of AText, as Parse reads them; stops there.
template <typename TView, typename TDecode>
bool FindFirstValue(TView AText, TDecode ADecode, const QString& ASection, const QString& AKey, QString& AValue)
{
    bool inSection = false;
    bool found = false;
    ForEachTrimmedLine(AText, [&](TView ALine) {
        if (found || Unit(ALine.front()) == u';')
            return;
        if (IsSectionLine(ALine)) {
            inSection = ADecode(TrimLeft(TrimRight(ALine.sliced(1, ALine.size() - 2)))).compare(ASection, Qt::CaseInsensitive) == 0;
            return;
        }
        if (!inSection)
            return;
        qsizetype eq = 0;
        while (eq < ALine.size() && Unit(ALine[eq]) != u'=')
            ++eq;
        const bool hasValue = eq < ALine.size();
        if (ADecode(hasValue ? TrimRight(ALine.first(eq)) : ALine).compare(AKey, Qt::CaseInsensitive) != 0)
            return;
        AValue = hasValue ? ADecode(TrimLeft(ALine.sliced(eq + 1))) : QString();
        found = true;
    });
    return found;
}

} // namespace

QStringView TrimBlanks(QStringView AText)
{
    return TrimLeft<QStringView>(TrimRight<QStringView>(AText));
}

// Hashes the case-folded code points, so that names equal ignoring case hash alike.
size_t qHash(const TMemIniFile::TNoCaseKey& AKey, size_t ASeed) noexcept
{
    size_t hash = ASeed ^ 0x9E3779B97F4A7C15ull;
    const QString& text = AKey.Text;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                c += 32;
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ c) * 0x100000001B3ull;
    }
    return hash;
}

bool ParseIniInteger(QStringView AText, int& AValue)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < AText.size() && (AText[pos] == QLatin1Char('-') || AText[pos] == QLatin1Char('+'))) {
        negative = AText[pos] == QLatin1Char('-');
        ++pos;
    }
    int base = 10;
    if (pos < AText.size() && AText[pos] == QLatin1Char('$')) {
        base = 16;
        ++pos;
    } else if (pos + 1 < AText.size() && AText[pos] == QLatin1Char('0')
               && (AText[pos + 1] == QLatin1Char('x') || AText[pos + 1] == QLatin1Char('X'))) {
        base = 16;
        pos += 2;
    }
    if (pos >= AText.size())
        return false;
    // Decimal allows the 32-bit signed range, hexadecimal every 32-bit pattern.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; pos < AText.size(); ++pos) {
        const int digit = HexDigitValue(AText[pos]);
        if (digit < 0 || digit >= base)
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > limit)
            return false;
    }
    auto bits = static_cast<std::uint32_t>(value);
    if (negative)
        bits = 0u - bits;
    AValue = static_cast<int>(bits);
    return true;
}

bool TMemIniFile::ReadFileBytes(const QString& AFilename, QByteArray& ABytes, bool& AExists)
{
    ABytes.clear();
    QFile file(AFilename);
    // A link that leads nowhere is there all the same: it is no missing file, and cannot be read.
    AExists = file.exists() || QFileInfo(AFilename).isSymLink();
    if (!AExists)
        return true;
    if (!QFileInfo(AFilename).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > kMaxFileSize)
        return false;
    // Read as large as it is (a buffer of the largest size allowed would be reserved otherwise);
    // a file that grew meanwhile is read on up to the limit.
    QByteArray bytes = file.read(file.size() + 1);
    if (bytes.size() > file.size() && bytes.size() <= kMaxFileSize)
        bytes += file.read(kMaxFileSize + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileSize)
        return false;
    ABytes = std::move(bytes);
    return true;
}

bool TMemIniFile::FindValueInBytes(const QByteArray& ABytes, const QString& ASection, const QString& AKey,
                                   QString& AValue)
{
    const QByteArrayView all(ABytes);
    if (all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(all.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        const QString text = decoder(all.sliced(2));
        return FindFirstValue(QStringView(text), [](QStringView APart) { return APart.toString(); }, ASection, AKey,
                              AValue);
    }
    // Names and values of the program's own keys are ASCII; a line in Windows-1252 reads alike.
    const QByteArrayView text = all.startsWith("\xEF\xBB\xBF") ? all.sliced(3) : all;
    return FindFirstValue(text, [](QByteArrayView APart) {
        return IsValidUtf8(APart.data(), APart.size()) ? QString::fromUtf8(APart)
                                                        : DecodeWindows1252(APart.data(), APart.size());
    }, ASection, AKey, AValue);
}

bool TMemIniFile::LoadFromFile(const QString& AFilename)
{
    Clear();
    FEncoding = TTextEncoding::teUtf8;
    QByteArray bytes;
    bool exists = false;
    if (!ReadFileBytes(AFilename, bytes, exists))
        return false;
    LoadFromBytes(bytes);
    return true;
}

void TMemIniFile::LoadFromBytes(const QByteArray& ABytes, const QStringList& AKeysNotRead)
{
    Clear();
    FEncoding = TTextEncoding::teUtf8;
    // The 8-bit encodings are read line by line from the bytes, each key and value decoded on its
    // own: no decoded copy of the whole file is made.
    const QByteArrayView all(ABytes);
    const auto utf8 = [](QByteArrayView, QByteArrayView APart) { return QString::fromUtf8(APart); };
    if (all.startsWith("\xEF\xBB\xBF")) {
        ParseLinesOfUtf8(all.sliced(3), AKeysNotRead);
        FEncoding = TTextEncoding::teUtf8Bom;
    } else if (all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF")) {
        const bool littleEndian = all.startsWith("\xFF\xFE");
        QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        const QString text = decoder(all.sliced(2));
        Parse(QStringView(text), [](QStringView, QStringView APart) { return APart.toString(); }, AKeysNotRead);
        FEncoding = littleEndian ? TTextEncoding::teUtf16LE : TTextEncoding::teUtf16BE;
        // An odd byte at the end is no character: written back, it would be lost.
        if (all.size() % 2 != 0 || decoder.hasError())
            AddNotTaken(FNotTaken, QCoreApplication::translate("IniFile", "Zeichen, die sich nicht lesen ließen"));
    } else if (IsValidUtf8(all.data(), all.size())) {
        Parse(all, utf8, AKeysNotRead);
    } else {
        ParseLinesOfUtf8(all, AKeysNotRead);
    }
}

// A file that is UTF-8 but for a few lines (one edit in an old editor): each line that is valid
// UTF-8 is read so, any other as Windows-1252, the code page such editors write. Reading the whole
// file as Windows-1252 would garble every umlaut of the rest for good at the next save.
void TMemIniFile::ParseLinesOfUtf8(QByteArrayView AText, const QStringList& AKeysNotRead)
{
    // A line's parts are decoded one after another; the line is checked once.
    const char* checkedLine = nullptr;
    bool lineIsUtf8 = true;
    Parse(AText, [&](QByteArrayView ALine, QByteArrayView APart) {
        if (ALine.data() != checkedLine) {
            checkedLine = ALine.data();
            lineIsUtf8 = IsValidUtf8(ALine.data(), ALine.size());
        }
        return lineIsUtf8 ? QString::fromUtf8(APart) : DecodeWindows1252(APart.data(), APart.size());
    }, AKeysNotRead);
    // Line ends are plain bytes, so a file that is not UTF-8 has a line that is not. A comment line
    // counts too: its encoding is a guess, and only a copy keeps its bytes.
    if (!IsValidUtf8(AText.data(), AText.size()))
        AddNotTaken(FNotTaken, QCoreApplication::translate("IniFile", "Zeilen in einer anderen Zeichenkodierung (als Windows-1252 gelesen)"));
}

bool TMemIniFile::UpdateFile(const QString& AFilename, QByteArray* AWritten) const
{
    const QByteArray bytes = Bytes();
    if (!SafeFileWrite(AFilename.toStdU16String(), std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return false;
    if (AWritten)
        *AWritten = bytes;
    return true;
}

void TMemIniFile::SetText(const QString& AText)
{
    Parse(QStringView(AText), [](QStringView, QStringView APart) { return APart.toString(); });
}

template <typename TView, typename TDecode>
void TMemIniFile::Parse(TView AText, TDecode ADecode, const QStringList& AKeysNotRead)
{
    Clear();
    // First the lines under each section header are counted, so that a long section is not moved
    // in memory again and again while it is read.
    std::vector<qsizetype> linesAfterHeader;
    ForEachTrimmedLine(AText, [&linesAfterHeader](TView ALine) {
        if (IsSectionLine(ALine))
            linesAfterHeader.push_back(0);
        else if (!linesAfterHeader.empty())
            ++linesAfterHeader.back();
    });
    std::size_t header = 0;
    TSection* current = nullptr;
    bool keysRead = true;
    bool outsideSection = false;
    bool sectionTwice = false;
    ForEachTrimmedLine(AText, [&](TView ALine) {
        if (Unit(ALine.front()) == u';')
            return;
        if (IsSectionLine(ALine)) {
            const QString name = ADecode(ALine, TrimLeft(TrimRight(ALine.sliced(1, ALine.size() - 2))));
            // Its lines join the first: written back in one place, and a section written anew
            // (the schedule's) loses them unless they were read as its own.
            sectionTwice = sectionTwice || FSectionIndex.contains(TNoCaseKey{name});
            current = &SectionForWrite(name);
            keysRead = !AKeysNotRead.contains(name, Qt::CaseInsensitive);
            const std::size_t lines = static_cast<std::size_t>(linesAfterHeader[header++]);
            if (keysRead)
                current->Entries.reserve(current->Entries.size() + lines);
            return;
        }
        if (current && !keysRead)
            return;
        if (!current) {
            // Belongs to no section, and is not written back.
            outsideSection = true;
            return;
        }
        TEntry entry;
        qsizetype eq = 0;
        while (eq < ALine.size() && Unit(ALine[eq]) != u'=')
            ++eq;
        if (eq == ALine.size())
            eq = -1;
        if (eq < 0) {
            entry.Key = ADecode(ALine, ALine);
            entry.HasValue = false;
        } else {
            entry.Key = ADecode(ALine, TrimRight(ALine.first(eq)));
            entry.Value = ADecode(ALine, TrimLeft(ALine.sliced(eq + 1)));
        }
        // Indexed on the first lookup.
        current->Entries.push_back(std::move(entry));
        current->Indexed = false;
    });
    if (outsideSection)
        AddNotTaken(FNotTaken, QCoreApplication::translate("IniFile", "Zeilen vor dem ersten Abschnitt"));
    if (sectionTwice)
        AddNotTaken(FNotTaken, QCoreApplication::translate("IniFile", "ein Abschnitt, der mehrmals vorkommt"));
}

qsizetype TMemIniFile::TextLength() const
{
    qsizetype length = 0;
    for (const TSection& section : FSections) {
        length += section.Name.size() + 6;
        for (const TEntry& entry : section.Entries)
            length += entry.Key.size() + 1 + entry.Value.size() + 2;
    }
    return length;
}

template <typename TPut>
void TMemIniFile::PutText(TPut&& APut) const
{
    for (const TSection& section : FSections) {
        APut(u"[");
        APut(section.Name);
        APut(u"]\r\n");
        for (const TEntry& entry : section.Entries) {
            APut(entry.Key);
            if (entry.HasValue) {
                APut(u"=");
                APut(entry.Value);
            }
            APut(u"\r\n");
        }
        APut(u"\r\n");
    }
}

QByteArray TMemIniFile::Bytes() const
{
    if (FEncoding != TTextEncoding::teUtf8 && FEncoding != TTextEncoding::teUtf8Bom)
        return EncodeText(Text(), FEncoding);
    // UTF-8 is encoded part by part straight into the bytes, reserved once for the longest UTF-8 the
    // text can give: the whole text as one string first would need twice the file's size in memory
    // more, for a value of megabytes. Each part is encoded on its own, as toUtf8 would.
    QByteArray bytes(3 + 3 * TextLength(), Qt::Uninitialized);
    char* out = bytes.data();
    if (FEncoding == TTextEncoding::teUtf8Bom) {
        std::memcpy(out, "\xEF\xBB\xBF", 3);
        out += 3;
    }
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    PutText([&encoder, &out](QStringView APart) { out = encoder.appendToBuffer(out, APart); });
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QString TMemIniFile::Text() const
{
    // Reserved in one piece: grown step by step, a file holding a long value would be copied at
    // each step and need twice its size for a moment.
    QString text;
    text.reserve(TextLength());
    PutText([&text](QStringView APart) { text += APart; });
    return text;
}

bool TMemIniFile::SectionExists(const QString& ASection) const
{
    return FindSection(ASection) != nullptr;
}

bool TMemIniFile::ValueExists(const QString& ASection, const QString& AKey) const
{
    const TSection* section = FindSection(ASection);
    return section && FindEntry(*section, AKey);
}

QStringList TMemIniFile::Sections() const
{
    QStringList names;
    for (const TSection& section : FSections)
        names.append(section.Name);
    return names;
}

QStringList TMemIniFile::Keys(const QString& ASection) const
{
    QStringList keys;
    if (const TSection* section = FindSection(ASection)) {
        for (const TEntry& entry : section->Entries)
            keys.append(entry.Key);
    }
    return keys;
}

const QString* TMemIniFile::FindValue(const QString& ASection, const QString& AKey) const
{
    const TSection* section = FindSection(ASection);
    const TEntry* entry = section ? FindEntry(*section, AKey) : nullptr;
    return entry ? &entry->Value : nullptr;
}

QString TMemIniFile::ReadString(const QString& ASection, const QString& AKey, const QString& ADefault) const
{
    const TSection* section = FindSection(ASection);
    const TEntry* entry = section ? FindEntry(*section, AKey) : nullptr;
    return entry ? entry->Value : ADefault;
}

QString TMemIniFile::ReadName(const QString& ASection, const QString& AKey, const QString& ADefault) const
{
    const QString* value = FindValue(ASection, AKey);
    return value && value->size() <= kMaxNameLength ? *value : ADefault;
}

int TMemIniFile::ReadInteger(const QString& ASection, const QString& AKey, int ADefault) const
{
    const TSection* section = FindSection(ASection);
    const TEntry* entry = section ? FindEntry(*section, AKey) : nullptr;
    int value = ADefault;
    if (!entry || !ParseIniInteger(entry->Value, value))
        return ADefault;
    return value;
}

void TMemIniFile::WriteString(const QString& ASection, const QString& AKey, const QString& AValue)
{
    // A line break inside a value (a file name may hold one) would add lines of its own to the
    // file; it is written as a blank instead.
    QString value = AValue;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    TSection& section = SectionForWrite(ASection);
    EnsureIndex(section);
    const auto it = section.Index.constFind(TNoCaseKey{AKey});
    if (it != section.Index.constEnd()) {
        TEntry& entry = section.Entries[static_cast<std::size_t>(*it)];
        entry.Value = std::move(value);
        entry.HasValue = true;
        return;
    }
    AddEntry(section, TEntry{AKey, std::move(value), true});
}

void TMemIniFile::WriteInteger(const QString& ASection, const QString& AKey, int AValue)
{
    WriteString(ASection, AKey, QString::number(AValue));
}

void TMemIniFile::EraseSection(const QString& ASection)
{
    const auto it = FSectionIndex.constFind(TNoCaseKey{ASection});
    if (it == FSectionIndex.constEnd())
        return;
    FSections.erase(FSections.begin() + *it);
    FSectionIndex.clear();
    for (int i = 0; i < static_cast<int>(FSections.size()); ++i)
        FSectionIndex.insert(TNoCaseKey{FSections[static_cast<std::size_t>(i)].Name}, i);
}

void TMemIniFile::DeleteKey(const QString& ASection, const QString& AKey)
{
    const auto it = FSectionIndex.constFind(TNoCaseKey{ASection});
    if (it == FSectionIndex.constEnd())
        return;
    TSection& section = FSections[static_cast<std::size_t>(*it)];
    const TNoCaseKey key{AKey};
    std::erase_if(section.Entries, [&key](const TEntry& AEntry) { return TNoCaseKey{AEntry.Key} == key; });
    section.Index.clear();
    section.Indexed = false;
}

void TMemIniFile::Clear()
{
    FSections.clear();
    FSectionIndex.clear();
    FNotTaken.clear();
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const QString& ASection) const
{
    const auto it = FSectionIndex.constFind(TNoCaseKey{ASection});
    return it == FSectionIndex.constEnd() ? nullptr : &FSections[static_cast<std::size_t>(*it)];
}

// A second "[name]" of the same section continues the first, so nothing in it is lost and
// erasing the section erases all of it.
TMemIniFile::TSection& TMemIniFile::SectionForWrite(const QString& ASection)
{
    const TNoCaseKey folded{ASection};
    const auto it = FSectionIndex.constFind(folded);
    if (it != FSectionIndex.constEnd())
        return FSections[static_cast<std::size_t>(*it)];
    FSectionIndex.insert(folded, static_cast<int>(FSections.size()));
    FSections.push_back(TSection{ASection, {}, {}});
    return FSections.back();
}

const TMemIniFile::TEntry* TMemIniFile::FindEntry(const TSection& ASection, const QString& AKey)
{
    EnsureIndex(ASection);
    const auto it = ASection.Index.constFind(TNoCaseKey{AKey});
    return it == ASection.Index.constEnd() ? nullptr : &ASection.Entries[static_cast<std::size_t>(*it)];
}

// Keys that occur twice are all kept; lookups see the first.
void TMemIniFile::AddEntry(TSection& ASection, TEntry AEntry)
{
    if (ASection.Indexed) {
        const TNoCaseKey folded{AEntry.Key};
        if (!ASection.Index.contains(folded))
            ASection.Index.insert(folded, static_cast<int>(ASection.Entries.size()));
    }
    ASection.Entries.push_back(std::move(AEntry));
}

void TMemIniFile::EnsureIndex(const TSection& ASection)
{
    if (ASection.Indexed)
        return;
    ASection.Index.clear();
    ASection.Index.reserve(static_cast<qsizetype>(ASection.Entries.size()));
    // From the last to the first, so that of equal keys the first stays.
    for (int i = static_cast<int>(ASection.Entries.size()) - 1; i >= 0; --i)
        ASection.Index.insert(TNoCaseKey{ASection.Entries[static_cast<std::size_t>(i)].Key}, i);
    ASection.Indexed = true;
}
