/*
 * Registers a factory that builds the shared segmented-field accessible for each TDatePicker.
 * InstallAccessibleFactory ignores repeat calls, so Install may run from every constructor.
 */
#include "dialogs/DatePickerAccessible.h"
#include "dialogs/AccessibleFactory.h"
#include "dialogs/DatePicker.h"
#include "dialogs/SegmentedFieldAccessible.h"

#include <QtGlobal>

namespace {

// Per segment, day then month then year: a name marked for translation, then the number lists 1,
// 1, 1 and 31, 12, 9999. The lambdas that follow read the segment count, the current segment and
// each segment's text from the picker.
const TSegmentedField kDateField{
    {QT_TRANSLATE_NOOP("SegmentedField", "Tag"), QT_TRANSLATE_NOOP("SegmentedField", "Monat"),
     QT_TRANSLATE_NOOP("SegmentedField", "Jahr")},
    {1, 1, 1},
    {31, 12, 9999},
    [](const QLineEdit*) { return TDatePicker::kSegmentCount; },
    [](const QLineEdit* AField) { return static_cast<const TDatePicker*>(AField)->Segment(); },
    [](const QLineEdit* AField, int ASegment) {
        return static_cast<const TDatePicker*>(AField)->SegmentText(ASegment);
    },
};

QAccessibleInterface* DatePickerFactory(const QString& AClassName, QObject* AObject)
{
    if (AClassName == QLatin1String("TDatePicker"))
        if (auto* picker = qobject_cast<TDatePicker*>(AObject))
            return NewSegmentedFieldAccessible(picker, kDateField);
    return nullptr;
}

} // namespace

void TDatePickerAccessible::Install()
{
    InstallAccessibleFactory(DatePickerFactory);
}
