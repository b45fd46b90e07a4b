#include "dialogs/ColorList.h"
#include "dialogs/AccessibleFactory.h"
#include "dialogs/ReadOnlyAccessibleText.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {

// The list with its own name, its shown line as its text, and the popup's list as its one child.
// The shown line counts as selected, as a focused drop-down list shows it: a new line then reads
// as a new selected text, which Orca says.
class TColorListAccessible final : public QAccessibleWidget, public TReadOnlyAccessibleText {
public:
    explicit TColorListAccessible(TColorList* AList)
        : QAccessibleWidget(AList, QAccessible::ComboBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType AType) override
    {
        if (AType == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(AType);
    }

    QString text(QAccessible::Text AText) const override
    {
        if (AText == QAccessible::Value)
            return Shown();
        return QAccessibleWidget::text(AText);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        return state;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int AIndex) const override
    {
        return AIndex == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* AChild) const override
    {
        return AChild && AChild->object() == List()->view() ? 0 : -1;
    }

    // The shown line, read only and selected as a whole.
    void selection(int ASelection, int* AStart, int* AEnd) const override
    {
        *AStart = 0;
        *AEnd = ASelection == 0 ? characterCount() : 0;
    }
    int selectionCount() const override { return Shown().isEmpty() ? 0 : 1; }

private:
    TColorList* List() const { return static_cast<TColorList*>(widget()); }
    QString Shown() const override { return List()->currentText(); }
};

QAccessibleInterface* ColorListFactory(const QString& AClassName, QObject* AObject)
{
    if (AClassName == QLatin1String("TColorList"))
        if (auto* list = qobject_cast<TColorList*>(AObject))
            return new TColorListAccessible(list);
    return nullptr;
}

} // namespace

TColorList::TColorList(QWidget* AParent)
    : QComboBox(AParent)
{
    InstallAccessibleFactory(ColorListFactory);
    connect(this, &QComboBox::currentTextChanged, this, &TColorList::ShownTextChanged);
}

void TColorList::ShownTextChanged()
{
    const QString shown = currentText();
    if (shown == FShownText)
        return;
    FShownText = shown;
    if (!QAccessible::isActive() || shown.isEmpty())
        return;
    // Only the new line: the old one removed would be read as a selection deleted.
    QAccessibleTextInsertEvent event(this, 0, shown);
    QAccessible::updateAccessibility(&event);
}
