#pragma once

#include <QtDataVisualization/Q3DInputHandler>
#include <QtDataVisualization/QAbstract3DGraph>

QT_BEGIN_NAMESPACE
class QMouseEvent;
QT_END_NAMESPACE

namespace QtDataVisualization {
class QValue3DAxis;
}

/// Mouse handling of the domain viewer: the graph's own camera handling,
/// plus dragging an axis range by its label. A press on an axis label
/// selects it (the graph reports that through selectedElementChanged); while
/// the button stays down, moving the mouse shifts that axis instead of
/// turning the camera.
///
/// The graph that installs the handler owns it.
class AxesInputHandler : public QtDataVisualization::Q3DInputHandler
{
    Q_OBJECT

public:
    /// Which axis label a drag moves.
    enum DragState { DragNone = 0, DragX = 1, DragZ = 2, DragY = 3 };

    /// Listens to \a graph's element selection; \a graph does not become the parent.
    explicit AxesInputHandler(QtDataVisualization::QAbstract3DGraph *graph, QObject *parent = nullptr);

    void setAxes(QtDataVisualization::QValue3DAxis *axisX, QtDataVisualization::QValue3DAxis *axisZ,
                 QtDataVisualization::QValue3DAxis *axisY);
    void setDragSpeedModifier(float divisor) { dragDivisor = divisor; }
    int dragState() const { return state; }

    void mousePressEvent(QMouseEvent *event, const QPoint &mousePos) override;
    void mouseReleaseEvent(QMouseEvent *event, const QPoint &mousePos) override;
    void mouseMoveEvent(QMouseEvent *event, const QPoint &mousePos) override;

public slots:
    void handleElementSelected(QtDataVisualization::QAbstract3DGraph::ElementType type);

private:
    void handleAxisDragging();

    bool mousePressed = false;
    int state = DragNone;
    QtDataVisualization::QValue3DAxis *axisX = nullptr;
    QtDataVisualization::QValue3DAxis *axisZ = nullptr;
    QtDataVisualization::QValue3DAxis *axisY = nullptr;
    /// Pixels of mouse movement per data unit of axis shift.
    float dragDivisor = 15.0f;
};
