#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

/// Whether setFields gave each porous zone cells inside its surface.
///
/// setFields' surfaceToCell picks the cells inside a zone's STL surface and
/// the cells it cuts. When the body is not in the mesh (snappyHexMesh cut it
/// out as an obstacle) or is thinner than a cell, it picks only a skin of
/// cells outside the body, or none: the run would then have no porous body
/// at all. The zone's cells are read from 0/porosityIndex (the value of zone
/// i is i), their centres from the 0/C the utility postProcess writes with
/// the function writeCellCentres.
///
/// Uses no widget and no object of the GUI thread: it runs on the step's
/// worker thread after setFields.
namespace PorousZoneCheck {

struct Zone
{
    /// The surface's file name in constant/triSurface.
    QString surface;
    /// The porosityIndex value setFields gives the zone's cells.
    int index = 0;
};

/// The files writeCellCentres writes into the time folder.
QStringList centreFiles();
/// The program and arguments that write the cell centres of time 0.
QStringList centresCommand();

/// Reads \a caseFolder/0/porosityIndex and 0/C and says, a sentence per
/// zone, which zone got no cell or no cell whose centre lies inside its
/// surface; empty when every zone has such a cell (or when a file cannot be
/// judged: a field or surface that cannot be read fails nothing here). The
/// centre files are removed from 0 afterwards: the solver does not read them.
QString reasons(const QString &caseFolder, const QList<Zone> &zones);

/// The internal field of an OpenFOAM field file, \a components values per
/// cell (1 scalar, 3 vector), ASCII or binary (64-bit scalars). A uniform
/// field gives \a cells copies of its value when \a cells is given (not
/// negative), else one. False when the file cannot be read so.
bool readInternalField(const QString &path, int components, QVector<double> &values, int cells = -1);

/// Whether \a point lies inside the closed surface made of \a triangles (9
/// numbers each: three corners), by the parity of a ray's crossings.
class InsideTest
{
public:
    explicit InsideTest(const QVector<double> &triangles);
    bool contains(double x, double y, double z) const;

private:
    QVector<double> corners;
    double box[6] = {0, 0, 0, 0, 0, 0};
    // Triangles binned by their extent across the ray (y, z).
    int bins = 1;
    QVector<QVector<int>> grid;
    int binOf(double value, int axis) const;
};

} // namespace PorousZoneCheck
