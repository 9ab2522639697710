#pragma once

#include <QObject>

class QWidget;

/// Keeps the mouse wheel from changing a value widget (combo box, spin box)
/// that does not have the keyboard focus: on a long page the wheel scrolls the
/// page, and a notch that passes over a combo box must not change a boundary
/// condition on its way. A guarded widget takes the focus by click or Tab
/// only; until it has it, its wheel events go on to its parent (the tree's
/// view, which scrolls). The widget factory and the editors guard every value
/// widget they make or put into a tree or table cell.
class WheelFocusGuard : public QObject
{
    Q_OBJECT

public:
    /// Guards \a widget (null: nothing); a second call changes nothing.
    static void install(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelFocusGuard(QWidget *widget);
};
