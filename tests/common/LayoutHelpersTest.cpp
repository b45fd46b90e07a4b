/*
 * Tests the small layout helpers: removing accelerator marks from captions, control heights
 * derived from text height, font measurement with a given or default font, and conversion between
 * plain colour numbers, system colour numbers and QColor.
 */
#include "common/ColorNumbers.h"
#include "common/FontMetrics.h"
#include "common/TextHelpers.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

TEST(RemoveAmpersand, RemovesEveryMarkAndKeepsTheRestInOrder)
{
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"O&K", "OK"}, {"&Abbrechen", "Abbrechen"}, {"A&&B", "AB"}, {"", ""}, {"ohne", "ohne"}, {"&&&", ""},
        {"Schrift&größe (5-35):", "Schriftgröße (5-35):"},
    };
    // Each ampersand is removed, doubled ones too, so "A&&B" gives "AB".
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAmpersand(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Expected)) << c.Text;
}

TEST(FontMetrics, ControlHeightAddsTheKindsAddendAndFallsBackToTwelve)
{
    const struct {
        int TextHeight;
        TControlKind Kind;
        int Expected;
    } cases[] = {
        {20, TControlKind::ckEdit, 28},     {20, TControlKind::ckButton, 32},   {20, TControlKind::ckStatusBar, 26},
        {20, TControlKind::ckCheckBox, 28}, {20, TControlKind::ckOther, 20},    {0, TControlKind::ckButton, 24},
        {-3, TControlKind::ckEdit, 20},     {0, TControlKind::ckOther, 12},
    };
    // The addends are edit 8, button 12, status bar 6, check box 8 and other 0; a text height of
    // zero or less is taken as 12, so -3 for an edit gives 12 + 8 = 20.
    for (const auto& c : cases)
        EXPECT_EQ(ControlHeightForTextHeight(c.TextHeight, c.Kind), c.Expected)
            << c.TextHeight << " kind " << static_cast<int>(c.Kind);
}

TEST(FontMetrics, MeasuresTheGivenFontOrTheTitleFont)
{
    QFont small(QStringLiteral("DejaVu Sans"), 10);
    QFont large(QStringLiteral("DejaVu Sans"), 28);
    // A null font is measured as the title font and still has a height.
    EXPECT_GT(MeasureTextHeight(nullptr), 0);
    EXPECT_GT(MeasureTextHeight(&large), MeasureTextHeight(&small));
    EXPECT_EQ(MeasureControlHeight(&large, TControlKind::ckButton), MeasureTextHeight(&large) + 12);
    EXPECT_GT(MeasureTextWidth(&large, QStringLiteral("Abbrechen")), MeasureTextWidth(&small, QStringLiteral("Abbrechen")));
    EXPECT_GT(MeasureTextWidth(nullptr, QStringLiteral("Abbrechen")), 0);
}

TEST(FontMetrics, EmptyTextHasNoWidthButACaptionAlwaysHasItsBlank)
{
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    EXPECT_EQ(MeasureTextWidth(&font, QString()), 0);
    // A caption is measured with one blank after it, so even an empty caption has the width of a
    // space.
    EXPECT_EQ(MeasureCaptionWidth(&font, QString()), MeasureTextWidth(&font, QStringLiteral(" ")));
    EXPECT_GT(MeasureCaptionWidth(&font, QString()), 0);
    EXPECT_EQ(MeasureCaptionWidth(&font, QStringLiteral("AbbrechenMM")), MeasureTextWidth(&font, QStringLiteral("AbbrechenMM ")));
}

TEST(ColorNumbers, PlainNumbersAreRedGreenBlueFromTheLowByte)
{
    const struct {
        int Number;
        int R, G, B;
    } cases[] = {
        {0x000000, 0, 0, 0}, {0xFFFFFF, 255, 255, 255}, {0x0000FF, 255, 0, 0}, {0x00FFFF, 255, 255, 0},
        {0xF0CAA6, 166, 202, 240}, {0x800080, 128, 0, 128},
    };
    for (const auto& c : cases) {
        const QColor color = ColorFromNumber(c.Number);
        EXPECT_EQ(color, QColor(c.R, c.G, c.B)) << std::hex << c.Number;
        EXPECT_EQ(NumberFromColor(color), c.Number) << std::hex << c.Number;
    }
}

TEST(ColorNumbers, SystemWindowTextIsThePalettesTextColour)
{
    // System colour numbers follow the application palette, not a fixed colour.
    EXPECT_EQ(ColorFromNumber(clWindowText), QGuiApplication::palette().color(QPalette::Text));
    EXPECT_EQ(ColorFromNumber(clWindow), QGuiApplication::palette().color(QPalette::Base));
}
