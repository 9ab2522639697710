#pragma once

// The block-mesh page as the Mesh panel builds it (BlockMeshPage), and the
// edits the panel hands to blockMeshDict's check.

#include "BlockMeshPage.h"
#include "BlockMeshRows.h"
#include "FileBlockMeshDict.h"
#include "PageKit.h"

namespace BlockMeshKit {

using namespace BlockMeshRows;

class Page : public PageKit
{
public:
    /// The page of \a dict, compared with itself (no row marked), for the
    /// mesh space and type the dictionary holds.
    explicit Page(const FileBlockMeshDict &dict)
        : PageKit(BlockMeshPage().build(dict, dict, dict.getSpaceMesh_LstBoundaryMesh(),
                                        dict.getTypeMesh_LstBoundaryMesh()))
        , scaleCheck(editor.getItemChk(row(Scale), DataTree.value))
    {
    }

    /// Types \a text into the value cell and runs the check the panel runs
    /// after every committed edit; true when the value was rejected.
    bool edit(FileBlockMeshDict &dict, int top, int child, const QString &text)
    {
        type(row(top, child), text);
        return dict.checkValues(&tree);
    }

    bool toggleScale(FileBlockMeshDict &dict, bool checked)
    {
        tick(row(Scale), checked);
        return dict.checkValues(&tree);
    }

    /// What the panel does when the space mesh becomes 2D: both Ny rows set
    /// to 1 and painted green, without a check.
    void setTwoDimensional()
    {
        for (QTreeWidgetItem *item : {row(Main, Ny), row(Dynamic, DynamicNy)})
            editor.setValueItem(item, 1, DataTree.value);
    }

    QString colour(int top, int child)
    {
        const QString letter = PageKit::colour(row(top, child));
        return letter == QLatin1String("G") ? QStringLiteral("green")
               : letter == QLatin1String("R") ? QStringLiteral("red")
                                              : QStringLiteral("white");
    }

    QCheckBox *scaleCheck = nullptr;
};

} // namespace BlockMeshKit
