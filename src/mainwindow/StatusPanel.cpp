#include "mainwindow/StatusPanel.h"

#include "dialogs/AccessibleFactory.h"
#include "dialogs/ReadOnlyAccessibleText.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A quiet panel as a screen reader sees it: a label without a name whose text is read on demand.
class TQuietPanelAccessible final : public QAccessibleWidget, public TReadOnlyAccessibleText {
public:
    explicit TQuietPanelAccessible(TStatusPanel* APanel)
        : QAccessibleWidget(APanel, QAccessible::StaticText)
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
        return AText == QAccessible::Name ? QString() : QAccessibleWidget::text(AText);
    }

private:
    // The text, read only.
    QString Shown() const override { return static_cast<const TStatusPanel*>(widget())->text(); }
};

QAccessibleInterface* QuietPanelFactory(const QString& AClassName, QObject* AObject)
{
    if (AClassName == QLatin1String("TStatusPanel"))
        if (auto* panel = qobject_cast<TStatusPanel*>(AObject); panel && panel->Quiet())
            return new TQuietPanelAccessible(panel);
    return nullptr;
}

} // namespace

TStatusPanel::TStatusPanel(QWidget* AParent)
    : QLabel(AParent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void TStatusPanel::SetQuiet()
{
    InstallAccessibleFactory(QuietPanelFactory);
    FQuiet = true;
    // A label with a name of its own does not announce a new text as a new name. The screen reader
    // is not given that name: the quiet panel's accessible has none.
    setAccessibleName(tr("Uhrzeit"));
}

void TStatusPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text()) > area.width() && area.height() >= 2 * metrics.height()) {
        painter.drawText(area, static_cast<int>(alignment()) | WrapFlags, text());
        return;
    }
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, area.width());
    painter.drawText(area, static_cast<int>(alignment()), shown);
}
