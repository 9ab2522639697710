#pragma once

#include "ClassFileText.h"
#include "Elements.h"
#include "MyTbl.h"
#include "MyTree.h"

#include <QList>
#include <QObject>

#include <array>

/// One entry of blockMeshDict's boundary list: the name, the type as read and
/// the vertex numbers of its first face (and of a second face line, read only
/// in the two-block layout).
struct BoundaryMesh
{
    QString name;
    QString type;
    std::array<int, 4> face{};
    std::array<int, 4> face2{};
};

/// Base of every case-file class a page edits: the text side of ClassFileText
/// plus the editors the pages drive. Each case file holds its own helpers by
/// value. The table editor is a widget, so these objects belong to the GUI
/// thread; a case file that is read on a worker thread derives from
/// ClassFileText alone.
class ClassFile : public ClassFileText
{
    Q_OBJECT

public:
    explicit ClassFile(QObject *parent = nullptr);

    /// Marks the first entry named \a name "empty"; no change when there is none.
    void setEmpty_BoundaryMesh(QList<BoundaryMesh> &list, const QString &name) const;
    bool isEmpty_BoundaryMesh(const QString &text) const;

protected:
    Elements elements;
    MyTree treeEditor;
    MyTbl tableEditor;
};
