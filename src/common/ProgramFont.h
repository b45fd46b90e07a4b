#pragma once

#include "common/ColorNumbers.h"

#include <QFont>

// A font as the program keeps it: face, size in points and style (in Font), plus the text colour
// as a colour number and the character set, which Qt's font does not carry.
struct TFont {
    QFont Font;
    int Color = clWindowText;
    int CharSet = 0;

    QColor QtColor() const { return ColorFromNumber(Color); }
};
