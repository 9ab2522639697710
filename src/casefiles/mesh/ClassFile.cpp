#include "ClassFile.h"

#include "SharedConstants.h"

ClassFile::ClassFile(QObject *parent)
    : ClassFileText(parent)
{
}

void ClassFile::setEmpty_BoundaryMesh(QList<BoundaryMesh> &list, const QString &name) const
{
    for (BoundaryMesh &entry : list) {
        if (entry.name == name) {
            entry.type = BoundaryValue.empty;
            return;
        }
    }
}

bool ClassFile::isEmpty_BoundaryMesh(const QString &text) const
{
    return text == BoundaryValue.empty;
}
