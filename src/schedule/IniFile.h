#pragma once

#include "schedule/TextEncoding.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// Longer than any real name of a file or a font. A longer value is damage or an attack, and would
// cost the rest of the program dearly, which shows, measures and compares names.
inline constexpr qsizetype kMaxNameLength = 1024;
// Larger than any settings file the program writes; a larger one is not read at all.
inline constexpr qint64 kMaxSettingsFileSize = 64LL * 1024 * 1024;

// An in-memory copy of an INI file: read whole, changed in memory, written whole.
//
// Reading trims every line of blanks and control characters, skips empty lines and lines
// starting with ";", takes "[name]" as a section and "key=value" as a value (key trimmed at
// its end, value at its start); a line without "=" is a key without value. Lines before the
// first section belong to no section and are dropped. Lookups ignore case. Writing gives each
// section in its order with its keys in theirs, "key=value" without blanks, an empty line after
// each section and CR LF line ends. Sections and keys nobody touched are written back as read.
class TMemIniFile {
public:
    TMemIniFile() = default;

    // Reads AFilename into the copy. A missing file gives an empty copy and true; a file that
    // exists but cannot be read gives false and an empty copy.
    bool LoadFromFile(const QString& AFilename);
    // The same for bytes already read: the encoding is taken from them as from a file. The keys of
    // the sections named in AKeysNotRead are not read (the sections are there, empty): for a caller
    // that erases and writes them anew.
    void LoadFromBytes(const QByteArray& ABytes, const QStringList& AKeysNotRead = {});
    // Writes the copy to AFilename so that a failure leaves the old file as it was. AWritten, when
    // given, receives the bytes that are now the file.
    bool UpdateFile(const QString& AFilename, QByteArray* AWritten = nullptr) const;

    // The bytes of AFilename as LoadFromFile reads them: a missing file gives true, AExists false
    // and no bytes; a file that exists but cannot be read (a link to nothing among them), or is
    // larger than a settings file may be, gives false.
    static bool ReadFileBytes(const QString& AFilename, QByteArray& ABytes, bool& AExists);
    // The value of one key in the bytes of a file, as LoadFromBytes and FindValue would give it,
    // without reading the rest into memory; false when the section or key is missing.
    static bool FindValueInBytes(const QByteArray& ABytes, const QString& ASection, const QString& AKey,
                                 QString& AValue);

    void SetText(const QString& AText);
    QString Text() const;
    QByteArray Bytes() const;

    TTextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TTextEncoding AEncoding) { FEncoding = AEncoding; }

    // What the last read could not take as the file said it (short German phrases, see NotTaken.h):
    // lines decoded as Windows-1252 in a UTF-8 file, characters that could not be decoded at all,
    // lines before the first section, a section given more than once. Empty for every file this
    // program wrote.
    const QStringList& NotTaken() const { return FNotTaken; }

    bool SectionExists(const QString& ASection) const;
    bool ValueExists(const QString& ASection, const QString& AKey) const;
    QStringList Sections() const;
    QStringList Keys(const QString& ASection) const;

    // The value of a key, null when the section or key is missing; one lookup for both questions.
    const QString* FindValue(const QString& ASection, const QString& AKey) const;
    // Calls AVisit(key, value) for every key of the section in the file's order (a key without "="
    // has an empty value); nothing for a missing section.
    template <typename TVisit>
    void VisitValues(const QString& ASection, TVisit AVisit) const
    {
        if (const TSection* section = FindSection(ASection)) {
            for (const TEntry& entry : section->Entries)
                AVisit(entry.Key, entry.Value);
        }
    }
    // A missing key gives ADefault; a key without "=" reads as an empty text.
    QString ReadString(const QString& ASection, const QString& AKey, const QString& ADefault) const;
    // A value that names a file or a font: ADefault when missing or longer than kMaxNameLength.
    QString ReadName(const QString& ASection, const QString& AKey, const QString& ADefault) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything that is no 32-bit number gives ADefault.
    int ReadInteger(const QString& ASection, const QString& AKey, int ADefault) const;

    void WriteString(const QString& ASection, const QString& AKey, const QString& AValue);
    void WriteInteger(const QString& ASection, const QString& AKey, int AValue);

    void EraseSection(const QString& ASection);
    void DeleteKey(const QString& ASection, const QString& AKey);
    void Clear();

private:
    struct TEntry {
        QString Key;
        QString Value;
        bool HasValue = true;
    };
    // A name looked up ignoring case, without making a folded copy of it.
    struct TNoCaseKey {
        QString Text;
        bool operator==(const TNoCaseKey& AOther) const
        {
            return Text.compare(AOther.Text, Qt::CaseInsensitive) == 0;
        }
    };
    friend size_t qHash(const TNoCaseKey& AKey, size_t ASeed) noexcept;

    struct TSection {
        QString Name;
        std::vector<TEntry> Entries;
        // Key -> first entry with it; made on the first lookup, as many sections read from a file
        // are only ever walked through.
        mutable QHash<TNoCaseKey, int> Index;
        mutable bool Indexed = true;
    };

    // Reads the lines of AText (a QStringView or a QByteArrayView of an 8-bit encoding) into the
    // copy, ADecode(line, part) turning a part of a line into a text.
    template <typename TView, typename TDecode>
    void Parse(TView AText, TDecode ADecode, const QStringList& AKeysNotRead = {});
    void ParseLinesOfUtf8(QByteArrayView AText, const QStringList& AKeysNotRead);
    // The file's text part by part, as it is written, and its length in UTF-16 units: both the
    // text and the bytes are made from them, each reserved in one piece.
    template <typename TPut>
    void PutText(TPut&& APut) const;
    qsizetype TextLength() const;
    const TSection* FindSection(const QString& ASection) const;
    TSection& SectionForWrite(const QString& ASection);
    static const TEntry* FindEntry(const TSection& ASection, const QString& AKey);
    static void AddEntry(TSection& ASection, TEntry AEntry);
    static void EnsureIndex(const TSection& ASection);

    std::vector<TSection> FSections;
    QHash<TNoCaseKey, int> FSectionIndex; // name -> index in FSections
    TTextEncoding FEncoding = TTextEncoding::teUtf8;
    QStringList FNotTaken;
};

// The integer form of the settings file: optional sign, then decimal digits, or hexadecimal
// digits after "$" or "0x" (either case). Hexadecimal up to FFFFFFFF wraps into the negative
// range, as colours are written. Answers false for anything else.
bool ParseIniInteger(QStringView AText, int& AValue);

// The settings file's trimming: blanks and control characters at both ends go.
QStringView TrimBlanks(QStringView AText);
