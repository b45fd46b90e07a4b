#include "mainwindow/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Colours of the launcher's picture, which the program draws itself.
const QRgb Navy = qRgb(0x1d, 0x35, 0x57);
const QRgb Paper = qRgb(0xf1, 0xfa, 0xee);

bool Near(QRgb AColour, QRgb AExpected)
{
    return std::abs(qRed(AColour) - qRed(AExpected)) <= 8 && std::abs(qGreen(AColour) - qGreen(AExpected)) <= 8
           && std::abs(qBlue(AColour) - qBlue(AExpected)) <= 8;
}

} // namespace

TEST(ProgramIcon, DrawsTheClockAtEverySizeAskedFor)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.availableSizes().isEmpty());
    for (const int size : {16, 22, 32, 48, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // The rounded square leaves the corners clear.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
        if (size < 48)
            continue;
        // Where the picture has its colours (in the picture's 128 units): the dark square left of
        // the face, and the face between its centre and the lower tick.
        const auto at = [&](double AX, double AY) {
            return image.pixel(static_cast<int>(AX * size / 128), static_cast<int>(AY * size / 128));
        };
        EXPECT_TRUE(Near(at(8, 64), Navy)) << std::hex << at(8, 64);
        EXPECT_TRUE(Near(at(40, 84), Paper)) << std::hex << at(40, 84);
    }
}
