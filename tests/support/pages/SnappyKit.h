#pragma once

// The three snappyHexMeshDict pages as the Mesh panel builds them
// (ImportGeometryPage, RefinementPage, CastellatedMeshControlsPage), and the
// edits the panel hands to the dictionary's checks.

#include "CastellatedMeshControlsPage.h"
#include "FileSnappyHexMeshDict.h"
#include "ImportGeometryPage.h"
#include "PageKit.h"
#include "RefinementPage.h"
#include "SnappyRows.h"

namespace SnappyKit {

using namespace SnappyRows;

inline QString number(double value)
{
    return MyFile::numberText(value);
}

/// Rows 0-4 the castellated counts, 5 the switch, 6 locationInMesh with X, Y, Z.
struct CastellatedPageKit : PageKit {
    explicit CastellatedPageKit(const FileSnappyHexMeshDict &dict)
        : PageKit(CastellatedMeshControlsPage().build(dict, dict))
        , zoneFaces(editor.getItemChk(row(AllowFreeStandingZoneFaces), DataTree.value))
        , snap(editor.getItemChk(row(Snap), DataTree.value))
    {
    }

    bool edit(FileSnappyHexMeshDict &dict, int top, int child, const QString &text)
    {
        type(row(top, child), text);
        return dict.checkValues_CastellatedMeshControls(&tree);
    }

    bool setLocation(FileSnappyHexMeshDict &dict, double x, double y, double z)
    {
        return edit(dict, LocationInMesh, LocationX, number(x)) | edit(dict, LocationInMesh, LocationY, number(y))
               | edit(dict, LocationInMesh, LocationZ, number(z));
    }

    QCheckBox *zoneFaces = nullptr;
    QCheckBox *snap = nullptr;
};

/// One row per STL surface (named by its file), children: level minimum, level maximum.
struct GeometryPageKit : PageKit {
    explicit GeometryPageKit(const FileSnappyHexMeshDict &dict)
        : PageKit(ImportGeometryPage().build(dict, dict))
        , dict(dict)
    {
    }

    /// The Add Row of the page: the rows of a surface just registered.
    void addRow(const Geometry &surface) { ImportGeometryPage().addSurface(&tree, surface, dict); }

    bool edit(FileSnappyHexMeshDict &dict, int top, int child, const QString &text)
    {
        type(row(top, child), text);
        return dict.checkValues_Geometry_Import(&tree);
    }

    const FileSnappyHexMeshDict &dict;
};

/// One row per box region; child LevelsMin the levels distance over the
/// minimum corner, child LevelsMax the level over the maximum corner.
struct RefinementPageKit : PageKit {
    enum Child { Min = LevelsMin, Max = LevelsMax };

    explicit RefinementPageKit(const FileSnappyHexMeshDict &dict)
        : PageKit(RefinementPage().build(dict, dict))
        , dict(dict)
    {
    }

    /// The Add or Copy Row of the page: the rows of a region.
    void addRow(const RefinemenRegions &region) { RefinementPage().addRegion(&tree, region, dict, dict); }

    bool edit(FileSnappyHexMeshDict &dict, int top, int child, int grandchild, const QString &text)
    {
        type(row(top, child, grandchild), text);
        return dict.checkValues_Geometry_Refinement(&tree);
    }

    /// Sets a whole box and its levels through the page's checks; true when any edit was refused.
    bool setBox(FileSnappyHexMeshDict &dict, int top, const QList<double> &corners, double distance, double level)
    {
        bool refused = false;
        // Maxima first, so the minima are checked against the new bounds.
        for (int d = 0; d < 3; ++d)
            refused |= edit(dict, top, Max, d, number(corners.at(3 + d)));
        for (int d = 0; d < 3; ++d)
            refused |= edit(dict, top, Min, d, number(corners.at(d)));
        refused |= edit(dict, top, Min, -1, number(distance));
        refused |= edit(dict, top, Max, -1, number(level));
        return refused;
    }

    const FileSnappyHexMeshDict &dict;
};

} // namespace SnappyKit
