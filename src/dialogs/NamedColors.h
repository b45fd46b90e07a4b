#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The 17 colours the font dialog offers, by name. Colour values are colour numbers
// (red + 256 * green + 65536 * blue), as the settings file stores them.
inline constexpr int ColorCount = 17;
using TColorNames = std::array<QString, ColorCount>;

// The names in the program's language (German unless translated), by index. Only shown: the
// settings file stores colour numbers.
TColorNames DefaultColorNames();

struct TColorName {
    int Index = 0;
    int Color = 0;
    QString Name;
};

class TColors {
public:
    // The default names and the default background suffix.
    TColors();
    // Entry i gets index i, the name AColorNames[i] and colour value i of the table.
    TColors(const TColorNames& AColorNames, const QString& ABackgroundSuffix);

    int Count() const { return ColorCount; }
    // Empties ASl and adds the 17 names in order; for the background list each followed by the suffix.
    void FillStringList(QStringList& ASl, bool AIsBackground) const;
    // The first entry with exactly this colour value.
    bool FindColor(int AColor, TColorName& AColorName) const;
    // The first entry whose name equals AName ignoring letter case, character by character;
    // an empty or blank-only name finds nothing.
    bool FindName(const QString& AName, TColorName& AColorName) const;
    // Entry AIndex; an index outside the table gives entry 0.
    const TColorName& Get(int AIndex) const;

    const QString& BackgroundSuffix() const { return FBackgroundSuffix; }

private:
    QString FBackgroundSuffix;
    std::array<TColorName, ColorCount> FList;
};
