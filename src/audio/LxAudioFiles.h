#pragma once

#include <QString>

#include <cstdint>

enum class TAudioType : std::uint8_t { at_Undef = 0, at_File = 1, at_Url = 2 };

// What a player last opened.
class TAudioFile {
public:
    TAudioType AudioType = TAudioType::at_Undef;
    QString Pfad;

    // A record for a play by file name: a path containing "://" is a URL, everything else a file.
    static TAudioFile FromFilename(const QString& AFilename);

    bool IsFile() const { return AudioType == TAudioType::at_File; }
    void Assign(const TAudioFile& ASource) { *this = ASource; }
};
