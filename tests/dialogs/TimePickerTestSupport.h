#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QLineEdit;
class TTimePicker;

namespace TimePickerTestSupport {

// The field's text with its selection in brackets, or "|" where the caret stands when nothing is
// selected: "12:[34] ", "0|_:34 ".
std::string Shown(const QLineEdit& AEdit);

// Types a key sequence: digits as they are, and
//   < Left   > Right   ^ Up   v Down   H Home   E End   U Page Up   D Page Down
//   B Backspace   X Delete   a a letter   (blank) space
void Type(QWidget* AWidget, const char* AKeys);

// The x position in the field between character AIndex - 1 and AIndex.
QPoint PointAtPosition(QLineEdit& AEdit, int AIndex);

// Counts the beeps while it lives.
class TBeepCounter {
public:
    TBeepCounter();
    ~TBeepCounter();
    int Count() const { return FCount; }

private:
    int FCount = 0;
    std::function<void()> FPrevious;
};

// "hh:mm:ss" of a date-time's time of day.
std::string TimeText(double AValue);

} // namespace TimePickerTestSupport
