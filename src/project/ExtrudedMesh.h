#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class FileControlDict;
class FileSetFieldsDict;

/// The mesh extrudeMesh leaves in constant/polyMesh, held against what the
/// extrusion page asked for: a slab of nLayers cells from the source patch
/// to the exposed one, inside the flume's box. A slab of one layer is the
/// flume's 2D mesh: its two faces become "empty". (The refinement history
/// snappyHexMesh left beside the former mesh goes with it: StepContract.)
/// Reads and writes files only: usable on any thread.
class ExtrudedMesh
{
public:
    /// What the page asked for, as the dictionary on disk says.
    struct Asked {
        QString source;
        QString exposed;
        int layers = 1;
        bool flipNormals = false;
        /// The flume's box, low corner then high corner; no check when it has no volume.
        std::array<double, 6> box{};
    };

    /// Why the mesh of \a projectFolder is not the slab \a asked for; empty
    /// when it is.
    static QString mismatch(const QString &projectFolder, const Asked &asked);
    /// Makes a one-layer slab 2D; what could not be done, with the reason, or empty.
    static QString finish(const QString &projectFolder, const Asked &asked);

    /// A stretch across y, the flume's 2D direction (front and back).
    struct Span {
        double low = 0.0;
        double high = 0.0;
    };
    /// Something placed in the flume by the pages, across y.
    struct Placed {
        QString name; ///< as the user knows it: "point probe 2"
        Span across;
        /// A region (the water box) lies outside only when it misses the mesh.
        bool region = false;
        /// A line probe (else a point probe, or the region).
        bool line = false;
    };
    /// The water box, the point probes and the sampling lines of \a setFields
    /// and \a control (either may be null).
    static QList<Placed> placed(const FileSetFieldsDict *setFields, const FileControlDict *control);
    /// Where the slab of \a thickness lies across the block mesh's \a block,
    /// extruded from its low side (\a fromLow: the front) or its high side,
    /// into the block with \a flipNormals, away from it without.
    static Span askedSlab(const Span &block, double thickness, bool fromLow, bool flipNormals);
    /// The mesh of \a projectFolder across y; none when its points cannot be read.
    static std::optional<Span> meshAcross(const QString &projectFolder);
    /// When the slab \a slab is not as wide as the block mesh \a block: says
    /// so, naming what of \a placed then lies outside the mesh (a point
    /// outside it, a line with an end outside, a box that misses it). Empty
    /// when the two are as wide.
    static QString narrowerNote(const Span &block, const Span &slab, const QList<Placed> &placed);
    /// What of \a placed lies outside the mesh \a mesh across y, each named
    /// with its place ("point probe 3 (y 0.07)").
    static QStringList outside(const Span &mesh, const QList<Placed> &placed);
    /// When probes or lines of \a placed lie outside the mesh of the case
    /// (\a mesh across y, as meshAcross reads it: an extrusion narrower
    /// than the flume), says so, naming each: OpenFOAM finds no cell there.
    /// Empty when none does.
    static QString outsideMeshNote(const Span &mesh, const QList<Placed> &placed);
};
