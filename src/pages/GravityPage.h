#pragma once

#include "PageBuilder.h"

class FileG;

/// The gravity page (rows: PhysicsRows): the three components of g.
class GravityPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileG &dict, const FileG &onDisk) const;
};
