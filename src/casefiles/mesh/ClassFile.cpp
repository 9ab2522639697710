#include "ClassFile.h"

ClassFile::ClassFile(QObject *parent)
    : ClassFileText(parent)
{
}
