/*
 * A left click on the label focuses its enabled buddy; other clicks go to QLabel.
 */
#include "dialogs/BuddyLabel.h"

#include <QMouseEvent>

void TBuddyLabel::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() == Qt::LeftButton && buddy() && buddy()->isEnabled()) {
        buddy()->setFocus(Qt::MouseFocusReason);
        AEvent->accept();
        return;
    }
    QLabel::mousePressEvent(AEvent);
}
