#pragma once

#include "PageBuilder.h"

class FileTransportProperties;

/// The fluids page (rows: PhysicsRows): water and air, each with its
/// kinematic viscosity and density.
class FluidsPropPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileTransportProperties &dict, const FileTransportProperties &onDisk) const;
};
