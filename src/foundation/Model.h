#pragma once

#include "STLTriangle.h"

#include <QString>
#include <QVector3D>
#include <QVector>

#include <functional>

/// An STL surface: its solid name, the triangles in file order and the
/// single-precision box around every corner added since the last reset.
/// A model is usable only when isInitialized() is true: a failed load leaves
/// the flag false (possibly with the triangles read before the fault).
class Model
{
public:
    Model();

    /// Empty name, no triangles, not initialised, bounds reset (minima at the
    /// largest float, maxima at the most negative one).
    void Reset();

    void SetName(const QString &name);
    QString GetName() const;

    bool isInitialized() const;
    /// Marks the model unusable; triangles, name and bounds stay.
    void DeInitialize();

    /// Widens the bounds by the three corners, then appends the triangle.
    void AddTriangle(STLTriangle triangle);
    /// AddTriangle() for each of the \a count triangles at \a added, in one go.
    void AddTriangles(const STLTriangle *added, int count);
    /// Room for \a count triangles, so a reader that knows the count grows the list once.
    void ReserveTriangles(int count);
    /// Appends \a count triangles that \a write puts in place, on helper
    /// threads side by side: write(first, many, into) stores the new
    /// triangles first to first + many - 1 at \a into and returns how many
    /// of them it stored before it refused one. True when all were stored.
    /// Otherwise the list keeps those before the first refused, as a reader
    /// going through them in order would have, and false is returned. The
    /// bounds take in every corner kept.
    bool AppendTriangles(int count, const std::function<int(int first, int many, STLTriangle *into)> &write);

    int GetNTriangles() const { return triangles.size(); }
    /// Copy of triangle \a index; callers stay within 0 .. GetNTriangles() - 1.
    STLTriangle GetTriangle(int index) const { return triangles.at(index); }

    QVector3D GetCenter() const;

    float xMin() const;
    float xMax() const;
    float yMin() const;
    float yMax() const;
    float zMin() const;
    float zMax() const;

private:
    /// Widens the bounds to take in \a point.
    void widen(const QVector3D &point);
    /// Widens the bounds to take in the corners of \a count triangles from \a first.
    void widen(const STLTriangle *first, int count);

    QString name;
    bool initialised = false;
    QVector<STLTriangle> triangles;
    float m_xMin;
    float m_xMax;
    float m_yMin;
    float m_yMax;
    float m_zMin;
    float m_zMax;
};
