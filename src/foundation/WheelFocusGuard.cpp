#include "WheelFocusGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QWheelEvent>

namespace {

QPointer<WheelFocusGuard> &applicationGuard()
{
    static QPointer<WheelFocusGuard> guard;
    return guard;
}

bool isValueWidget(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object);
}

// The default wheel focus would give a value widget the focus on the first
// notch, and that very notch would then change it.
void refuseWheelFocus(QWidget *widget)
{
    if (widget->focusPolicy() & Qt::WheelFocus & ~Qt::StrongFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

WheelFocusGuard::WheelFocusGuard(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("WheelFocusGuard"));
}

void WheelFocusGuard::install(QWidget *widget)
{
    guardApplication();
    if (widget)
        refuseWheelFocus(widget);
}

void WheelFocusGuard::guardApplication()
{
    QPointer<WheelFocusGuard> &guard = applicationGuard();
    if (guard || !qApp)
        return;
    guard = new WheelFocusGuard(qApp);
    qApp->installEventFilter(guard);
}

QWidget *WheelFocusGuard::valueWidgetOf(QObject *object)
{
    // A spin box's line edit and a combo box's popup belong to it: the walk
    // goes on past a window, as a popup is one.
    for (QWidget *up = qobject_cast<QWidget *>(object); up; up = up->parentWidget()) {
        if (isValueWidget(up))
            return up;
    }
    return nullptr;
}

bool WheelFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    // A window gets each mouse event before the widget under the pointer.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::Polish:
        if (isValueWidget(watched))
            refuseWheelFocus(static_cast<QWidget *>(watched));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_taken = valueWidgetOf(watched);
        return false;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (isValueWidget(watched)
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason))
            m_taken = static_cast<QWidget *>(watched);
        return false;
    }
    case QEvent::FocusOut:
        // Its own popup taking the focus keeps it taken; anything else does not.
        if (watched == m_taken && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason
            && valueWidgetOf(QApplication::focusWidget()) != m_taken)
            m_taken = nullptr;
        return false;
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    // A notch is first given to the widget under the pointer (spontaneous),
    // then, while refused, to its parents: the first says what it turns.
    if (event->spontaneous() && m_taken && valueWidgetOf(watched) != m_taken)
        m_taken = nullptr;
    if (!isValueWidget(watched) || watched == m_taken)
        return false;
    // Not delivered, and ignored: the application hands it on to the parent.
    event->ignore();
    return true;
}
