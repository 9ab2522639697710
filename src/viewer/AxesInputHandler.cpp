/*
 * Extends the graph's input handler so that a left-button drag begun on an axis label shifts that
 * axis's range instead of moving the camera. The graph's selectedElementChanged signal sets which
 * axis a drag moves, while press and release track the left button. Each move made while both hold
 * feeds its pixel delta to handleAxisDragging. setAxes must supply an axis for it to move, and a
 * release always ends the drag.
 */
#include "AxesInputHandler.h"

#include <QMouseEvent>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QValue3DAxis>
#include <QtMath>

using namespace QtDataVisualization;

AxesInputHandler::AxesInputHandler(QAbstract3DGraph *graph, QObject *parent)
    : Q3DInputHandler(parent)
{
    // state follows whichever element the graph last reported as selected.
    connect(graph, &QAbstract3DGraph::selectedElementChanged, this, &AxesInputHandler::handleElementSelected);
}

void AxesInputHandler::setAxes(QValue3DAxis *x, QValue3DAxis *z, QValue3DAxis *y)
{
    axisX = x;
    axisZ = z;
    axisY = y;
}

void AxesInputHandler::handleElementSelected(QAbstract3DGraph::ElementType type)
{
    switch (type) {
    case QAbstract3DGraph::ElementAxisXLabel:
        state = DragX;
        break;
    case QAbstract3DGraph::ElementAxisZLabel:
        state = DragZ;
        break;
    case QAbstract3DGraph::ElementAxisYLabel:
        state = DragY;
        break;
    default:
        state = DragNone;
        break;
    }
}

void AxesInputHandler::mousePressEvent(QMouseEvent *event, const QPoint &mousePos)
{
    Q3DInputHandler::mousePressEvent(event, mousePos);
    if (event->button() == Qt::LeftButton)
        mousePressed = true;
}

void AxesInputHandler::mouseMoveEvent(QMouseEvent *event, const QPoint &mousePos)
{
    // Without a held left button and a selected axis label, the base handler keeps handling the
    // move as usual.
    if (!mousePressed || state == DragNone) {
        Q3DInputHandler::mouseMoveEvent(event, mousePos);
        return;
    }
    // The old position is stored before the new one, so handleAxisDragging sees only this move's
    // pixel delta.
    setPreviousInputPos(inputPosition());
    setInputPosition(mousePos);
    handleAxisDragging();
}

void AxesInputHandler::mouseReleaseEvent(QMouseEvent *event, const QPoint &mousePos)
{
    Q3DInputHandler::mouseReleaseEvent(event, mousePos);
    // Both are cleared so that later moves go back to the camera until another label is selected.
    mousePressed = false;
    state = DragNone;
}

void AxesInputHandler::handleAxisDragging()
{
    const Q3DCamera *camera = scene() ? scene()->activeCamera() : nullptr;
    if (!camera)
        return;
    // Screen movement is turned into movement along the axis as the camera sees it.
    const float rotation = qDegreesToRadians(camera->xRotation());
    const float cosine = qCos(rotation);
    const float sine = qSin(rotation);
    const QPoint move = inputPosition() - previousInputPos();
    const float dx = move.x();
    const float dy = move.y();
    // The sign of vertical movement for Z follows the sign of the camera's yRotation.
    const float yMove = camera->yRotation() < 0 ? -dy : dy;

    switch (state) {
    case DragX:
        if (axisX) {
            const float distance = (dx * cosine - dy * sine) / dragDivisor;
            axisX->setRange(axisX->min() - distance, axisX->max() - distance);
        }
        break;
    case DragZ:
        if (axisZ) {
            const float distance = (dx * sine + yMove * cosine) / dragDivisor;
            axisZ->setRange(axisZ->min() + distance, axisZ->max() + distance);
        }
        break;
    case DragY:
        if (axisY) {
            const float distance = dy / dragDivisor;
            axisY->setRange(axisY->min() + distance, axisY->max() + distance);
        }
        break;
    default:
        break;
    }
}
