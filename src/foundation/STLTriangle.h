#pragma once

#include <QVector3D>

/// One STL facet: three corner points and the facet normal exactly as the
/// file gave it (the normal is never computed or normalised here).
class STLTriangle
{
public:
    STLTriangle();

    /// Sets every corner and the normal to (0, 0, 0).
    void Reset();

    void SetNormal(float x, float y, float z);
    QVector3D GetNormal() const { return normal; }

    /// Stores corner \a index (0 to 2); any other index changes nothing.
    void SetVertex(const int &index, QVector3D point);
    /// Corner \a index (0 to 2), or (0, 0, 0) for any other index.
    QVector3D GetVertex(const int &index) const
    {
        return index >= 0 && index <= 2 ? vertex[index] : refusedVertex(index);
    }

    /// True for 0, 1 and 2; otherwise false after a line on the debug channel.
    bool checkVertexIndex(int index) const;

    float GetArea() const;
    /// Elevation of the normal above the x-y plane, in degrees.
    float GetTheta() const;

private:
    QVector3D refusedVertex(int index) const;

    QVector3D vertex[3];
    QVector3D normal;
};

Q_DECLARE_TYPEINFO(STLTriangle, Q_MOVABLE_TYPE);
