/*
 * Names controls for screen readers after their labels and sends the focus and value events that a
 * list or spin box does not send itself, each only while accessibility is active.
 */
#include "dialogs/AccessibleNames.h"

#include "common/TextHelpers.h"

#include <QAccessible>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

QString AccessibleNameOfLabel(const QString& ACaption)
{
    QString name = RemoveAmpersand(ACaption).trimmed();
    // The colon is chopped after the first trim, and the second trim drops a space before it:
    // "Größe :" gives "Größe".
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

void NameByLabel(QLabel* ALabel, QWidget* AControl)
{
    ALabel->setBuddy(AControl);
    const QString name = AccessibleNameOfLabel(ALabel->text());
    ALabel->setAccessibleName(name);
    AControl->setAccessibleName(name);
}

void AnnounceCurrentLine(QTreeWidget* AList)
{
    QTimer::singleShot(0, AList, [AList] {
        const QModelIndex current = AList->currentIndex();
        if (!QAccessible::isActive() || !AList->hasFocus() || !current.isValid())
            return;
        QAccessibleEvent event(AList, QAccessible::Focus);
        // The child index counts the heading row first: row 2, column 1 of a three-column list
        // gives (2 + 1) * 3 + 1 = 10.
        event.setChild((current.row() + 1) * AList->columnCount() + current.column());
        QAccessible::updateAccessibility(&event);
    });
}

void AnnounceValueChanges(QSpinBox* ASpinBox)
{
    QObject::connect(ASpinBox, &QSpinBox::valueChanged, ASpinBox, [ASpinBox](int AValue) {
        if (!QAccessible::isActive())
            return;
        QAccessibleValueChangeEvent event(ASpinBox, AValue);
        QAccessible::updateAccessibility(&event);
    });
}
