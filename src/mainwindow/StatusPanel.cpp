#include "mainwindow/StatusPanel.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A quiet panel as a screen reader sees it: a label without a name whose text is read on demand.
class TQuietPanelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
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

    // The text, read only.
    void selection(int, int* AStart, int* AEnd) const override { *AStart = *AEnd = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int AStart, int AEnd) const override { return Text().mid(AStart, AEnd - AStart); }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* AStart, int* AEnd) const override
    {
        *AStart = *AEnd = 0;
        return {};
    }

private:
    QString Text() const { return static_cast<const TStatusPanel*>(widget())->text(); }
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
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(QuietPanelFactory);
    }
    FQuiet = true;
    // A label with a name of its own does not announce a new text as a new name. The screen reader
    // is not given that name: the quiet panel's accessible has none.
    setAccessibleName(QStringLiteral("Uhrzeit"));
}

void TStatusPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, static_cast<int>(alignment()), shown);
}
