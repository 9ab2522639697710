#include "WheelFocusGuard.h"

#include <QEvent>
#include <QWidget>

WheelFocusGuard::WheelFocusGuard(QWidget *widget)
    : QObject(widget)
{
    setObjectName(QStringLiteral("WheelFocusGuard"));
}

void WheelFocusGuard::install(QWidget *widget)
{
    if (!widget || widget->findChild<WheelFocusGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // The default wheel focus would give the widget the focus on the first
    // notch, and that very notch would then change it.
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(new WheelFocusGuard(widget));
}

bool WheelFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (!widget || widget->hasFocus())
        return false;
    // Ignored and not delivered: the application hands it to the parent.
    event->ignore();
    return true;
}
