/*
 * Helpers shared by the picker tests. Shown turns a line edit's text into a string with the
 * selection in brackets or the caret as "|", Type turns a short code string into key clicks, and
 * PointAtPosition finds the pixel for a character index so that mouse clicks land on it.
 * TBeepCounter replaces the beep function for its lifetime, and TimeText reduces a date-time to
 * "hh:mm:ss".
 */
#include "TimePickerTestSupport.h"

#include "common/DateTime.h"
#include "dialogs/Beep.h"

#include <QLineEdit>
#include <QTest>

namespace TimePickerTestSupport {

std::string Shown(const QLineEdit& AEdit)
{
    QString text = AEdit.text();
    if (AEdit.hasSelectedText()) {
        const int start = AEdit.selectionStart();
        // The closing bracket is inserted first so the start index stays valid: "12:34 " with
        // start 3 and length 2 gives "12:34] " and then "12:[34] ".
        text.insert(start + AEdit.selectionLength(), QLatin1Char(']'));
        text.insert(start, QLatin1Char('['));
    } else
        text.insert(AEdit.cursorPosition(), QLatin1Char('|'));
    return text.toStdString();
}

void Type(QWidget* AWidget, const char* AKeys)
{
    for (const char* k = AKeys; *k; ++k) {
        switch (*k) {
        case '<': QTest::keyClick(AWidget, Qt::Key_Left); break;
        case '>': QTest::keyClick(AWidget, Qt::Key_Right); break;
        case '^': QTest::keyClick(AWidget, Qt::Key_Up); break;
        case 'v': QTest::keyClick(AWidget, Qt::Key_Down); break;
        case 'H': QTest::keyClick(AWidget, Qt::Key_Home); break;
        case 'E': QTest::keyClick(AWidget, Qt::Key_End); break;
        case 'U': QTest::keyClick(AWidget, Qt::Key_PageUp); break;
        case 'D': QTest::keyClick(AWidget, Qt::Key_PageDown); break;
        case 'B': QTest::keyClick(AWidget, Qt::Key_Backspace); break;
        case 'X': QTest::keyClick(AWidget, Qt::Key_Delete); break;
        // Any other character is sent as typed, so digits, letters and blanks reach the field
        // unchanged.
        default: QTest::keyClick(AWidget, *k); break;
        }
    }
}

QPoint PointAtPosition(QLineEdit& AEdit, int AIndex)
{
    const int y = AEdit.height() / 2;
    // Scans left to right at mid-height and returns the first pixel whose caret position is at
    // least AIndex; an index past the text's end falls back to the last pixel.
    for (int x = 0; x < AEdit.width(); ++x)
        if (AEdit.cursorPositionAt(QPoint(x, y)) >= AIndex)
            return QPoint(x, y);
    return QPoint(AEdit.width() - 1, y);
}

TBeepCounter::TBeepCounter()
    : FPrevious(SetBeepFunction([this] { ++FCount; }))
{
}

TBeepCounter::~TBeepCounter()
{
    SetBeepFunction(FPrevious);
}

std::string TimeText(double AValue)
{
    // Only the time parts are used, so the date part never affects the comparison.
    const TDateTimeParts p = DecodeDateTime(AValue);
    return QStringLiteral("%1:%2:%3")
        .arg(p.Hour, 2, 10, QLatin1Char('0'))
        .arg(p.Minute, 2, 10, QLatin1Char('0'))
        .arg(p.Second, 2, 10, QLatin1Char('0'))
        .toStdString();
}

} // namespace TimePickerTestSupport
