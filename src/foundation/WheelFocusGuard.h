#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

/// Keeps the mouse wheel from changing a value widget (combo box, spin box)
/// the user did not take for it: on a long page the wheel scrolls the page,
/// and notches that land on a combo box passing under the pointer must not
/// change a boundary condition on their way.
///
/// A value widget turns with the wheel only once the user took it: pressed
/// the mouse on it (to open it or click it) or gave it the focus by key (Tab,
/// a shortcut). It stays taken until the focus leaves it (for anything but
/// its own popup) or a notch turns anything else, the page it scrolls
/// included: a combo box just picked, whose page the wheel then scrolls, is no
/// longer taken when it passes under the pointer. A notch on a value widget
/// not taken goes on to its parent (the tree's view, which scrolls), and never
/// gives it the focus.
///
/// One guard watches the whole application, so every combo box and spin box
/// is guarded however it was made.
class WheelFocusGuard : public QObject
{
    Q_OBJECT

public:
    /// Guards \a widget (null: nothing) and starts the application's guard.
    static void install(QWidget *widget);
    /// Starts the guard of every value widget of the application; a second
    /// call changes nothing. Needs the QApplication.
    static void guardApplication();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelFocusGuard(QObject *parent);
    /// The value widget \a widget is or lies in (its popup too); null when none.
    static QWidget *valueWidgetOf(QObject *widget);

    /// The value widget the user took, null when none.
    QPointer<QWidget> m_taken;
};
