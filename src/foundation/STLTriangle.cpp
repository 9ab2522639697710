/*
 * Holds one facet's three corners and its normal. A corner index outside 0 to 2 is reported on the
 * debug channel and then ignored.
 */
#include "STLTriangle.h"

#include <QDebug>

#include <cmath>

STLTriangle::STLTriangle()
{
    Reset();
}

void STLTriangle::Reset()
{
    for (QVector3D &corner : vertex)
        corner = QVector3D(0.0f, 0.0f, 0.0f);
    normal = QVector3D(0.0f, 0.0f, 0.0f);
}

void STLTriangle::SetNormal(float x, float y, float z)
{
    normal = QVector3D(x, y, z);
}

void STLTriangle::SetVertex(const int &index, QVector3D point)
{
    if (!checkVertexIndex(index))
        return;
    vertex[index] = point;
}

QVector3D STLTriangle::refusedVertex(int index) const
{
    // Called only for its debug line: GetVertex has already found the index out of range, so the
    // answer is always the origin.
    checkVertexIndex(index);
    return QVector3D(0.0f, 0.0f, 0.0f);
}

bool STLTriangle::checkVertexIndex(int index) const
{
    if (index >= 0 && index <= 2)
        return true;
    qDebug("CRITICAL: invalid index provided to STLTriangle::SetVertex()!");
    return false;
}

float STLTriangle::GetArea() const
{
    // Half the length of the cross product of two edges is the area. Corners (0,0,0), (1,0,0) and
    // (0,1,0) give the cross product (0,0,1), of length 1, so the area is 0.5.
    const QVector3D cross = QVector3D::crossProduct(vertex[0] - vertex[1], vertex[0] - vertex[2]);
    return 0.5f * cross.length();
}

float STLTriangle::GetTheta() const
{
    if (std::fabs(normal.z()) < 0.0001f)
        return 0.0f;
    const float horizontal = std::sqrt(normal.x() * normal.x() + normal.y() * normal.y());
    // The factor turns radians into degrees. A normal (1,0,1) gives atan(1), which is 45; a normal
    // (0,0,1) divides by a zero horizontal part and gives 90.
    return std::atan(normal.z() / horizontal) * 57.29578f;
}
