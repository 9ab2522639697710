#pragma once

// The porous-media and initial-fields pages as the Numerical Setup panel
// builds them (PorousPage, InitFieldsPage), and the edits the panel hands to
// porosityDict's and setFieldsDict's checks.

#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "InitFieldsPage.h"
#include "InitialFieldsRows.h"
#include "PageKit.h"
#include "PorousPage.h"

/// Empty dictionaries that stand for the files on disk: no row is marked.
struct PorousCompareFiles {
    FilePorosityDict porosity{QString()};
    FileSetFieldsDict setFields{QString()};
};

/// Starts empty; each zone is added as the page's Add Row adds it.
struct PorousPageKit : PorousCompareFiles, PageKit {
    PorousPageKit()
        : PageKit(PorousPage().build(porosity, porosity, setFields, setFields))
    {
    }

    /// The rows of one zone whose surface region is \a surface, named by \a stlName.
    void addZone(const QString &stlName, const PorosityDict &zone, SurfaceToCell surface)
    {
        surface.file = stlName;
        PorousPage().addZone(&tree, zone, surface, porosity, porosity, setFields, setFields);
    }

    QTreeWidgetItem *coefficient(int zone, int coefficient) const { return row(zone, coefficient); }
    QTreeWidgetItem *outside(int zone, int axis) const { return row(zone, InitialFieldsRows::OutsidePoints, axis); }
};

/// The water box of \a dict, compared with itself.
struct InitFieldsPageKit : PageKit {
    explicit InitFieldsPageKit(const FileSetFieldsDict &dict)
        : PageKit(InitFieldsPage().build(dict, dict))
        , box(tree.topLevelItem(0))
    {
    }

    bool type(FileSetFieldsDict &dict, int child, const QString &text)
    {
        PageKit::type(box->child(child), text);
        return dict.checkValues_InitFields(&tree);
    }

    QTreeWidgetItem *box = nullptr;
};
