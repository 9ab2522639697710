#pragma once

#include "ClassFileText.h"
#include "MyTree.h"

#include <QObject>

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

protected:
    MyTree tree;
};
