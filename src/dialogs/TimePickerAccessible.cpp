/*
 * Describes the time picker as a segmented field of hours (0 to 23), minutes and seconds (0 to
 * 59), and installs a factory that gives each TTimePicker this accessible interface.
 */
#include "dialogs/TimePickerAccessible.h"
#include "dialogs/AccessibleFactory.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/SegmentedFieldAccessible.h"

#include <QtGlobal>

namespace {

// The callbacks cast the QLineEdit back to TTimePicker; this holds because the factory hands this
// kind only to TTimePicker objects.
const TSegmentedField kTimeField{
    {QT_TRANSLATE_NOOP("SegmentedField", "Stunden"), QT_TRANSLATE_NOOP("SegmentedField", "Minuten"),
     QT_TRANSLATE_NOOP("SegmentedField", "Sekunden")},
    {0, 0, 0},
    {23, 59, 59},
    [](const QLineEdit* AField) { return static_cast<const TTimePicker*>(AField)->SegmentCount(); },
    [](const QLineEdit* AField) { return static_cast<const TTimePicker*>(AField)->MarkiereNr(); },
    [](const QLineEdit* AField, int ASegment) {
        return static_cast<const TTimePicker*>(AField)->SegmentText(ASegment);
    },
};

QAccessibleInterface* TimePickerFactory(const QString& AClassName, QObject* AObject)
{
    // The class name is matched first and then confirmed by qobject_cast; every other object gets
    // nullptr.
    if (AClassName == QLatin1String("TTimePicker"))
        if (auto* picker = qobject_cast<TTimePicker*>(AObject))
            return NewSegmentedFieldAccessible(picker, kTimeField);
    return nullptr;
}

} // namespace

void TTimePickerAccessible::Install()
{
    InstallAccessibleFactory(TimePickerFactory);
}
