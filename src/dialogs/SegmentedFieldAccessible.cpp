/*
 * Provides the accessible tree of a segmented edit field: a Grouping interface for the QLineEdit
 * whose children are spin-button interfaces, one per segment. Both read the field only through the
 * callbacks and tables of a TSegmentedField. The group creates segment interfaces lazily,
 * registers each with QAccessible so it keeps one id for its life, and deletes them when it is
 * destroyed. The two Announce functions raise a focus event or a value-change event for a segment,
 * addressed through the same children.
 */
#include "dialogs/SegmentedFieldAccessible.h"
#include "dialogs/PartAccessible.h"
#include "dialogs/ReadOnlyAccessibleText.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QList>

namespace {

// What an emptied segment ("__" after Backspace) reads as.
QString EmptySegmentText()
{
    return QCoreApplication::translate("SegmentedField", "leer");
}

// One segment of the field, a spin button with the number it shows.
class TSegmentAccessible final : public TPartAccessible<QLineEdit>,
                                 public QAccessibleValueInterface,
                                 public TReadOnlyAccessibleText {
public:
    // ASegment counts from 1 and indexes Names, Minimum and Maximum at ASegment - 1. AKind is held
    // by reference, so it must outlive this object.
    TSegmentAccessible(QLineEdit* AField, const TSegmentedField& AKind, int ASegment)
        : TPartAccessible(AField)
        , FKind(AKind)
        , FSegment(ASegment)
    {
    }

    // Only the value and text interfaces are offered; any other type gives nullptr.
    void* interface_cast(QAccessible::InterfaceType AType) override
    {
        if (AType == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (AType == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // A segment past the count the field shows now is invalid, such as the third segment while
    // only two are shown, and so is one whose field is gone.
    bool isValid() const override { return FOwner && FSegment <= FKind.Count(FOwner); }
    QString text(QAccessible::Text AText) const override
    {
        // The name is translated each time it is read, because the kinds exist before a
        // translation is installed.
        if (AText == QAccessible::Name)
            return QCoreApplication::translate("SegmentedField", FKind.Names[FSegment - 1]);
        // Entering a segment tells the whole field too.
        if (AText == QAccessible::Description && FOwner)
            return FOwner->text().trimmed();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // A segment has no rectangle of its own and reports the whole field's rectangle in screen
        // coordinates.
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
        // A segment counts as focused only while the field has the focus and its current segment,
        // counted from 1, is this one.
        state.focused = FOwner->hasFocus() && FKind.Current(FOwner) == FSegment;
        state.readOnly = FOwner->isReadOnly();
        state.disabled = !FOwner->isEnabled();
        state.invisible = !FOwner->isVisible();
        return state;
    }

    // The value: the number the segment shows; an emptied segment has none.
    QVariant currentValue() const override
    {
        bool ok = false;
        // For example, "0_" becomes "0" and gives 0, while "__" becomes empty, toInt fails and the
        // value is an empty QVariant.
        const int value = Digits().toInt(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return FKind.Maximum[FSegment - 1]; }
    QVariant minimumValue() const override { return FKind.Minimum[FSegment - 1]; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QString Digits() const
    {
        if (!FOwner)
            return {};
        QString digits = FKind.Text(FOwner, FSegment);
        // Places not yet typed are dropped, so only typed or shown digits remain.
        digits.remove(u'_');
        return digits;
    }
    // The text: the digits typed or shown so far, "leer" for none.
    QString Shown() const override
    {
        const QString digits = Digits();
        return digits.isEmpty() ? EmptySegmentText() : digits;
    }

    const TSegmentedField& FKind;
    int FSegment;
};

// Asking the field's interface for the child creates the segment interface on first use.
QAccessibleInterface* SegmentOf(QLineEdit* AField, int ASegment)
{
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(AField);
    return field ? field->child(ASegment - 1) : nullptr;
}

// The field: a group of its segments.
class TSegmentedFieldAccessible final : public QAccessibleWidget {
public:
    TSegmentedFieldAccessible(QLineEdit* AField, const TSegmentedField& AKind)
        : QAccessibleWidget(AField, QAccessible::Grouping)
        , FKind(AKind)
    {
    }
    ~TSegmentedFieldAccessible() override
    {
        // Only ids whose interfaces are still registered are deleted.
        for (const QAccessible::Id id : FSegments)
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text AText) const override
    {
        if (AText == QAccessible::Description)
            return Field()->text().trimmed();
        return QAccessibleWidget::text(AText);
    }
    int childCount() const override { return FKind.Count(Field()); }
    QAccessibleInterface* child(int AIndex) const override
    {
        // The list may grow to kMaxFieldSegments even when fewer segments are shown, so the id of
        // a later segment stays the same when the count changes.
        if (AIndex < 0 || AIndex >= kMaxFieldSegments)
            return nullptr;
        // Made once: a segment stays one object, so that events about it reach the screen reader's
        // focus.
        while (FSegments.size() <= AIndex) {
            // For example, child(2) on an empty list creates segments 1, 2 and 3 in turn.
            auto* segment = new TSegmentAccessible(Field(), FKind, static_cast<int>(FSegments.size()) + 1);
            FSegments << QAccessible::registerAccessibleInterface(segment);
        }
        // Indexes at or past the current count give nullptr, even though their objects exist.
        return AIndex < childCount() ? QAccessible::accessibleInterface(FSegments[AIndex]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* AChild) const override
    {
        // A linear scan through child(), which is enough for at most kMaxFieldSegments children.
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == AChild)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override
    {
        // Current counts from 1, and children from 0.
        return Field()->hasFocus() ? child(FKind.Current(Field()) - 1) : nullptr;
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }

    const TSegmentedField& FKind;
    // mutable because the const child() adds ids to it.
    mutable QList<QAccessible::Id> FSegments;
};

} // namespace

QAccessibleInterface* NewSegmentedFieldAccessible(QLineEdit* AField, const TSegmentedField& AKind)
{
    return new TSegmentedFieldAccessible(AField, AKind);
}

void AnnounceCurrentSegment(QLineEdit* AField, int ASegment)
{
    // Does nothing when no accessibility client is active or the field lacks the focus.
    if (!QAccessible::isActive() || !AField->hasFocus())
        return;
    QAccessibleEvent event(AField, QAccessible::Focus);
    // The event names the child by its index from 0.
    event.setChild(ASegment - 1);
    QAccessible::updateAccessibility(&event);
}

void AnnounceSegmentValue(QLineEdit* AField, int ASegment)
{
    if (!QAccessible::isActive() || !AField->hasFocus())
        return;
    QAccessibleInterface* segment = SegmentOf(AField, ASegment);
    QAccessibleValueInterface* value = segment ? segment->valueInterface() : nullptr;
    if (!value)
        return;
    // The event carries the segment's current value, which is empty for an emptied segment.
    QAccessibleValueChangeEvent event(segment, value->currentValue());
    QAccessible::updateAccessibility(&event);
}
