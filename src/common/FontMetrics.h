#pragma once

#include <QFont>
#include <QString>

// Every window sizes its controls from the measured text of the chosen font, so that a user who
// needs a very large font still sees every caption whole.

// Distance of the outer controls from the client edge, and the basic vertical gap.
inline constexpr int Rand = 10;
// Distance between a label and the control it names.
inline constexpr int Leer = 5;
// Used when a font's height cannot be measured.
inline constexpr int FallbackTextHeight = 12;
// Appended to the longest button caption before measuring.
inline constexpr const char* ButtonWidthSample = "MM";

// What a control needs above its text height for one line.
enum class TControlKind { ckEdit, ckButton, ckStatusBar, ckCheckBox, ckOther };

// Cell height of the font on the screen (ascent plus descent); 0 when it cannot be measured.
// Without a font the system's title font is measured.
int MeasureTextHeight(const QFont* AFont);
// Width of the text on one line; 0 for an empty text or when it cannot be measured.
int MeasureTextWidth(const QFont* AFont, const QString& AText);
// The height a control of that kind needs for one line in that font.
int MeasureControlHeight(const QFont* AFont, TControlKind AKind);
// The control height for a measured text height; an unmeasurable one (0 or less) counts as 12.
int ControlHeightForTextHeight(int ATextHeight, TControlKind AKind);
// MeasureTextWidth of the text with one blank appended, so never 0 for a measurable font.
int MeasureCaptionWidth(const QFont* AFont, const QString& AText);
