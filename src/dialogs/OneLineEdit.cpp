#include "dialogs/OneLineEdit.h"

#include "common/TextHelpers.h"
#include "dialogs/Beep.h"

#include <QValidator>

namespace {

// Refuses any text with a line break, a tab or another control character. A paste of several
// lines is refused whole rather than joined: the user sees at once that it did not go in.
class TOneLineValidator : public QValidator {
public:
    explicit TOneLineValidator(QLineEdit* AEdit)
        : QValidator(AEdit)
        , FEdit(AEdit)
    {
    }

    State validate(QString& AInput, int&) const override
    {
        for (const QChar c : AInput) {
            if (IsControlOrSeparator(c)) {
                // Only the user's input is refused audibly; the program's own text is not hers.
                if (FEdit->hasFocus())
                    MessageBeep();
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    QLineEdit* FEdit;
};

} // namespace

TOneLineEdit::TOneLineEdit(QWidget* AOwner, int AMaxLength)
    : QLineEdit(AOwner)
{
    setMaxLength(AMaxLength);
    setValidator(new TOneLineValidator(this));
}
