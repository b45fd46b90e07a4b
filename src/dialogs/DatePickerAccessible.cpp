#include "dialogs/DatePickerAccessible.h"
#include "dialogs/AccessibleFactory.h"
#include "dialogs/ReadOnlyAccessibleText.h"

#include "dialogs/DatePicker.h"
#include "dialogs/PartAccessible.h"

#include <QPointer>

namespace {

const QString kSegmentNames[] = {QStringLiteral("Tag"), QStringLiteral("Monat"), QStringLiteral("Jahr")};
// What an emptied segment ("__" after Backspace) reads as.
const QString kEmpty = QStringLiteral("leer");

// One segment of the date field, a spin button with the number it shows.
class TSegmentAccessible final : public TPartAccessible<TDatePicker>,
                                 public QAccessibleValueInterface,
                                 public TReadOnlyAccessibleText {
public:
    TSegmentAccessible(TDatePicker* APicker, int ASegment)
        : TPartAccessible(APicker)
        , FSegment(ASegment)
    {
    }

    void* interface_cast(QAccessible::InterfaceType AType) override
    {
        if (AType == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (AType == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    bool isValid() const override { return FOwner && FSegment <= TDatePicker::kSegmentCount; }
    QString text(QAccessible::Text AText) const override
    {
        if (AText == QAccessible::Name)
            return kSegmentNames[FSegment - 1];
        // Entering a segment tells the whole date too.
        if (AText == QAccessible::Description && FOwner)
            return FOwner->text().trimmed();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return FOwner ? QRect(FOwner->mapToGlobal(QPoint(0, 0)), FOwner->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::SpinBox; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.focused = FOwner->hasFocus() && FOwner->Segment() == FSegment;
        state.readOnly = FOwner->isReadOnly();
        state.disabled = !FOwner->isEnabled();
        state.invisible = !FOwner->isVisible();
        return state;
    }

    // The value: the number the segment shows; an emptied segment has none.
    QVariant currentValue() const override
    {
        bool ok = false;
        const int value = Digits().toInt(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return FSegment == 1 ? 31 : FSegment == 2 ? 12 : 9999; }
    QVariant minimumValue() const override { return 1; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QString Digits() const
    {
        if (!FOwner)
            return {};
        QString digits = FOwner->SegmentText(FSegment);
        digits.remove(u'_');
        return digits;
    }
    // The text: the digits typed or shown so far, "leer" for none.
    QString Shown() const override
    {
        const QString digits = Digits();
        return digits.isEmpty() ? kEmpty : digits;
    }

    int FSegment;
};

QAccessibleInterface* DatePickerFactory(const QString& AClassName, QObject* AObject)
{
    if (AClassName == QLatin1String("TDatePicker"))
        if (auto* picker = qobject_cast<TDatePicker*>(AObject))
            return new TDatePickerAccessible(picker);
    return nullptr;
}

QAccessibleInterface* SegmentOf(TDatePicker* APicker, int ASegment)
{
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(APicker);
    return field ? field->child(ASegment - 1) : nullptr;
}

} // namespace

TDatePickerAccessible::TDatePickerAccessible(TDatePicker* APicker)
    : QAccessibleWidget(APicker, QAccessible::Grouping)
{
}

TDatePickerAccessible::~TDatePickerAccessible()
{
    for (const QAccessible::Id id : FSegments)
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
}

void TDatePickerAccessible::Install()
{
    InstallAccessibleFactory(DatePickerFactory);
}

TDatePicker* TDatePickerAccessible::Picker() const
{
    return static_cast<TDatePicker*>(widget());
}

QString TDatePickerAccessible::text(QAccessible::Text AText) const
{
    if (AText == QAccessible::Description)
        return Picker()->text().trimmed();
    return QAccessibleWidget::text(AText);
}

int TDatePickerAccessible::childCount() const
{
    return TDatePicker::kSegmentCount;
}

QAccessibleInterface* TDatePickerAccessible::child(int AIndex) const
{
    if (AIndex < 0 || AIndex >= 3)
        return nullptr;
    // Made once: a segment stays one object, so that events about it reach the screen reader's
    // focus.
    while (FSegments.size() <= AIndex) {
        auto* segment = new TSegmentAccessible(Picker(), static_cast<int>(FSegments.size()) + 1);
        FSegments << QAccessible::registerAccessibleInterface(segment);
    }
    return AIndex < childCount() ? QAccessible::accessibleInterface(FSegments[AIndex]) : nullptr;
}

int TDatePickerAccessible::indexOfChild(const QAccessibleInterface* AChild) const
{
    for (int i = 0; i < childCount(); ++i)
        if (child(i) == AChild)
            return i;
    return -1;
}

QAccessibleInterface* TDatePickerAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface* TDatePickerAccessible::focusChild() const
{
    return Picker()->hasFocus() ? child(Picker()->Segment() - 1) : nullptr;
}

void AnnounceDateSegment(TDatePicker* APicker, int ASegment)
{
    if (!QAccessible::isActive() || !APicker->hasFocus())
        return;
    QAccessibleEvent event(APicker, QAccessible::Focus);
    event.setChild(ASegment - 1);
    QAccessible::updateAccessibility(&event);
}

void AnnounceDateSegmentValue(TDatePicker* APicker, int ASegment)
{
    if (!QAccessible::isActive() || !APicker->hasFocus())
        return;
    QAccessibleInterface* segment = SegmentOf(APicker, ASegment);
    QAccessibleValueInterface* value = segment ? segment->valueInterface() : nullptr;
    if (!value)
        return;
    QAccessibleValueChangeEvent event(segment, value->currentValue());
    QAccessible::updateAccessibility(&event);
}
