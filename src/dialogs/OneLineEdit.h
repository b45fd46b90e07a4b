#pragma once

#include <QLineEdit>

// A field for one line of text: typing or pasting a line break, a tab or another control
// character is refused with the message beep, and the text is cut at AMaxLength characters.
class TOneLineEdit : public QLineEdit {
    Q_OBJECT
public:
    TOneLineEdit(QWidget* AOwner, int AMaxLength);
};
